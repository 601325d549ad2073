// The user-dirs file over any content: a user folder is an absolute path or
// nothing, whatever the file says and whether HOME is absolute or relative.
#include "platform/SpecialFolders.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// ConfigHome of the run: user-dirs.dirs there leads to the fuzz input.
const std::string& ConfigFolder() {
    static const FuzzInput::TRunFolder Folder;
    static const bool Linked = [] {
        std::filesystem::create_symlink(FuzzInput::AsFile(nullptr, 0),
                                        Folder.Path() + "/user-dirs.dirs");
        return true;
    }();
    (void)Linked;
    return Folder.Path();
}

void ExpectAbsoluteOrNothing(const std::string& Path) {
    if (!Path.empty() && Path.front() != '/')
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string& Config = ConfigFolder();
    FuzzInput::AsFile(Data, Size);
    for (const char* Home : {"/home/fuzz", "relhome", ""}) {
        const SpecialFolders::TEnvironmentVariables Env = {{"HOME", Home},
                                                           {"XDG_CONFIG_HOME", Config}};
        ExpectAbsoluteOrNothing(SpecialFolders::XdgUserDir(Env, "DOCUMENTS"));
        ExpectAbsoluteOrNothing(SpecialFolders::DocumentsDir(Env));
        ExpectAbsoluteOrNothing(SpecialFolders::DesktopDir(Env));
    }
    return 0;
}
