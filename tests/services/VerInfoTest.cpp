// TVerInfoRes and the window caption: on hand-made version data, and on the
// program as the build made it.
#include "platform/VersionResource.h"
#include "services/TxVerInfo.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ElfTestFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <type_traits>

using namespace VersionResource;

static_assert(std::is_base_of_v<Exception, EVerInfoError>);
static_assert(std::is_base_of_v<Exception, ENoVerInfoError>);
static_assert(std::is_base_of_v<Exception, eNoFixeVerInfo>);
static_assert(!std::is_base_of_v<EVerInfoError, ENoVerInfoError> &&
              !std::is_base_of_v<EVerInfoError, eNoFixeVerInfo>);

namespace {

constexpr std::uint32_t UsEnglish1252 = MakeTranslation(0x0409, 0x04E4);
constexpr std::uint32_t German1200 = MakeTranslation(0x0407, 0x04B0);

TVersionInfo StandardInfo() {
    TVersionInfo Info;
    const TVersionNumber V = MakeVersion(1, 1, 1, 0);
    Info.Fixed.FileVersionMS = V.MS;
    Info.Fixed.FileVersionLS = V.LS;
    Info.Fixed.FileFlagsMask = 0x3F;
    Info.StringTables.push_back(
        {"040904E4", {{"ProductName", "Zorvel"}, {"FileVersion", "1.1.1.0"}, {"Comments", ""}}});
    Info.Translations = {UsEnglish1252};
    return Info;
}

// A program file carrying Data as its version data.
std::string ProgramWith(const TTempFolder& Dir, const std::vector<std::uint8_t>& Data,
                        std::string_view Name = "program") {
    return Dir.Write(Name, ElfTestFile::AsText(ElfTestFile::Make(
                               {{".text", {0xC3}}, {std::string(VersionSectionName), Data}})));
}

std::string ProgramWith(const TTempFolder& Dir, const TVersionInfo& Info) {
    return ProgramWith(Dir, WriteVersionData(Info));
}

enum class TError { NoVerInfo, VerInfo, NoFixed };

// Runs Action and checks that it raises exactly the error class and message.
void ExpectError(const std::function<void()>& Action, TError Class, const std::string& Message) {
    try {
        Action();
        ADD_FAILURE() << "no error raised, expected \"" << Message << "\"";
    } catch (const ENoVerInfoError& E) {
        EXPECT_EQ(Class, TError::NoVerInfo);
        EXPECT_EQ(E.Message(), Message);
    } catch (const EVerInfoError& E) {
        EXPECT_EQ(Class, TError::VerInfo);
        EXPECT_EQ(E.Message(), Message);
    } catch (const eNoFixeVerInfo& E) {
        EXPECT_EQ(Class, TError::NoFixed);
        EXPECT_EQ(E.Message(), Message);
    }
}

} // namespace

TEST(VerInfoCaption, ProductNameAndFixedFileVersion) {
    struct TRow {
        const char* Name;
        std::function<void(TVersionInfo&)> Change;
        std::string Caption;
    };
    const TRow Rows[] = {
        {"standard data", [](TVersionInfo&) {}, "Zorvel 1.1.1.0"},
        {"no product name gives a leading blank",
         [](TVersionInfo& I) {
             I.StringTables[0].Strings.erase(I.StringTables[0].Strings.begin());
         },
         " 1.1.1.0"},
        {"empty product name", [](TVersionInfo& I) { I.StringTables[0].Strings[0].second = ""; },
         " 1.1.1.0"},
        {"string table only under the second translation",
         [](TVersionInfo& I) {
             I.Translations = {UsEnglish1252, German1200};
             I.StringTables[0].Key = "040704B0";
         },
         " 1.1.1.0"},
        {"only the first translation's table counts",
         [](TVersionInfo& I) {
             I.Translations = {German1200, UsEnglish1252};
             I.StringTables.push_back({"040704B0", {{"ProductName", "Zorvel DE"}}});
         },
         "Zorvel DE 1.1.1.0"},
        {"table key in lower-case hexadecimal",
         [](TVersionInfo& I) { I.StringTables[0].Key = "040904e4"; }, "Zorvel 1.1.1.0"},
        {"no string tables at all", [](TVersionInfo& I) { I.HasStringFileInfo = false; },
         " 1.1.1.0"},
        {"largest parts",
         [](TVersionInfo& I) {
             const TVersionNumber V = MakeVersion(10, 0, 2, 65535);
             I.Fixed.FileVersionMS = V.MS;
             I.Fixed.FileVersionLS = V.LS;
         },
         "Zorvel 10.0.2.65535"},
        {"version from the fixed record, not from the texts",
         [](TVersionInfo& I) {
             I.StringTables[0].Strings[1].second = "9.9.9.9";
             const TVersionNumber V = MakeVersion(2, 30, 400, 5000);
             I.Fixed.FileVersionMS = V.MS;
             I.Fixed.FileVersionLS = V.LS;
             I.Fixed.ProductVersionMS = MakeVersion(7, 7, 7, 7).MS;
         },
         "Zorvel 2.30.400.5000"},
        {"zero version", [](TVersionInfo& I) { I.Fixed.FileVersionMS = I.Fixed.FileVersionLS = 0; },
         "Zorvel 0.0.0.0"},
    };
    TTempFolder Dir;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TVersionInfo Info = StandardInfo();
        Row.Change(Info);
        EXPECT_EQ(TxVerInfo::ProductCaption(ProgramWith(Dir, Info)), Row.Caption);
    }
}

TEST(VerInfoReader, StringValuesOfTheFirstTranslation) {
    TTempFolder Dir;
    TVersionInfo Info = StandardInfo();
    Info.StringTables[0].Strings.emplace_back("CompanyName", "Velkaro");
    const TVerInfoRes VerInfo(ProgramWith(Dir, Info));
    EXPECT_EQ(VerInfo.Translation(), UsEnglish1252);
    EXPECT_EQ(VerInfo.StringValue(TVerInfoKey::vikProductName), "Zorvel");
    EXPECT_EQ(VerInfo.StringValue(TVerInfoKey::vikCompanyName), "Velkaro");
    EXPECT_EQ(VerInfo.StringValue(TVerInfoKey::vikComments), "");
    EXPECT_EQ(VerInfo.StringValue(TVerInfoKey::vikLegalTrademarks), "") << "absent key";
    EXPECT_EQ(VerInfo.FileVersionText(), "1.1.1.0");
    EXPECT_EQ(VerInfo.FileName(), Dir / "program");
}

TEST(VerInfoReader, FlagWordsInTableOrderWithinTheMask) {
    struct TRow {
        const char* Name;
        std::uint32_t Mask;
        std::uint32_t Flags;
        std::vector<std::string> Words;
    };
    const TRow Rows[] = {
        {"no flags", 0x3F, 0x00, {}},
        {"debug and pre-release", 0x3F, 0x03, {"Pre-release", "Debug"}},
        {"all four words", 0x3F, 0x2B, {"Pre-release", "Private build", "Special build", "Debug"}},
        {"flag outside the mask adds nothing", 0x01, 0x03, {"Debug"}},
        {"empty mask", 0x00, 0x3F, {}},
        {"flags without a word", 0x3F, 0x14, {}},
        {"private and special build", 0xFFFFFFFF, 0x28, {"Private build", "Special build"}},
    };
    TTempFolder Dir;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TVersionInfo Info = StandardInfo();
        Info.Fixed.FileFlagsMask = Row.Mask;
        Info.Fixed.FileFlags = Row.Flags;
        const TVerInfoRes VerInfo(ProgramWith(Dir, Info));
        EXPECT_EQ(VerInfo.Flags(), Row.Words);
    }
}

TEST(VerInfoReader, MissingOrIncompleteDataRaises) {
    TTempFolder Dir;
    struct TRow {
        const char* Name;
        std::string File;
        TError Class;
        std::string Message;
    };
    auto With = [&](std::string_view Name, const std::function<void(TVersionInfo&)>& Change) {
        TVersionInfo Info = StandardInfo();
        Change(Info);
        return ProgramWith(Dir, WriteVersionData(Info), Name);
    };
    const TRow Rows[] = {
        {"missing file", Dir / "missing", TError::NoVerInfo, "No Version Info Available."},
        {"text file", Dir.Write("text", "no program"), TError::NoVerInfo,
         "No Version Info Available."},
        {"program without version data",
         Dir.Write("plain", ElfTestFile::AsText(ElfTestFile::Make({{".text", {0xC3}}}))),
         TError::NoVerInfo, "No Version Info Available."},
        {"no translation table", With("novar", [](TVersionInfo& I) { I.HasVarFileInfo = false; }),
         TError::VerInfo, "No language info."},
        {"empty translation table",
         With("notrans", [](TVersionInfo& I) { I.Translations.clear(); }), TError::VerInfo,
         "No language info."},
        {"data in another layout", ProgramWith(Dir, std::vector<std::uint8_t>(64, 0x41), "garbage"),
         TError::VerInfo, "No language info."},
        {"no fixed file information",
         With("nofixed", [](TVersionInfo& I) { I.FixedInfoBytes = 0; }), TError::NoFixed,
         "No fixed file info"},
        {"cut fixed file information",
         With("cutfixed", [](TVersionInfo& I) { I.FixedInfoBytes = 48; }), TError::NoFixed,
         "No fixed file info"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        ExpectError([&] { TVerInfoRes VerInfo(Row.File); }, Row.Class, Row.Message);
        ExpectError([&] { TxVerInfo::ProductCaption(Row.File); }, Row.Class, Row.Message);
    }
}

// ---- the program as built ----

namespace {

// Runs a command line; true when it exits with 0.
bool RunCommand(const std::string& Command) {
    return std::system(Command.c_str()) == 0;
}

std::string Quoted(const std::string& S) {
    return "'" + S + "'";
}

} // namespace

TEST(ProgramVersion, CaptionOfTheBuiltProgram) {
    EXPECT_EQ(TxVerInfo::ProductCaption(ZORVEL_EXE), "Zorvel 1.1.1.0");
}

TEST(ProgramVersion, TheTenStringsAndTheFixedRecord) {
    const TVerInfoRes VerInfo(ZORVEL_EXE);
    EXPECT_EQ(VerInfo.Translation(), UsEnglish1252);
    const struct {
        TVerInfoKey Key;
        const char* Value;
    } Rows[] = {
        {TVerInfoKey::vikCompanyName, "Velkaro"},
        {TVerInfoKey::vikFileDescription, "Zorvel Diagram"},
        {TVerInfoKey::vikFileVersion, "1.1.1.0"},
        {TVerInfoKey::vikInternalName, "Zorvel"},
        {TVerInfoKey::vikLegalCopyright, "Velkaro"},
        {TVerInfoKey::vikLegalTrademarks, ""},
        {TVerInfoKey::vikOriginalFilename, "Zorvel Diagram"},
        {TVerInfoKey::vikProductName, "Zorvel"},
        {TVerInfoKey::vikProductVersion, "1.0.0.0"},
        {TVerInfoKey::vikComments, ""},
    };
    for (const auto& Row : Rows)
        EXPECT_EQ(VerInfo.StringValue(Row.Key), Row.Value) << TxVerInfo::KeyText(Row.Key);
    EXPECT_TRUE(VerInfo.Flags().empty());

    // Every key of the table is in the data (the empty ones too).
    std::uint32_t Handle = 0;
    const std::uint32_t Size = GetFileVersionInfoSize(ZORVEL_EXE, Handle);
    std::vector<std::uint8_t> Data(Size);
    ASSERT_TRUE(GetFileVersionInfo(ZORVEL_EXE, Handle, Size, Data.data()));
    for (std::string_view Key : TxVerInfo::VerInfoKeyText) {
        TQueryResult R;
        EXPECT_TRUE(QueryValue(Data.data(), Data.size(),
                               "\\StringFileInfo\\040904E4\\" + std::string(Key), R))
            << Key;
    }
    TQueryResult Root;
    ASSERT_TRUE(QueryValue(Data.data(), Data.size(), "\\", Root));
    ASSERT_EQ(Root.Length, FixedFileInfoSize);
    const TFixedFileInfo F = DecodeFixedFileInfo(Root.Value);
    EXPECT_EQ(F.Signature, FixedFileInfoSignature);
    EXPECT_EQ(F.FileVersionMS, MakeVersion(1, 1, 1, 0).MS);
    EXPECT_EQ(F.FileVersionLS, MakeVersion(1, 1, 1, 0).LS);
    EXPECT_EQ(F.ProductVersionMS, MakeVersion(1, 0, 0, 0).MS);
    EXPECT_EQ(F.ProductVersionLS, MakeVersion(1, 0, 0, 0).LS);
    EXPECT_EQ(F.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(F.FileFlags, 0u);
    EXPECT_EQ(F.FileOS, 0x4u);
    EXPECT_EQ(F.FileType, 0x1u);
}

TEST(ProgramVersion, ProgramWithoutItsVersionSectionRaises) {
    TTempFolder Dir;
    const std::string Copy = Dir / "Zorvel";
    ASSERT_TRUE(RunCommand(std::string(ZORVEL_OBJCOPY) + " --remove-section " +
                           std::string(VersionSectionName) + " " + Quoted(ZORVEL_EXE) + " " +
                           Quoted(Copy)));
    ExpectError([&] { TxVerInfo::ProductCaption(Copy); }, TError::NoVerInfo,
                "No Version Info Available.");
}

TEST(ProgramVersion, StrippedProgramKeepsItsVersion) {
    TTempFolder Dir;
    const std::string Copy = Dir / "Zorvel";
    ASSERT_TRUE(RunCommand(std::string(ZORVEL_OBJCOPY) + " --strip-all " + Quoted(ZORVEL_EXE) +
                           " " + Quoted(Copy)));
    EXPECT_EQ(TxVerInfo::ProductCaption(Copy), "Zorvel 1.1.1.0");
}

TEST(ProgramVersion, CutProgramFilesHaveNoVersionData) {
    TTempFolder Dir;
    const std::string Copy = Dir / "Zorvel";
    const auto Size = std::filesystem::file_size(ZORVEL_EXE);
    for (const std::uintmax_t Cut :
         {std::uintmax_t{0}, std::uintmax_t{63}, std::uintmax_t{64}, Size / 2, Size - 1}) {
        SCOPED_TRACE(Cut);
        std::filesystem::copy_file(ZORVEL_EXE, Copy,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(Copy, Cut);
        std::uint32_t Handle = 0;
        EXPECT_EQ(GetFileVersionInfoSize(Copy, Handle), 0u);
        ExpectError([&] { TxVerInfo::ProductCaption(Copy); }, TError::NoVerInfo,
                    "No Version Info Available.");
    }
}
