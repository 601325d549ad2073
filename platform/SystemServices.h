#pragma once
// The operating-system services the program uses: the default beep and
// opening a file with the desktop's handler for it.
#include <string>

namespace SystemServices {

// The default system beep. Every beep is counted, so that tests can observe it.
void MessageBeep();
int BeepCount();

// Asks the desktop to open Path with its default handler ("open"); the result
// tells whether the request could be handed over.
bool ShellOpen(const std::string& Path);

} // namespace SystemServices
