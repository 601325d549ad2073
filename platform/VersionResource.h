#pragma once
// Version data in the standard version-resource layout, and how the program
// finds it in an executable.
//
// The layout is a tree of blocks. Every block starts on a 32-bit boundary:
//   wLength (16 bit)       bytes of the block with its children
//   wValueLength (16 bit)  bytes of a binary value, characters of a text value
//   wType (16 bit)         0 binary, 1 text
//   key                    UTF-16LE, NUL-terminated, then padding to 32 bits
//   value                  then padding to 32 bits
//   children
// The root "VS_VERSION_INFO" holds the fixed file information record (52
// bytes, signature 0xFEEF04BD) and two children: "StringFileInfo" with one
// string table per translation ("040904E4": language, code page), and
// "VarFileInfo" with "Translation", a list of 32-bit entries (low 16 bits the
// language, high 16 bits the code page). Everything is little-endian.
//
// The build writes this data (WriteVersionData, through a small generator
// program) into the section VersionSectionName of the executable; the readers
// below find that section through the executable's ELF section headers, the
// way the version functions of other systems find the version resource.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VersionResource {

// The ELF section of the executable that carries the version data.
inline constexpr std::string_view VersionSectionName = ".versioninfo";

// The largest version data the readers accept: a block length is 16 bits.
inline constexpr std::uint32_t MaxVersionDataSize = 0xFFFF;

inline constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::size_t FixedFileInfoSize = 52;

// The fixed file information record, field by field in stored order.
struct TFixedFileInfo {
    std::uint32_t Signature = FixedFileInfoSignature;
    std::uint32_t StrucVersion = 0x00010000;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;
};
static_assert(sizeof(TFixedFileInfo) == FixedFileInfoSize, "the record is thirteen 32-bit fields");

// Reads the record from the first 52 bytes at Data (little-endian).
TFixedFileInfo DecodeFixedFileInfo(const std::uint8_t* Data);

// A four-part version "a.b.c.d" as the two 32-bit halves of the record.
struct TVersionNumber {
    std::uint32_t MS = 0; // a << 16 | b
    std::uint32_t LS = 0; // c << 16 | d
};
TVersionNumber MakeVersion(std::uint16_t A, std::uint16_t B, std::uint16_t C, std::uint16_t D);
// "1.1.1.0" (missing parts are 0); false when a part is not a number up to 65535.
bool ParseVersion(std::string_view Text, TVersionNumber& Version);

// A translation entry: language in the low, code page in the high 16 bits.
constexpr std::uint32_t MakeTranslation(std::uint16_t Language, std::uint16_t CodePage) {
    return static_cast<std::uint32_t>(CodePage) << 16 | Language;
}
// The string-table key of a translation: language and code page as four
// upper-case hexadecimal digits each ("040904E4").
std::string TranslationKey(std::uint32_t Translation);

// One string table: its key and its strings (key text, value), in order.
struct TStringTable {
    std::string Key;
    std::vector<std::pair<std::string, std::string>> Strings;
};

// Everything the writer puts into the version data. The parts that may be
// left out exist so that tests can build incomplete data.
struct TVersionInfo {
    TFixedFileInfo Fixed;
    // Bytes of the fixed record written as the root's value: 52 normally,
    // fewer for a cut record, 0 for none.
    std::size_t FixedInfoBytes = FixedFileInfoSize;
    bool HasStringFileInfo = true;
    std::vector<TStringTable> StringTables;
    bool HasVarFileInfo = true;
    std::vector<std::uint32_t> Translations;
};

// The version data in the standard layout. Texts are UTF-8 here and UTF-16LE
// in the data.
std::vector<std::uint8_t> WriteVersionData(const TVersionInfo& Info);

// The value of the sub-block named by SubBlock ("\" for the root's fixed
// record, "\VarFileInfo\Translation", "\StringFileInfo\040904E4\ProductName";
// keys match without regard to ASCII letter case). Only the first
// BlockSize bytes of Block are ever read.
struct TQueryResult {
    const std::uint8_t* Value = nullptr;
    std::uint32_t Length = 0;   // as stored: bytes for binary values, characters for texts
    std::uint32_t ByteSize = 0; // bytes at Value that belong to the value
    bool IsText = false;
};
bool QueryValue(const std::uint8_t* Block, std::size_t BlockSize, std::string_view SubBlock,
                TQueryResult& Result);

// A text value converted to UTF-8, up to its first NUL; false when the
// sub-block does not exist.
bool QueryText(const std::uint8_t* Block, std::size_t BlockSize, std::string_view SubBlock,
               std::string& Text);

// The size in bytes of the version data of the file FileName: 0 when the file
// cannot be opened, is not a 64-bit little-endian ELF executable or shared
// object, has no version section, or its headers are inconsistent. Handle
// receives a value for GetFileVersionInfo (always 0).
std::uint32_t GetFileVersionInfoSize(const std::string& FileName, std::uint32_t& Handle);

// Copies up to Size bytes of the version data of FileName into Data; false
// when the data cannot be read.
bool GetFileVersionInfo(const std::string& FileName, std::uint32_t Handle, std::uint32_t Size,
                        std::uint8_t* Data);

// The contents of the named section of an ELF file, when it is present and no
// larger than MaxSize. Reads only the headers, the section-name table and the
// section itself, each checked against the file's size.
bool ReadElfSection(const std::string& FileName, std::string_view SectionName, std::size_t MaxSize,
                    std::vector<std::uint8_t>& Data);

} // namespace VersionResource
