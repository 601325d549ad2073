#pragma once
// TxAppEnvironment: the start-up environment of the program. Before the main
// window exists, SetUpEnvironment runs four steps in this order:
//   1. vendor settings: the twelve VendorInfo values from the registry key
//      HKEY_CURRENT_USER\Software\Velkaro, each with its default;
//   2. the number format (a step handed in by the caller);
//   3. the registered message "TX_MESSAGE_POOL";
//   4. the folders, and the per-user data folder created when missing.
// Everything the steps read is passed in (TEnvironmentInputs), so that tests
// set up a complete environment without touching the process's own. Nothing
// is written but the creation of UserDataFolder; no setting is saved.
//
// Folders end with "/" where the table below says so. The registry is the
// read-only store of platform/Registry: the user's file
// $XDG_CONFIG_HOME/Velkaro/registry.reg (else ~/.config/Velkaro/registry.reg)
// for HKEY_CURRENT_USER, and /etc/xdg/Velkaro/registry.reg for
// HKEY_LOCAL_MACHINE.
#include "platform/MessageRegistry.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The vendor's contact details, as the registry gives them or by default.
struct TVendorInfo {
    std::string Company;
    std::string Description;
    std::string Logo;
    std::string Addr1;
    std::string Addr2;
    std::string Code;
    std::string Country;
    std::string Email;
    std::string Web;
    std::string Tel;
    std::string Fax;
    std::string User;
};

// One of the vendor's other products: its executable and its title.
struct TSiblingProduct {
    std::string ExePath;
    std::string Title;
};

// The values the start-up composes; set once, never changed afterwards.
struct TAppEnvironment {
    TVendorInfo VendorInfo;
    std::uint32_t MessagePoolMsg = 0; // identifier of "TX_MESSAGE_POOL"
    std::string DesktopFolder;        // with "/"; empty when there is none
    std::string WindowsFolder;        // without "/"
    std::string SystemFolder;         // without "/"
    std::string ProgramFilesFolder;   // with "/"
    std::string CommonFilesFolder;    // with "/"
    std::string AppBaseName;          // executable's name without folder and extension
    std::string AppFolder;            // executable's folder, with "/"
    std::string DocumentsFolder;      // documents folder + "/"
    std::string UserDataFolder; // DocumentsFolder + "Velkaro/" + AppBaseName + "/", or AppFolder
    std::string VendorFolder;   // with "/"
    std::string VendorCommonFolder; // VendorFolder + "Common Files/"
    std::vector<TSiblingProduct> SiblingProducts;
};

// What the start-up reads.
struct TEnvironmentInputs {
    std::string ExePath; // full path of the running executable
    SpecialFolders::TEnvironmentVariables Env;
    TRegistryStore Registry;
    TMessageTable* Messages = nullptr;     // null: the process's table
    std::function<void()> FixNumberFormat; // step 2; may be empty
};

namespace TxAppEnvironment {

inline constexpr std::string_view VendorKey = "HKEY_CURRENT_USER\\Software\\Velkaro";
inline constexpr std::string_view FoldersKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr std::string_view LocalMachineRegistryFile = "/etc/xdg/Velkaro/registry.reg";

// The program-files and common-files defaults: where add-on software and
// shared data live on this platform.
inline constexpr std::string_view DefaultProgramFilesDir = "/opt/";
inline constexpr std::string_view DefaultCommonFilesDir = "/usr/share/";

// The vendor values: registry value name, field, default ("logo" has a
// computed default: GetCommonFilesDir + "Velkaro/ReportLogo.gif").
struct TVendorValue {
    std::string_view Name;
    std::string TVendorInfo::*Field;
    std::string_view Default;
};
inline constexpr std::array<TVendorValue, 12> VendorValues = {{
    {"company", &TVendorInfo::Company, "Velkaro"},
    {"description", &TVendorInfo::Description,
     "Velkaro: engineering software for pipe and duct design"},
    {"logo", &TVendorInfo::Logo, ""},
    {"addr1", &TVendorInfo::Addr1, "1 Fictional Way"},
    {"addr2", &TVendorInfo::Addr2, "Sampletown"},
    {"code", &TVendorInfo::Code, "00000"},
    {"country", &TVendorInfo::Country, "Exampleland"},
    {"email", &TVendorInfo::Email, "info@velkaro.example"},
    {"web", &TVendorInfo::Web, "https://www.velkaro.example"},
    {"tel", &TVendorInfo::Tel, "+00 000 000 0000"},
    {"fax", &TVendorInfo::Fax, "+00 000 000 0000"},
    {"user", &TVendorInfo::User, ""},
}};
static_assert(VendorValues[0].Name == "company" && VendorValues[11].Name == "user");
static_assert(VendorValues[9].Default == VendorValues[10].Default, "fax is the telephone number");

// The vendor's other products, below VendorFolder or ProgramFilesFolder.
enum class TProductBase : std::uint8_t { pbVendorFolder, pbProgramFilesFolder };
struct TSiblingProductRow {
    TProductBase Base;
    std::string_view Path;
    std::string_view Title;
};
inline constexpr std::array<TSiblingProductRow, 34> SiblingProductRows = {{
    {TProductBase::pbVendorFolder, "Zorvel/Zorvel", "Zorvel Diagram"},
    {TProductBase::pbVendorFolder, "Ductwise/Ductwise", "Ductwise"},
    {TProductBase::pbVendorFolder, "Pipewise/Pipewise", "Pipewise"},
    {TProductBase::pbVendorFolder, "Coilrate/Coilrate", "Coilrate"},
    {TProductBase::pbVendorFolder, "Fanline/Fanline", "Fanline"},
    {TProductBase::pbVendorFolder, "Psychra/Psychra", "Psychra"},
    {TProductBase::pbVendorFolder, "Heatloss/Heatloss", "Heatloss"},
    {TProductBase::pbVendorFolder, "Coolload/Coolload", "Coolload"},
    {TProductBase::pbVendorFolder, "Chillnet/Chillnet", "Chillnet"},
    {TProductBase::pbVendorFolder, "Boilex/Boilex", "Boilex"},
    {TProductBase::pbVendorFolder, "Pumpsel/Pumpsel", "Pumpsel"},
    {TProductBase::pbVendorFolder, "Valvesel/Valvesel", "Valvesel"},
    {TProductBase::pbVendorFolder, "Damperix/Damperix", "Damperix"},
    {TProductBase::pbVendorFolder, "Grillsel/Grillsel", "Grillsel"},
    {TProductBase::pbVendorFolder, "Ventcalc/Ventcalc", "Ventcalc"},
    {TProductBase::pbVendorFolder, "Steamline/Steamline", "Steamline"},
    {TProductBase::pbVendorFolder, "Gasline/Gasline", "Gasline"},
    {TProductBase::pbVendorFolder, "Drainwise/Drainwise", "Drainwise"},
    {TProductBase::pbVendorFolder, "Insulwise/Insulwise", "Insulwise"},
    {TProductBase::pbVendorFolder, "Condensa/Condensa", "Condensa"},
    {TProductBase::pbVendorFolder, "Airmix/Airmix", "Airmix"},
    {TProductBase::pbVendorFolder, "Humidex/Humidex", "Humidex"},
    {TProductBase::pbVendorFolder, "Thermlog/Thermlog", "Thermlog"},
    {TProductBase::pbVendorFolder, "Solarcalc/Solarcalc", "Solarcalc"},
    {TProductBase::pbVendorFolder, "Noisecalc/Noisecalc", "Noisecalc"},
    {TProductBase::pbVendorFolder, "Smokevent/Smokevent", "Smokevent"},
    {TProductBase::pbVendorFolder, "Refrigra/Refrigra", "Refrigra"},
    {TProductBase::pbVendorFolder, "Tankcalc/Tankcalc", "Tankcalc"},
    {TProductBase::pbVendorFolder, "Unitconv/Unitconv", "Unitconv"},
    {TProductBase::pbVendorFolder, "Fluidlib/Fluidlib", "Fluidlib"},
    {TProductBase::pbVendorFolder, "Loadgraph/Loadgraph", "Loadgraph"},
    {TProductBase::pbProgramFilesFolder, "Velkaro Viewer/VelkaroViewer", "Velkaro Viewer"},
    {TProductBase::pbProgramFilesFolder, "Velkaro Update/VelkaroUpdate", "Velkaro Update"},
    {TProductBase::pbProgramFilesFolder, "Velkaro Licence/VelkaroLicence", "Velkaro Licence"},
}};

consteval std::size_t CountRows(TProductBase Base) {
    std::size_t N = 0;
    for (const TSiblingProductRow& Row : SiblingProductRows)
        N += Row.Base == Base ? 1 : 0;
    return N;
}
static_assert(CountRows(TProductBase::pbVendorFolder) == 31);
static_assert(CountRows(TProductBase::pbProgramFilesFolder) == 3);

// S with a trailing "/" added unless it has one; an empty S stays empty.
std::string IncludeTrailingSeparator(const std::string& S);

// The file name of Path without folder and extension.
std::string ExeBaseName(const std::string& Path);

// The folder part of Path, up to and including its last "/".
std::string ExtractFilePath(const std::string& Path);

// The per-user data folder's composition: DocumentsFolder (ending in "/") +
// "Velkaro/" + AppBaseName + "/".
std::string ComposeUserDataFolder(const std::string& DocumentsFolder,
                                  const std::string& AppBaseName);

// The registry folder reads: the text of ProgramFilesDir or CommonFilesDir
// in FoldersKey + "/"; the default when the key or the value is missing, the
// value is empty or it is not a text.
std::string GetProgramFilesDir(const TRegistryStore& Registry);
std::string GetCommonFilesDir(const TRegistryStore& Registry);

// The desktop folder with "/", empty when there is none.
std::string GetDesktopDir(const SpecialFolders::TEnvironmentVariables& Env);

// This platform's counterparts of the operating system's own folders: /etc
// holds the system-wide configuration and /usr/lib the system's shared
// libraries. Without a trailing "/".
std::string GetWindowsDir();
std::string GetSystemDir();

// The documents folder without a trailing "/"; raises Exception "Could not
// find My Documents folder location." when there is none.
std::string GetMyDocumentsDir(const SpecialFolders::TEnvironmentVariables& Env);

// The vendor's installation root: the part of AppFolder before "VELKARO"
// (upper case) + "Velkaro/", else before "6QZ" + "6qz/", else
// ProgramFilesFolder + "Velkaro/".
std::string GetVendorFolder(const std::string& ProgramFilesFolder, const std::string& AppFolder);

// Step 1: the twelve vendor values. Raises ERegistryError "Invalid data type
// for 'name'" for a value of another type than text that holds data.
TVendorInfo ReadVendorInfo(const TRegistryStore& Registry);

// The sibling product table, in table order.
std::vector<TSiblingProduct> SiblingProducts(const std::string& VendorFolder,
                                             const std::string& ProgramFilesFolder);

// The user's registry file (empty when neither XDG_CONFIG_HOME nor HOME is set).
std::string CurrentUserRegistryFile(const SpecialFolders::TEnvironmentVariables& Env);

// The registry store of both files.
TRegistryStore
LoadRegistry(const SpecialFolders::TEnvironmentVariables& Env,
             const std::string& LocalMachineFile = std::string(LocalMachineRegistryFile));

// The inputs of the running process: its real executable path, its
// environment, the registry files, the process's message table and the
// number-format step (NumberText::FixNumberFormat).
TEnvironmentInputs ProcessInputs();

// The four start-up steps. Raises the registry's error (step 1) or the
// documents-folder error (step 4); the caller ends the program with it.
TAppEnvironment SetUpEnvironment(const TEnvironmentInputs& Inputs);

} // namespace TxAppEnvironment
