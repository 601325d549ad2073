// The user folders by the XDG user-dirs rules and folder creation.
#include "platform/SpecialFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using SpecialFolders::TEnvironmentVariables;

namespace {

// "~" in a row stands for the temporary home folder.
std::string Expand(std::string S, const std::string& Home) {
    for (auto P = S.find('~'); P != std::string::npos; P = S.find('~', P + Home.size()))
        S.replace(P, 1, Home);
    return S;
}

} // namespace

TEST(UserFolders, DocumentsAndDesktopByTheUserDirsFile) {
    struct TRow {
        const char* Name;
        std::optional<std::string> DirsFile; // written to ~/.config/user-dirs.dirs
        TEnvironmentVariables Env;           // values expanded with "~"
        std::string Documents;
        std::string Desktop;
    };
    const TRow Rows[] = {
        {"no settings file", std::nullopt, {{"HOME", "~"}}, "~/Documents", "~/Desktop"},
        {"settings relative to home",
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         {{"HOME", "~"}},
         "~/Docs",
         "~/Schreibtisch"},
        {"absolute setting without its trailing slash",
         "XDG_DOCUMENTS_DIR=\"/data/papers/\"\n",
         {{"HOME", "~"}},
         "/data/papers",
         "~/Desktop"},
        {"braced home",
         "XDG_DOCUMENTS_DIR=\"${HOME}/Papers\"\n",
         {{"HOME", "~"}},
         "~/Papers",
         "~/Desktop"},
        {"comments, other names, the last setting holds",
         "# written by hand\nXDG_DOCUMENTS_DIRS=\"/nope\"\n  XDG_DOCUMENTS_DIR=\"$HOME/First\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Second\"\n",
         {{"HOME", "~"}},
         "~/Second",
         "~/Desktop"},
        {"relative path is not a setting",
         "XDG_DOCUMENTS_DIR=\"docs\"\n",
         {{"HOME", "~"}},
         "~/Documents",
         "~/Desktop"},
        {"unquoted value is not a setting",
         "XDG_DOCUMENTS_DIR=$HOME/Docs\n",
         {{"HOME", "~"}},
         "~/Documents",
         "~/Desktop"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", {{"HOME", "~"}}, "~", "~/Desktop"},
        {"escaped characters",
         "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n",
         {{"HOME", "~"}},
         "~/My \"Docs\"",
         "~/Desktop"},
        {"other configuration folder",
         std::nullopt,
         {{"HOME", "~"}, {"XDG_CONFIG_HOME", "~/other"}},
         "~/OtherDocs",
         "~/Desktop"},
        {"relative configuration folder is ignored",
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         {{"HOME", "~"}, {"XDG_CONFIG_HOME", "other"}},
         "~/Docs",
         "~/Desktop"},
        {"no home, absolute setting",
         std::nullopt,
         {{"XDG_CONFIG_HOME", "~/other"}},
         "~/OtherDocs",
         ""},
        {"no home, setting relative to home",
         std::nullopt,
         {{"XDG_CONFIG_HOME", "~/relative"}},
         "",
         ""},
        {"no home at all", std::nullopt, {}, "", ""},
        // A relative home would put the folders below the current folder.
        {"relative home is no home", std::nullopt, {{"HOME", "relhome"}}, "", ""},
        {"home as the current folder is no home", std::nullopt, {{"HOME", "./"}}, "", ""},
        {"relative home, absolute setting",
         std::nullopt,
         {{"HOME", "relhome"}, {"XDG_CONFIG_HOME", "~/other"}},
         "~/OtherDocs",
         ""},
        {"relative home, setting relative to home",
         std::nullopt,
         {{"HOME", "relhome"}, {"XDG_CONFIG_HOME", "~/relative"}},
         "",
         ""},
        {"empty home", std::nullopt, {{"HOME", ""}}, "", ""},
        {"settings file is a folder",
         std::nullopt,
         {{"HOME", "~"}, {"XDG_CONFIG_HOME", "~/folder"}},
         "~/Documents",
         "~/Desktop"},
        {"root folder", "XDG_DOCUMENTS_DIR=\"/\"\n", {{"HOME", "~"}}, "/", "~/Desktop"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTempFolder Home;
        if (Row.DirsFile)
            Home.Write(".config/user-dirs.dirs", *Row.DirsFile);
        Home.Write("other/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + Home.Path() + "/OtherDocs\"\n");
        Home.Write("relative/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
        std::filesystem::create_directories(Home / "folder/user-dirs.dirs");
        TEnvironmentVariables Env;
        for (const auto& [Name, Value] : Row.Env)
            Env[Name] = Expand(Value, Home.Path());
        EXPECT_EQ(SpecialFolders::DocumentsDir(Env), Expand(Row.Documents, Home.Path()));
        EXPECT_EQ(SpecialFolders::DesktopDir(Env), Expand(Row.Desktop, Home.Path()));
    }
}

TEST(UserFolders, ConfigHome) {
    EXPECT_EQ(SpecialFolders::ConfigHome({{"HOME", "/home/u/"}}), "/home/u/.config");
    EXPECT_EQ(SpecialFolders::ConfigHome({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg/"}}),
              "/cfg");
    EXPECT_EQ(SpecialFolders::ConfigHome({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}}),
              "/home/u/.config");
    EXPECT_EQ(SpecialFolders::ConfigHome({}), "");
    EXPECT_EQ(SpecialFolders::ConfigHome({{"HOME", "relhome"}}), "") << "a relative home is none";
    EXPECT_EQ(SpecialFolders::ConfigHome({{"HOME", "relhome"}, {"XDG_CONFIG_HOME", "/cfg"}}),
              "/cfg");
}

TEST(UserFolders, CreatingFoldersWithTheirParents) {
    TTempFolder Dir;
    const std::string Deep = Dir / "a/b/c";
    EXPECT_FALSE(SpecialFolders::DirectoryExists(Deep));
    EXPECT_TRUE(SpecialFolders::ForceDirectories(Deep + "/"));
    EXPECT_TRUE(SpecialFolders::DirectoryExists(Deep));
    EXPECT_TRUE(SpecialFolders::ForceDirectories(Deep)) << "an existing folder is fine";

    // Below a regular file no folder can be made, whoever runs the test.
    const std::string File = Dir.Write("file.txt", "x");
    EXPECT_FALSE(SpecialFolders::ForceDirectories(File + "/sub/folder"));
    EXPECT_FALSE(SpecialFolders::ForceDirectories(File));
    EXPECT_FALSE(SpecialFolders::DirectoryExists(File));
    EXPECT_FALSE(SpecialFolders::ForceDirectories(""));
}

TEST(UserFolders, TheRunningProcess) {
    const std::string Exe = SpecialFolders::ExecutablePath();
    ASSERT_FALSE(Exe.empty());
    EXPECT_EQ(Exe.front(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(Exe));
    EXPECT_EQ(std::filesystem::path(Exe).filename(), "platform_folders_and_registry");

    ASSERT_EQ(::setenv("ZORVEL_TEST_VARIABLE", "a=b", 1), 0);
    const TEnvironmentVariables Env = SpecialFolders::ProcessEnvironment();
    ::unsetenv("ZORVEL_TEST_VARIABLE");
    EXPECT_EQ(SpecialFolders::EnvValue(Env, "ZORVEL_TEST_VARIABLE"), "a=b");
    EXPECT_EQ(SpecialFolders::EnvValue(Env, "ZORVEL_TEST_UNSET_VARIABLE"), "");
}
