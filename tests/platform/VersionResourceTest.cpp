// The version-resource layout: what the writer produces, what the queries
// find in it, and how the ELF reader finds it in a file, also in damaged
// files (which must give no data and never read out of bounds).
#include "platform/VersionResource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ElfTestFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace VersionResource;

namespace {

constexpr std::uint32_t UsEnglish1252 = MakeTranslation(0x0409, 0x04E4);

TVersionInfo SampleInfo() {
    TVersionInfo Info;
    const TVersionNumber File = MakeVersion(1, 1, 1, 0);
    const TVersionNumber Product = MakeVersion(1, 0, 0, 0);
    Info.Fixed.FileVersionMS = File.MS;
    Info.Fixed.FileVersionLS = File.LS;
    Info.Fixed.ProductVersionMS = Product.MS;
    Info.Fixed.ProductVersionLS = Product.LS;
    Info.Fixed.FileFlagsMask = 0x3F;
    Info.Fixed.FileOS = 0x4;
    Info.Fixed.FileType = 0x1;
    Info.StringTables.push_back({"040904E4",
                                 {{"CompanyName", "Velkaro"},
                                  {"ProductName", "Zorvel"},
                                  {"Comments", ""},
                                  {"FileDescription", "Zörvel € \xF0\x9F\x94\xA7"}}});
    Info.Translations = {UsEnglish1252};
    return Info;
}

std::uint16_t Word(const std::vector<std::uint8_t>& B, std::size_t At) {
    return static_cast<std::uint16_t>(ElfTestFile::Get(B, At, 2));
}

std::optional<std::string> Text(const std::vector<std::uint8_t>& Data, std::string_view SubBlock) {
    std::string T;
    if (!QueryText(Data.data(), Data.size(), SubBlock, T))
        return std::nullopt;
    return T;
}

} // namespace

TEST(VersionLayout, RootBlockHoldsTheFixedRecordAfterItsAlignedKey) {
    const std::vector<std::uint8_t> Data = WriteVersionData(SampleInfo());
    ASSERT_GE(Data.size(), 92u);
    EXPECT_EQ(Word(Data, 0), Data.size()) << "the root's length covers the whole data";
    EXPECT_EQ(Word(Data, 2), 52) << "value length of the fixed record";
    EXPECT_EQ(Word(Data, 4), 0) << "binary value";
    // "VS_VERSION_INFO" and its NUL end at byte 38; the record starts aligned at 40.
    EXPECT_EQ(Word(Data, 6), 'V');
    EXPECT_EQ(Word(Data, 36), 0);
    EXPECT_EQ(ElfTestFile::Get(Data, 40, 4), FixedFileInfoSignature);
    EXPECT_EQ(ElfTestFile::Get(Data, 48, 4), 0x00010001u) << "file version 1.1";
    EXPECT_EQ(ElfTestFile::Get(Data, 52, 4), 0x00010000u) << "file version .1.0";
    // The first child follows the record on a 32-bit boundary.
    EXPECT_EQ(Word(Data, 92 + 6), 'S');

    TQueryResult R;
    ASSERT_TRUE(QueryValue(Data.data(), Data.size(), "\\", R));
    EXPECT_EQ(R.Value, Data.data() + 40);
    EXPECT_EQ(R.Length, 52u);
    EXPECT_FALSE(R.IsText);
    const TFixedFileInfo F = DecodeFixedFileInfo(R.Value);
    EXPECT_EQ(F.Signature, FixedFileInfoSignature);
    EXPECT_EQ(F.StrucVersion, 0x00010000u);
    EXPECT_EQ(F.ProductVersionMS, 0x00010000u);
    EXPECT_EQ(F.ProductVersionLS, 0u);
    EXPECT_EQ(F.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(F.FileOS, 0x4u);
    EXPECT_EQ(F.FileType, 0x1u);
}

TEST(VersionLayout, EveryBlockStartsOnA32BitBoundary) {
    const std::vector<std::uint8_t> Data = WriteVersionData(SampleInfo());
    // Walk the whole tree by the stored lengths, as any reader of the layout does.
    std::function<void(std::size_t, std::size_t)> Walk = [&](std::size_t At, std::size_t End) {
        ASSERT_EQ(At % 4, 0u) << "block at " << At;
        const std::size_t Length = Word(Data, At);
        ASSERT_LE(At + Length, End);
        std::size_t P = At + 6;
        while (Word(Data, P) != 0)
            P += 2;
        P = (P + 2 + 3) & ~std::size_t{3};
        const std::size_t ValueBytes =
            Word(Data, At + 4) == 1 ? 2u * Word(Data, At + 2) : Word(Data, At + 2);
        P = (P + ValueBytes + 3) & ~std::size_t{3};
        while (P < At + Length) {
            Walk(P, At + Length);
            P = (P + Word(Data, P) + 3) & ~std::size_t{3};
        }
    };
    Walk(0, Data.size());
}

TEST(VersionLayout, QueriesFindTextsAndValuesByPath) {
    const std::vector<std::uint8_t> Data = WriteVersionData(SampleInfo());
    struct TRow {
        const char* Name;
        std::string SubBlock;
        std::optional<std::string> Expected;
    };
    const TRow Rows[] = {
        {"product name", "\\StringFileInfo\\040904E4\\ProductName", "Zorvel"},
        {"lower-case hexadecimal table key", "\\StringFileInfo\\040904e4\\ProductName", "Zorvel"},
        {"keys in any letter case", "\\stringfileinfo\\040904E4\\PRODUCTNAME", "Zorvel"},
        {"empty text is found", "\\StringFileInfo\\040904E4\\Comments", ""},
        {"text beyond Latin-1", "\\StringFileInfo\\040904E4\\FileDescription",
         "Zörvel € \xF0\x9F\x94\xA7"},
        {"query ends at its NUL", std::string("\\StringFileInfo\\040904E4\\CompanyName\0xyz", 40),
         "Velkaro"},
        {"missing key", "\\StringFileInfo\\040904E4\\LegalTrademarks", std::nullopt},
        {"other translation", "\\StringFileInfo\\040704B0\\ProductName", std::nullopt},
        {"key prefix is no match", "\\StringFileInfo\\040904E4\\Product", std::nullopt},
        {"path below a text", "\\StringFileInfo\\040904E4\\ProductName\\More", std::nullopt},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Text(Data, Row.SubBlock), Row.Expected);
    }

    TQueryResult R;
    ASSERT_TRUE(QueryValue(Data.data(), Data.size(), "\\VarFileInfo\\Translation", R));
    EXPECT_FALSE(R.IsText);
    ASSERT_EQ(R.ByteSize, 4u);
    EXPECT_EQ(ElfTestFile::Get(std::vector<std::uint8_t>(R.Value, R.Value + 4), 0, 4),
              UsEnglish1252);
    ASSERT_TRUE(QueryValue(Data.data(), Data.size(), "\\StringFileInfo\\040904E4\\ProductName", R));
    EXPECT_TRUE(R.IsText);
    EXPECT_EQ(R.Length, 7u) << "characters with the NUL";
}

TEST(VersionLayout, OptionalPartsCanBeLeftOutOrCut) {
    TVersionInfo Info = SampleInfo();
    Info.HasVarFileInfo = false;
    Info.FixedInfoBytes = 40;
    const std::vector<std::uint8_t> Data = WriteVersionData(Info);
    TQueryResult R;
    EXPECT_FALSE(QueryValue(Data.data(), Data.size(), "\\VarFileInfo\\Translation", R));
    ASSERT_TRUE(QueryValue(Data.data(), Data.size(), "\\", R));
    EXPECT_EQ(R.Length, 40u);
    EXPECT_EQ(Text(Data, "\\StringFileInfo\\040904E4\\ProductName"), "Zorvel");
}

TEST(VersionLayout, CutDataAnswersNothingAndStaysInBounds) {
    const std::vector<std::uint8_t> Full = WriteVersionData(SampleInfo());
    for (std::size_t Size = 0; Size < Full.size(); ++Size) {
        // An exact-size copy, so that a read beyond it is caught by the sanitizer.
        const std::vector<std::uint8_t> Cut(Full.begin(),
                                            Full.begin() + static_cast<std::ptrdiff_t>(Size));
        TQueryResult R;
        EXPECT_FALSE(QueryValue(Cut.data(), Cut.size(), "\\", R)) << Size;
        EXPECT_FALSE(Text(Cut, "\\StringFileInfo\\040904E4\\ProductName")) << Size;
    }
}

TEST(VersionLayout, DamagedDataIsReadWithinItsBounds) {
    const std::vector<std::uint8_t> Full = WriteVersionData(SampleInfo());
    std::uint32_t Seed = 12345;
    auto Next = [&Seed] {
        Seed = Seed * 1103515245u + 12345u;
        return Seed >> 8;
    };
    for (int Round = 0; Round < 3000; ++Round) {
        std::vector<std::uint8_t> Bad = Full;
        for (int K = 0; K < 1 + Round % 4; ++K)
            Bad[Next() % Bad.size()] = static_cast<std::uint8_t>(Next());
        for (const char* Q :
             {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4\\ProductName",
              "\\StringFileInfo\\040904E4\\FileDescription"}) {
            TQueryResult R;
            if (QueryValue(Bad.data(), Bad.size(), Q, R)) {
                ASSERT_GE(R.Value, Bad.data());
                ASSERT_LE(R.Value + R.ByteSize, Bad.data() + Bad.size());
            }
            std::string T;
            QueryText(Bad.data(), Bad.size(), Q, T);
        }
    }
}

TEST(VersionLayout, DataWithoutTheRootKeyIsNotVersionData) {
    std::vector<std::uint8_t> Data = WriteVersionData(SampleInfo());
    Data[6] = 'X';
    TQueryResult R;
    EXPECT_FALSE(QueryValue(Data.data(), Data.size(), "\\", R));
    EXPECT_FALSE(QueryValue(nullptr, 0, "\\", R));
}

TEST(VersionLayout, TooLongTextIsRefused) {
    TVersionInfo Info = SampleInfo();
    Info.StringTables[0].Strings.emplace_back("Comments", std::string(40000, 'x'));
    EXPECT_THROW(WriteVersionData(Info), std::length_error);
}

TEST(VersionNumbers, PartsAndTranslationKeys) {
    TVersionNumber V;
    ASSERT_TRUE(ParseVersion("10.0.2.65535", V));
    EXPECT_EQ(V.MS, 0x000A0000u);
    EXPECT_EQ(V.LS, 0x0002FFFFu);
    ASSERT_TRUE(ParseVersion("1.2", V));
    EXPECT_EQ(V.MS, 0x00010002u);
    EXPECT_EQ(V.LS, 0u);
    for (const char* Bad : {"", "1..1", "1.2.3.4.5", "65536", "1.x", "-1", "1.2."})
        EXPECT_FALSE(ParseVersion(Bad, V)) << Bad;

    EXPECT_EQ(TranslationKey(UsEnglish1252), "040904E4");
    EXPECT_EQ(TranslationKey(MakeTranslation(0x0407, 0x04B0)), "040704B0");
    EXPECT_EQ(TranslationKey(MakeTranslation(0xABCD, 0x0001)), "ABCD0001");
}

// ---- finding the data in a file ----

namespace {

std::vector<std::uint8_t> SampleElf() {
    return ElfTestFile::Make({{".text", std::vector<std::uint8_t>(100, 0x90)},
                              {std::string(VersionSectionName), WriteVersionData(SampleInfo())},
                              {".comment", {'x', 0}}});
}

std::uint32_t SizeOf(const std::string& File) {
    std::uint32_t Handle = 99;
    const std::uint32_t Size = GetFileVersionInfoSize(File, Handle);
    EXPECT_EQ(Handle, 0u);
    return Size;
}

} // namespace

TEST(VersionInFile, ReadsTheSectionOfAnElfProgram) {
    TTempFolder Dir;
    const std::vector<std::uint8_t> Expected = WriteVersionData(SampleInfo());
    const std::string File = Dir.Write("program", ElfTestFile::AsText(SampleElf()));
    ASSERT_EQ(SizeOf(File), Expected.size());
    std::vector<std::uint8_t> Got(Expected.size() + 8, 0xEE);
    ASSERT_TRUE(GetFileVersionInfo(File, 0, static_cast<std::uint32_t>(Got.size()), Got.data()));
    EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Got.begin()));
    EXPECT_EQ(Got.back(), 0) << "the rest of the buffer is cleared";

    // A smaller buffer receives the start of the data.
    std::vector<std::uint8_t> Start(10);
    ASSERT_TRUE(GetFileVersionInfo(File, 0, 10, Start.data()));
    EXPECT_TRUE(std::equal(Start.begin(), Start.end(), Expected.begin()));
}

TEST(VersionInFile, FindsTheSectionThroughExtendedSectionNumbering) {
    // Section count and name-table index kept in section 0, as for files
    // with very many sections.
    std::vector<std::uint8_t> Elf = SampleElf();
    const std::uint64_t Count = ElfTestFile::Get(Elf, ElfTestFile::SectionCountOffset, 2);
    const std::size_t Null = ElfTestFile::SectionHeaderAt(Elf, 0);
    ElfTestFile::Put(Elf, Null + ElfTestFile::SectionSizeOffset, Count, 8);
    ElfTestFile::Put(Elf, Null + ElfTestFile::SectionLinkOffset, Count - 1, 4);
    ElfTestFile::Put(Elf, ElfTestFile::SectionCountOffset, 0, 2);
    ElfTestFile::Put(Elf, ElfTestFile::SectionNamesIndexOffset, 0xFFFF, 2);
    TTempFolder Dir;
    EXPECT_EQ(SizeOf(Dir.Write("program", ElfTestFile::AsText(Elf))),
              WriteVersionData(SampleInfo()).size());
}

TEST(VersionInFile, FilesWithoutUsableVersionDataHaveSizeZero) {
    using ElfTestFile::Put;
    using ElfTestFile::SectionHeaderAt;
    constexpr std::size_t VersionIndex = 2; // after the null section and .text
    struct TRow {
        const char* Name;
        std::function<void(std::vector<std::uint8_t>&)> Damage;
    };
    const TRow Rows[] = {
        {"32-bit class", [](auto& B) { B[ElfTestFile::ClassOffset] = 1; }},
        {"big-endian", [](auto& B) { B[ElfTestFile::DataOffset] = 2; }},
        {"relocatable object, not a program",
         [](auto& B) { Put(B, ElfTestFile::TypeOffset, 1, 2); }},
        {"no magic", [](auto& B) { B[1] = 'X'; }},
        {"section table beyond the end",
         [](auto& B) { Put(B, ElfTestFile::SectionTableOffset, B.size() + 64, 8); }},
        {"section table cut by the end",
         [](auto& B) { Put(B, ElfTestFile::SectionTableOffset, B.size() - 100, 8); }},
        {"section table at offset 0",
         [](auto& B) { Put(B, ElfTestFile::SectionTableOffset, 0, 8); }},
        {"section table offset wraps around",
         [](auto& B) { Put(B, ElfTestFile::SectionTableOffset, ~std::uint64_t{0} - 10, 8); }},
        {"entry size too small",
         [](auto& B) { Put(B, ElfTestFile::SectionEntrySizeOffset, 40, 2); }},
        {"too many sections for the file",
         [](auto& B) { Put(B, ElfTestFile::SectionCountOffset, 0xFEFF, 2); }},
        {"name table index out of range",
         [](auto& B) { Put(B, ElfTestFile::SectionNamesIndexOffset, 40, 2); }},
        {"name table index reserved",
         [](auto& B) { Put(B, ElfTestFile::SectionNamesIndexOffset, 0xFF01, 2); }},
        {"name table index is the null section",
         [](auto& B) { Put(B, ElfTestFile::SectionNamesIndexOffset, 0, 2); }},
        {"extended index with a link out of range",
         [](auto& B) {
             Put(B, ElfTestFile::SectionNamesIndexOffset, 0xFFFF, 2);
             Put(B, SectionHeaderAt(B, 0) + ElfTestFile::SectionLinkOffset, 1000, 4);
         }},
        {"extended count absurdly large",
         [](auto& B) {
             Put(B, ElfTestFile::SectionCountOffset, 0, 2);
             Put(B, SectionHeaderAt(B, 0) + ElfTestFile::SectionSizeOffset, ~std::uint64_t{0}, 8);
         }},
        {"name table beyond the end",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, 4) + ElfTestFile::SectionFileOffset, B.size(), 8);
         }},
        {"name table too large",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, 4) + ElfTestFile::SectionSizeOffset, std::uint64_t{1} << 40,
                 8);
         }},
        {"section name offset beyond the name table",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, VersionIndex) + ElfTestFile::SectionNameOffset, 5000, 4);
         }},
        {"section data beyond the end",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, VersionIndex) + ElfTestFile::SectionFileOffset, B.size(), 8);
         }},
        {"section size beyond the end",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, VersionIndex) + ElfTestFile::SectionSizeOffset, B.size(), 8);
         }},
        {"section offset plus size wraps around",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, VersionIndex) + ElfTestFile::SectionFileOffset,
                 ~std::uint64_t{0} - 8, 8);
         }},
        {"section without file contents",
         [](auto& B) {
             Put(B, SectionHeaderAt(B, VersionIndex) + ElfTestFile::SectionTypeOffset,
                 ElfTestFile::NoBits, 4);
         }},
    };
    TTempFolder Dir;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        std::vector<std::uint8_t> Elf = SampleElf();
        Row.Damage(Elf);
        const std::string File = Dir.Write("damaged", ElfTestFile::AsText(Elf));
        EXPECT_EQ(SizeOf(File), 0u);
        std::vector<std::uint8_t> Buffer(16);
        EXPECT_FALSE(GetFileVersionInfo(File, 0, 16, Buffer.data()));
    }
}

TEST(VersionInFile, OtherFilesHaveSizeZero) {
    TTempFolder Dir;
    std::vector<std::uint8_t> Large(static_cast<std::size_t>(MaxVersionDataSize) + 1, 0);
    const struct {
        const char* Name;
        std::string File;
    } Rows[] = {
        {"missing file", Dir / "missing"},
        {"folder", Dir.Path()},
        {"empty file", Dir.Write("empty", "")},
        {"text file",
         Dir.Write("text", "REGEDIT4\nnot a program at all, but longer than an ELF header\n"
                           "..............................................\n")},
        {"program without the section",
         Dir.Write("plain", ElfTestFile::AsText(ElfTestFile::Make({{".text", {1, 2, 3}}})))},
        {"section with a longer name",
         Dir.Write("longer",
                   ElfTestFile::AsText(ElfTestFile::Make({{std::string(VersionSectionName) + "2",
                                                           WriteVersionData(SampleInfo())}})))},
        {"section with a shorter name",
         Dir.Write("shorter", ElfTestFile::AsText(
                                  ElfTestFile::Make({{std::string(VersionSectionName).substr(0, 5),
                                                      WriteVersionData(SampleInfo())}})))},
        {"empty section", Dir.Write("emptysection", ElfTestFile::AsText(ElfTestFile::Make(
                                                        {{std::string(VersionSectionName), {}}})))},
        {"section larger than any version data",
         Dir.Write("large", ElfTestFile::AsText(
                                ElfTestFile::Make({{std::string(VersionSectionName), Large}})))},
    };
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(SizeOf(Row.File), 0u);
    }
}

TEST(VersionInFile, EveryCutOfAProgramFileIsSafe) {
    TTempFolder Dir;
    const std::vector<std::uint8_t> Elf = SampleElf();
    for (std::size_t Size = 0; Size < Elf.size(); ++Size) {
        const std::string File = Dir.Write(
            "cut", std::string(Elf.begin(), Elf.begin() + static_cast<std::ptrdiff_t>(Size)));
        // The section headers come last, so every cut loses them.
        EXPECT_EQ(SizeOf(File), 0u) << Size;
    }
}
