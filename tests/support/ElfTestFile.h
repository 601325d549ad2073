#pragma once
// Small 64-bit little-endian ELF files made by hand: a header, the sections'
// contents, the section-name table and the section headers. Enough for the
// version readers, and easy to damage field by field.
#include <cstdint>
#include <string>
#include <vector>

namespace ElfTestFile {

// Offsets of the header fields the tests change.
inline constexpr std::size_t ClassOffset = 4;
inline constexpr std::size_t DataOffset = 5;
inline constexpr std::size_t TypeOffset = 16;
inline constexpr std::size_t SectionTableOffset = 40;
inline constexpr std::size_t SectionEntrySizeOffset = 58;
inline constexpr std::size_t SectionCountOffset = 60;
inline constexpr std::size_t SectionNamesIndexOffset = 62;
// Offsets inside a section header.
inline constexpr std::size_t SectionNameOffset = 0;
inline constexpr std::size_t SectionTypeOffset = 4;
inline constexpr std::size_t SectionFileOffset = 24;
inline constexpr std::size_t SectionSizeOffset = 32;
inline constexpr std::size_t SectionLinkOffset = 40;

inline constexpr std::uint32_t ProgBits = 1;
inline constexpr std::uint32_t NoBits = 8;

struct TSection {
    std::string Name;
    std::vector<std::uint8_t> Data;
    std::uint32_t Type = ProgBits;
};

inline void Put(std::vector<std::uint8_t>& B, std::size_t At, std::uint64_t V, int Bytes) {
    if (B.size() < At + static_cast<std::size_t>(Bytes))
        B.resize(At + static_cast<std::size_t>(Bytes), 0);
    for (int I = 0; I < Bytes; ++I)
        B[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(V >> (8 * I));
}

inline std::uint64_t Get(const std::vector<std::uint8_t>& B, std::size_t At, int Bytes) {
    std::uint64_t V = 0;
    for (int I = Bytes - 1; I >= 0; --I)
        V = V << 8 | B[At + static_cast<std::size_t>(I)];
    return V;
}

// The ELF file: section 0 is the null section, then Sections in order, then
// ".shstrtab" (the last index). ElfType 3 is a position-independent program.
inline std::vector<std::uint8_t> Make(const std::vector<TSection>& Sections,
                                      std::uint16_t ElfType = 3) {
    std::vector<std::uint8_t> B(64, 0);
    B[0] = 0x7F;
    B[1] = 'E';
    B[2] = 'L';
    B[3] = 'F';
    B[ClassOffset] = 2;
    B[DataOffset] = 1;
    B[6] = 1;
    Put(B, TypeOffset, ElfType, 2);
    Put(B, 18, 62, 2); // x86-64
    Put(B, 20, 1, 4);
    Put(B, 52, 64, 2);

    std::vector<std::uint8_t> Names(1, 0);
    std::vector<std::uint64_t> NameAt, Offset;
    for (const TSection& S : Sections) {
        NameAt.push_back(Names.size());
        Names.insert(Names.end(), S.Name.begin(), S.Name.end());
        Names.push_back(0);
        Offset.push_back(B.size());
        if (S.Type != NoBits)
            B.insert(B.end(), S.Data.begin(), S.Data.end());
    }
    const std::uint64_t NamesName = Names.size();
    const std::string ShStrTab = ".shstrtab";
    Names.insert(Names.end(), ShStrTab.begin(), ShStrTab.end());
    Names.push_back(0);
    const std::uint64_t NamesAt = B.size();
    B.insert(B.end(), Names.begin(), Names.end());
    B.resize((B.size() + 7) & ~std::size_t{7}, 0);

    const std::uint64_t Table = B.size();
    const std::size_t Count = Sections.size() + 2;
    B.resize(B.size() + 64 * Count, 0);
    for (std::size_t I = 0; I < Sections.size(); ++I) {
        const std::size_t H = Table + 64 * (I + 1);
        Put(B, H + SectionNameOffset, NameAt[I], 4);
        Put(B, H + SectionTypeOffset, Sections[I].Type, 4);
        Put(B, H + SectionFileOffset, Offset[I], 8);
        Put(B, H + SectionSizeOffset, Sections[I].Data.size(), 8);
    }
    const std::size_t H = Table + 64 * (Count - 1);
    Put(B, H + SectionNameOffset, NamesName, 4);
    Put(B, H + SectionTypeOffset, 3, 4); // string table
    Put(B, H + SectionFileOffset, NamesAt, 8);
    Put(B, H + SectionSizeOffset, Names.size(), 8);

    Put(B, SectionTableOffset, Table, 8);
    Put(B, SectionEntrySizeOffset, 64, 2);
    Put(B, SectionCountOffset, Count, 2);
    Put(B, SectionNamesIndexOffset, Count - 1, 2);
    return B;
}

// Where the header of section Index starts.
inline std::size_t SectionHeaderAt(const std::vector<std::uint8_t>& B, std::size_t Index) {
    return static_cast<std::size_t>(Get(B, SectionTableOffset, 8)) + 64 * Index;
}

inline std::string AsText(const std::vector<std::uint8_t>& B) {
    return {B.begin(), B.end()};
}

} // namespace ElfTestFile
