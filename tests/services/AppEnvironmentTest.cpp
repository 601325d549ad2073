// The start-up environment: the four steps with a temporary home folder and
// hand-written registry files, and the operations they are made of.
#include "services/TxAppEnvironment.h"
#include "services/TxMessagePool.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

using namespace TxAppEnvironment;
namespace fs = std::filesystem;

namespace {

// A temporary home with a documents folder, and the program somewhere below
// the same temporary folder.
class TStartUp : public ::testing::Test {
protected:
    TTempFolder Root;
    std::string Home = Root / "home";
    std::string ExeFolder = Root / "opt/Velkaro/Zorvel";
    TMessageTable Messages;
    int NumberFormatCalls = 0;
    std::size_t MessagesAtNumberFormat = 0;

    TStartUp() {
        fs::create_directories(Home + "/Documents");
        fs::create_directories(ExeFolder);
    }

    TEnvironmentInputs Inputs(const std::string& UserRegistry = {},
                              const std::string& MachineRegistry = {}) {
        TEnvironmentInputs In;
        In.ExePath = ExeFolder + "/Zorvel";
        In.Env = {{"HOME", Home}};
        In.Registry.AddText(UserRegistry, TRegistryStore::CurrentUser);
        In.Registry.AddText(MachineRegistry, TRegistryStore::LocalMachine);
        In.Messages = &Messages;
        // The number format is fixed after the vendor settings and before
        // the message is registered.
        In.FixNumberFormat = [this] {
            ++NumberFormatCalls;
            MessagesAtNumberFormat = Messages.Count();
        };
        return In;
    }

    // Runs the start-up and gives the error message, or nullopt when it succeeds.
    std::optional<std::string> StartUpError(const TEnvironmentInputs& In) {
        try {
            SetUpEnvironment(In);
            return std::nullopt;
        } catch (const Exception& E) {
            return E.Message();
        }
    }
};

std::string UserRegistry(const std::string& Values) {
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n" + Values;
}

std::string MachineRegistry(const std::string& Values) {
    return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\n" +
           Values;
}

} // namespace

TEST_F(TStartUp, ComposesEveryValue) {
    const TAppEnvironment E = SetUpEnvironment(Inputs());
    EXPECT_EQ(NumberFormatCalls, 1);
    EXPECT_EQ(MessagesAtNumberFormat, 0u) << "the number format comes before the message";
    EXPECT_EQ(E.MessagePoolMsg, Messages.Register("TX_MESSAGE_POOL"));
    EXPECT_GE(E.MessagePoolMsg, 0xC000u);
    EXPECT_EQ(E.DesktopFolder, Home + "/Desktop/");
    EXPECT_EQ(E.WindowsFolder, "/etc");
    EXPECT_EQ(E.SystemFolder, "/usr/lib");
    EXPECT_EQ(E.ProgramFilesFolder, "/opt/");
    EXPECT_EQ(E.CommonFilesFolder, "/usr/share/");
    EXPECT_EQ(E.AppBaseName, "Zorvel");
    EXPECT_EQ(E.AppFolder, ExeFolder + "/");
    EXPECT_EQ(E.DocumentsFolder, Home + "/Documents/");
    EXPECT_EQ(E.UserDataFolder, Home + "/Documents/Velkaro/Zorvel/");
    // The temporary folder's path, upper-cased before the vendor word.
    std::string Upper = Root.Path() + "/opt/";
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    EXPECT_EQ(E.VendorFolder, Upper + "Velkaro/");
    EXPECT_EQ(E.VendorCommonFolder, Upper + "Velkaro/Common Files/");
    ASSERT_EQ(E.SiblingProducts.size(), 34u);
    EXPECT_EQ(E.SiblingProducts.front().ExePath, E.VendorFolder + "Zorvel/Zorvel");
    EXPECT_EQ(E.SiblingProducts.back().ExePath, "/opt/Velkaro Licence/VelkaroLicence");
    EXPECT_EQ(E.VendorInfo.Company, "Velkaro");
    EXPECT_EQ(E.VendorInfo.Logo, "/usr/share/Velkaro/ReportLogo.gif");
}

TEST_F(TStartUp, UserDataFolderIsCreatedOnTheFirstStartOnly) {
    const std::string Vendor = Home + "/Documents/Velkaro";
    ASSERT_FALSE(fs::exists(Vendor));
    const TAppEnvironment First = SetUpEnvironment(Inputs());
    ASSERT_TRUE(fs::is_directory(First.UserDataFolder));
    EXPECT_EQ(First.UserDataFolder, Vendor + "/Zorvel/");

    // Later starts find it and change nothing on disk.
    const std::string Marker = First.UserDataFolder + "kept.txt";
    std::ofstream(Marker) << "x";
    const auto VendorTime = fs::last_write_time(Vendor);
    const auto DataTime = fs::last_write_time(First.UserDataFolder);
    const TAppEnvironment Second = SetUpEnvironment(Inputs());
    EXPECT_EQ(Second.UserDataFolder, First.UserDataFolder);
    EXPECT_TRUE(fs::exists(Marker));
    EXPECT_EQ(fs::last_write_time(Vendor), VendorTime);
    EXPECT_EQ(fs::last_write_time(First.UserDataFolder), DataTime);
    EXPECT_EQ(std::distance(fs::directory_iterator(Vendor), fs::directory_iterator()), 1);
}

TEST_F(TStartUp, UnwritableDocumentsFolderFallsBackToTheProgramFolder) {
    // Below a regular file no folder can be created, also when the tests run as root.
    struct TRow {
        const char* Name;
        std::string DocumentsSetting;
    };
    const TRow Rows[] = {
        {"documents folder below a file", "$HOME/file.txt/Docs"},
        {"documents folder is a file", "$HOME/file.txt"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Root.Write("home/file.txt", "not a folder");
        Root.Write("home/.config/user-dirs.dirs",
                   "XDG_DOCUMENTS_DIR=\"" + Row.DocumentsSetting + "\"\n");
        TAppEnvironment E;
        ASSERT_NO_THROW(E = SetUpEnvironment(Inputs()));
        EXPECT_EQ(E.DocumentsFolder, Home + Row.DocumentsSetting.substr(5) + "/");
        EXPECT_EQ(E.UserDataFolder, E.AppFolder);
    }
}

TEST_F(TStartUp, NoDocumentsFolderEndsTheStartUp) {
    TEnvironmentInputs In = Inputs();
    In.Env.clear();
    EXPECT_EQ(StartUpError(In), "Could not find My Documents folder location.");
    EXPECT_EQ(NumberFormatCalls, 1) << "the earlier steps have run";
    EXPECT_EQ(Messages.Count(), 1u);
}

// A relative home names no folder of its own: it would put the user data
// folder below whatever folder the program was started from.
TEST_F(TStartUp, RelativeHomeIsNoHome) {
    struct TRow {
        const char* Name;
        std::string DirsFile; // written to Root/config/user-dirs.dirs when not empty
    };
    const TRow Rows[] = {
        {"relative home", ""},
        {"relative home named by the user-dirs file", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"},
        {"relative documents setting", "XDG_DOCUMENTS_DIR=\"Docs\"\n"},
    };
    const fs::path Started = Root / "started-here";
    fs::create_directories(Started);
    // The test's current folder, given back at its end.
    struct TCurrentFolder {
        fs::path Before = fs::current_path();
        explicit TCurrentFolder(const fs::path& Folder) { fs::current_path(Folder); }
        ~TCurrentFolder() { fs::current_path(Before); }
    } Current(Started);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TEnvironmentInputs In = Inputs();
        In.Env = {{"HOME", "relhome"}};
        if (!Row.DirsFile.empty()) {
            Root.Write("config/user-dirs.dirs", Row.DirsFile);
            In.Env["XDG_CONFIG_HOME"] = Root / "config";
        }
        EXPECT_EQ(StartUpError(In), "Could not find My Documents folder location.");
        EXPECT_TRUE(fs::is_empty(Started)) << "nothing is created below the current folder";
    }
}

TEST_F(TStartUp, NonTextVendorValueEndsTheStartUpBeforeAnythingElse) {
    EXPECT_EQ(StartUpError(Inputs(UserRegistry("\"company\"=dword:00000001\n"))),
              "Invalid data type for 'company'");
    EXPECT_EQ(StartUpError(Inputs(UserRegistry("\"Tel\"=hex:01\n"))),
              "Invalid data type for 'tel'");
    EXPECT_EQ(NumberFormatCalls, 0);
    EXPECT_EQ(Messages.Count(), 0u);
    EXPECT_FALSE(fs::exists(Home + "/Documents/Velkaro")) << "no folder is created";
}

TEST(VendorInfo, RegistryValuesAndDefaults) {
    struct TRow {
        const char* Name;
        std::string User;
        std::string Machine;
        std::string TVendorInfo::*Field;
        std::string Expected;
    };
    const TRow Rows[] = {
        {"absent key: default", "", "", &TVendorInfo::Company, "Velkaro"},
        {"absent value: default", UserRegistry("\"tel\"=\"1\"\n"), "", &TVendorInfo::Company,
         "Velkaro"},
        {"empty value: empty text", UserRegistry("\"company\"=\"\"\n"), "", &TVendorInfo::Company,
         ""},
        {"text value", UserRegistry("\"company\"=\"Velkaro North\"\n"), "", &TVendorInfo::Company,
         "Velkaro North"},
        {"non-text value without data: empty", UserRegistry("\"user\"=hex:\n"), "",
         &TVendorInfo::User, ""},
        {"user is empty by default", "", "", &TVendorInfo::User, ""},
        {"fax is the telephone number", "", "", &TVendorInfo::Fax, VendorValues[9].Default.data()},
        {"web address under the reserved domain", "", "", &TVendorInfo::Web,
         "https://www.velkaro.example"},
        {"logo below the common-files folder", "",
         MachineRegistry("\"CommonFilesDir\"=\"/srv/common\"\n"), &TVendorInfo::Logo,
         "/srv/common/Velkaro/ReportLogo.gif"},
        {"logo given", UserRegistry("\"logo\"=\"/img/logo.gif\"\n"), "", &TVendorInfo::Logo,
         "/img/logo.gif"},
        {"other root's value is not the vendor's",
         "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Velkaro]\n\"company\"=\"X\"\n", "",
         &TVendorInfo::Company, "Velkaro"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TRegistryStore Registry;
        Registry.AddText(Row.User, TRegistryStore::CurrentUser);
        Registry.AddText(Row.Machine, TRegistryStore::LocalMachine);
        EXPECT_EQ(ReadVendorInfo(Registry).*Row.Field, Row.Expected);
    }

    // Every default of the table when there is no key.
    const TVendorInfo Defaults = ReadVendorInfo(TRegistryStore());
    for (const TVendorValue& V : VendorValues) {
        if (V.Name != "logo") {
            EXPECT_EQ(Defaults.*V.Field, V.Default) << V.Name;
        }
    }
    EXPECT_NE(Defaults.Email.find("@velkaro.example"), std::string::npos);
}

TEST(RegistryFolders, ProgramAndCommonFilesFolders) {
    struct TRow {
        const char* Name;
        std::string Machine;
        std::string ProgramFiles;
        std::string CommonFiles;
    };
    const TRow Rows[] = {
        {"no key: defaults", "", "/opt/", "/usr/share/"},
        {"text values get a separator",
         MachineRegistry("\"ProgramFilesDir\"=\"/srv/apps\"\n\"CommonFilesDir\"=\"/srv/common\"\n"),
         "/srv/apps/", "/srv/common/"},
        {"one separator is always added", MachineRegistry("\"ProgramFilesDir\"=\"/srv/apps/\"\n"),
         "/srv/apps//", "/"},
        {"number value: default", MachineRegistry("\"ProgramFilesDir\"=dword:00000001\n"), "/opt/",
         "/"},
        {"key without the values: empty texts", MachineRegistry("\"Other\"=\"x\"\n"), "/", "/"},
        {"empty value: empty text", MachineRegistry("\"CommonFilesDir\"=\"\"\n"), "/", "/"},
        {"binary value without data: empty text", MachineRegistry("\"CommonFilesDir\"=hex:\n"), "/",
         "/"},
        {"binary value with data: default", MachineRegistry("\"CommonFilesDir\"=hex:41\n"), "/",
         "/usr/share/"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TRegistryStore Registry;
        Registry.AddText(Row.Machine, TRegistryStore::LocalMachine);
        EXPECT_EQ(GetProgramFilesDir(Registry), Row.ProgramFiles);
        EXPECT_EQ(GetCommonFilesDir(Registry), Row.CommonFiles);
    }
}

TEST(RegistryFolders, TheTwoRegistryFiles) {
    TTempFolder Dir;
    const std::string Machine = Dir.Write(
        "etc/registry.reg",
        MachineRegistry("\"ProgramFilesDir\"=\"/srv/apps\"\n") +
            "[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=\"from the machine file\"\n");
    Dir.Write("home/.config/Velkaro/registry.reg",
              UserRegistry("\"company\"=\"from the user file\"\n") +
                  "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]"
                  "\n\"ProgramFilesDir\"=\"/x\"\n");
    Dir.Write("xdg/Velkaro/registry.reg", UserRegistry("\"company\"=\"from the XDG file\"\n"));

    const SpecialFolders::TEnvironmentVariables Env = {{"HOME", Dir / "home"}};
    EXPECT_EQ(CurrentUserRegistryFile(Env), Dir / "home/.config/Velkaro/registry.reg");
    const TRegistryStore Registry = LoadRegistry(Env, Machine);
    EXPECT_EQ(ReadVendorInfo(Registry).Company, "from the user file");
    EXPECT_EQ(GetProgramFilesDir(Registry), "/srv/apps/") << "each file gives only its own root";

    const SpecialFolders::TEnvironmentVariables Xdg = {{"HOME", Dir / "home"},
                                                       {"XDG_CONFIG_HOME", Dir / "xdg"}};
    EXPECT_EQ(ReadVendorInfo(LoadRegistry(Xdg, Dir / "missing.reg")).Company, "from the XDG file");
    EXPECT_EQ(CurrentUserRegistryFile({}), "");
    EXPECT_EQ(ReadVendorInfo(LoadRegistry({}, Dir / "missing.reg")).Company, "Velkaro");
}

TEST(VendorFolder, VendorWordOrMarkerInTheProgramFolder) {
    struct TRow {
        const char* Name;
        std::string AppFolder;
        std::string Expected;
    };
    const TRow Rows[] = {
        {"vendor word", "/tools/Velkaro/Zorvel/", "/TOOLS/Velkaro/"},
        {"vendor word in lower case", "/home/ann/velkaro-apps/Zorvel/", "/HOME/ANN/Velkaro/"},
        {"marker", "/apps/6qz/Zorvel/", "/APPS/6qz/"},
        {"marker in upper case", "/apps/6QZ/Zorvel/", "/APPS/6qz/"},
        {"both: the vendor word wins, marker first", "/apps/6qz/velkaro/Zorvel/",
         "/APPS/6QZ/Velkaro/"},
        {"both: the vendor word wins, marker last", "/x/Velkaro/6qz/", "/X/Velkaro/"},
        {"neither", "/usr/local/bin/", "/opt/Velkaro/"},
        {"vendor word at the start", "Velkaro/bin/", "Velkaro/"},
        {"no folder", "", "/opt/Velkaro/"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(GetVendorFolder("/opt/", Row.AppFolder), Row.Expected);
    }
}

TEST(PathText, SeparatorsAndBaseNames) {
    const struct {
        std::string In, Separated, BaseName, Folder;
    } Rows[] = {
        {"", "", "", ""},
        {"/", "/", "", "/"},
        {"/opt/Zorvel", "/opt/Zorvel/", "Zorvel", "/opt/"},
        {"/opt/Zorvel/", "/opt/Zorvel/", "", "/opt/Zorvel/"},
        {"/opt/Zorvel.bin", "/opt/Zorvel.bin/", "Zorvel", "/opt/"},
        {"/opt/zorvel.tar.gz", "/opt/zorvel.tar.gz/", "zorvel.tar", "/opt/"},
        {"/a.b/Zorvel", "/a.b/Zorvel/", "Zorvel", "/a.b/"},
        {"Zorvel", "Zorvel/", "Zorvel", ""},
    };
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.In);
        EXPECT_EQ(IncludeTrailingSeparator(Row.In), Row.Separated);
        EXPECT_EQ(ExeBaseName(Row.In), Row.BaseName);
        EXPECT_EQ(ExtractFilePath(Row.In), Row.Folder);
    }
}

TEST(SiblingProducts, RowsBelowTheirFolders) {
    const std::vector<TSiblingProduct> Products = SiblingProducts("/V/", "/P/");
    ASSERT_EQ(Products.size(), SiblingProductRows.size());
    std::set<std::string> Paths;
    int BelowVendor = 0, BelowProgramFiles = 0;
    for (const TSiblingProduct& P : Products) {
        EXPECT_FALSE(P.Title.empty());
        EXPECT_TRUE(Paths.insert(P.ExePath).second) << "duplicate " << P.ExePath;
        BelowVendor += P.ExePath.rfind("/V/", 0) == 0;
        BelowProgramFiles += P.ExePath.rfind("/P/", 0) == 0;
    }
    EXPECT_EQ(BelowVendor, 31);
    EXPECT_EQ(BelowProgramFiles, 3);
}

TEST(MessagePool, RegisteredUnderItsName) {
    TMessageTable Table;
    const std::uint32_t Id = TxMessagePool::RegisterMessagePool(Table);
    EXPECT_EQ(Id, 0xC000u);
    EXPECT_EQ(Table.Register("TX_MESSAGE_POOL"), Id);
}
