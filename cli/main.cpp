// zorvel-cli: the command-line companion of the Zorvel window, built on the
// same libraries (cli/TxCliCommands.h lists the subcommands).
#include "cli/TxCliCommands.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    // Long outputs go to files and pipes in large blocks; a terminal keeps its
    // line buffering.
    if (!::isatty(STDOUT_FILENO))
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return TxCliCommands::Main(argc, argv, {stdin, stdout, stderr});
}
