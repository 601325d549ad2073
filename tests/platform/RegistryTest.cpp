// The read-only registry store: reading export files and the text reads with
// their data-type rule.
#include "platform/Registry.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace {

constexpr const char* Vendor = "HKEY_CURRENT_USER\\Software\\Velkaro";

const char* const SampleExport = R"(REGEDIT4

; what the user wrote
[HKEY_CURRENT_USER\Software\Velkaro]
"company"="Velkaro Ltd"
"quote"="say \"hi\" in C:\\dir"
"empty"=""
@="the key's own value"
"count"=dword:0000002a
"blob"=hex:01,02,\
  03,ff
"nodata"=hex:
"expand"=hex(2):25,48,4f,4d,45,25,00
"multi"=hex(7):61,00,00
"removed"="soon gone"
"removed"=-
"bad dword"=dword:xyz
"bad hex"=hex:1,zz
"unclosed"="abc
a line that means nothing
"after the bad lines"="still read"

[HKCU\Software\Velkaro\Sub\]
"x"="y"

[HKEY_LOCAL_MACHINE\Software\Other]
"ignored"="another root"

[HKEY_CURRENT_USER\Software\Gone]
"a"="b"
[-HKEY_CURRENT_USER\Software\Gone]
)";

TRegistryStore Sample() {
    TRegistryStore Store;
    Store.AddText(SampleExport, TRegistryStore::CurrentUser);
    return Store;
}

} // namespace

TEST(RegistryStore, TextReadsByTypeWithDefaults) {
    const TRegistryStore Store = Sample();
    struct TRow {
        const char* Name;
        std::string Key;
        std::string Value;
        std::optional<std::string> Text; // nullopt: raises
    };
    const TRow Rows[] = {
        {"text", Vendor, "company", "Velkaro Ltd"},
        {"value names in any case", Vendor, "COMPANY", "Velkaro Ltd"},
        {"key names in any case", "hkey_current_user\\SOFTWARE\\velkaro", "company", "Velkaro Ltd"},
        {"escaped quote and backslash", Vendor, "quote", "say \"hi\" in C:\\dir"},
        {"empty text", Vendor, "empty", ""},
        {"the key's own value", Vendor, "", "the key's own value"},
        {"expandable text", Vendor, "expand", "%HOME%"},
        {"binary without data reads empty", Vendor, "nodata", ""},
        {"number", Vendor, "count", std::nullopt},
        {"binary continued on the next line", Vendor, "blob", std::nullopt},
        {"list of texts", Vendor, "multi", std::nullopt},
        {"removed value", Vendor, "removed", "<default>"},
        {"absent value", Vendor, "missing", "<default>"},
        {"line after unreadable ones", Vendor, "after the bad lines", "still read"},
        {"unreadable number skipped", Vendor, "bad dword", "<default>"},
        {"unreadable bytes skipped", Vendor, "bad hex", "<default>"},
        {"unclosed text skipped", Vendor, "unclosed", "<default>"},
        {"subkey written abbreviated", "HKEY_CURRENT_USER\\Software\\Velkaro\\Sub", "x", "y"},
        {"key of another root is not loaded", "HKEY_LOCAL_MACHINE\\Software\\Other", "ignored",
         "<default>"},
        {"removed key", "HKEY_CURRENT_USER\\Software\\Gone", "a", "<default>"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        if (Row.Text) {
            EXPECT_EQ(Store.ReadString(Row.Key, Row.Value, "<default>"), *Row.Text);
        } else {
            try {
                Store.ReadString(Row.Key, Row.Value, "<default>");
                ADD_FAILURE() << "no error";
            } catch (const ERegistryError& E) {
                EXPECT_EQ(E.Message(), "Invalid data type for '" + Row.Value + "'");
            }
        }
    }
}

TEST(RegistryStore, KeysAndValueData) {
    const TRegistryStore Store = Sample();
    EXPECT_TRUE(Store.KeyExists(Vendor));
    EXPECT_TRUE(Store.KeyExists("HKEY_CURRENT_USER\\Software")) << "a key brings its parents";
    EXPECT_TRUE(Store.KeyExists("HKCU\\Software\\Velkaro\\Sub"));
    EXPECT_FALSE(Store.KeyExists("HKEY_CURRENT_USER\\Software\\Gone"));
    EXPECT_FALSE(Store.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Other"));

    const TRegValue* Count = Store.FindValue(Vendor, "count");
    ASSERT_TRUE(Count);
    EXPECT_EQ(Count->DataType, TRegDataType::rdInteger);
    EXPECT_EQ(Count->Data, (std::vector<std::uint8_t>{0x2A, 0, 0, 0}));
    const TRegValue* Blob = Store.FindValue(Vendor, "blob");
    ASSERT_TRUE(Blob);
    EXPECT_EQ(Blob->DataType, TRegDataType::rdBinary);
    EXPECT_EQ(Blob->Data, (std::vector<std::uint8_t>{1, 2, 3, 0xFF}));
    EXPECT_EQ(Store.FindValue(Vendor, "expand")->DataType, TRegDataType::rdExpandString);
}

TEST(RegistryStore, HeaderDecidesWhetherTextIsAnExport) {
    struct TRow {
        const char* Name;
        std::string Text;
        std::optional<std::string> Company;
    };
    const TRow Rows[] = {
        {"no header", "[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=\"X\"\n", std::nullopt},
        {"other header", "REGEDIT5\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=\"X\"\n",
         std::nullopt},
        {"blank lines before the header",
         "\n\nREGEDIT4\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=\"X\"\n", "X"},
        {"CR LF line ends",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velkaro]\r\n\"company\"=\"X\"\r\n", "X"},
        {"byte-order mark",
         "\xEF\xBB\xBFREGEDIT4\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=\"X\"\n", "X"},
        {"later header form with wide expandable text",
         "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n"
         "\"company\"=hex(2):58,00,59,00,00,00\n",
         "XY"},
        {"later sections add to a key",
         "REGEDIT4\n[HKCU\\Software\\Velkaro]\n\"company\"=\"A\"\n[HKCU\\Software\\Velkaro]\n"
         "\"company\"=\"B\"\n",
         "B"},
        {"values before any key are ignored", "REGEDIT4\n\"company\"=\"X\"\n", std::nullopt},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TRegistryStore Store;
        Store.AddText(Row.Text, TRegistryStore::CurrentUser);
        const TRegValue* V = Store.FindValue(Vendor, "company");
        if (!Row.Company) {
            EXPECT_FALSE(V);
            continue;
        }
        ASSERT_TRUE(V);
        EXPECT_EQ(TRegistryStore::ValueText(*V, "company"), *Row.Company);
    }
}

TEST(RegistryStore, FilesAreReadAndMissingOnesAreEmpty) {
    TTempFolder Dir;
    TRegistryStore Store;
    Store.AddFile(Dir / "missing.reg", TRegistryStore::CurrentUser);
    Store.AddFile(Dir.Path(), TRegistryStore::CurrentUser);
    // A pipe without a writer: not waited for.
    ASSERT_EQ(::mkfifo((Dir / "pipe.reg").c_str(), 0600), 0);
    Store.AddFile(Dir / "pipe.reg", TRegistryStore::CurrentUser);
    EXPECT_FALSE(Store.KeyExists("HKEY_CURRENT_USER\\Software"));

    // A wide-character export as the other system's editor writes it.
    const std::u16string Wide =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\Software\\Velkaro]\r\n\"web\"=\"https://velkaro.example/é\"\r\n";
    std::string Bytes = "\xFF\xFE";
    for (char16_t C : Wide) {
        Bytes += static_cast<char>(C & 0xFF);
        Bytes += static_cast<char>(C >> 8);
    }
    Store.AddFile(Dir.Write("wide.reg", Bytes), TRegistryStore::LocalMachine);
    Store.AddFile(Dir.Write("user.reg", SampleExport), TRegistryStore::CurrentUser);
    EXPECT_EQ(Store.ReadString("HKEY_LOCAL_MACHINE\\Software\\Velkaro", "web", ""),
              "https://velkaro.example/é");
    EXPECT_EQ(Store.ReadString(Vendor, "company", ""), "Velkaro Ltd");
}

TEST(RegistryStore, CommentLinesEndAtTheirLineEnd) {
    TRegistryStore Store;
    Store.AddText("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n"
                  "; a folder such as C:\\\n"
                  "\"company\"=\"After the comment\"\n",
                  TRegistryStore::CurrentUser);
    EXPECT_EQ(Store.ReadString(Vendor, "company", "default"), "After the comment");
}

TEST(RegistryStore, OversizedFileIsNotRead) {
    TTempFolder Dir;
    const std::string Path =
        Dir.Write("huge.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n"
                              "\"company\"=\"Huge\"\n");
    // Grown (sparsely) past the limit: start-up must not stall reading it.
    std::filesystem::resize_file(Path, TRegistryStore::MaxFileSize + 1);
    TRegistryStore Store;
    Store.AddFile(Path, TRegistryStore::CurrentUser);
    EXPECT_FALSE(Store.KeyExists(Vendor));
    std::filesystem::resize_file(Path, 80);
    Store.AddFile(Path, TRegistryStore::CurrentUser);
    EXPECT_EQ(Store.ReadString(Vendor, "company", ""), "Huge");
}
