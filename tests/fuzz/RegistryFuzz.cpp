// The registry store over any file content (UTF-8, or UTF-16 with its
// byte-order mark): the twelve vendor values read as text or raise the
// store's own error.
#include "platform/Registry.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TRegistryStore Store;
    Store.AddFile(FuzzInput::AsFile(Data, Size), TRegistryStore::CurrentUser);
    Store.AddFile(FuzzInput::AsFile(Data, Size), TRegistryStore::LocalMachine);
    constexpr const char* Key = "HKEY_CURRENT_USER\\Software\\Velkaro";
    Store.KeyExists(Key);
    for (const char* Name : {"company", "description", "logo", "addr1", "addr2", "code", "country",
                             "email", "web", "tel", "fax", "user", ""}) {
        try {
            Store.ReadString(Key, Name, "default");
        } catch (const ERegistryError&) {
        }
    }
    try {
        Store.ReadString("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion",
                         "ProgramFilesDir", "");
    } catch (const ERegistryError&) {
    }
    return 0;
}
