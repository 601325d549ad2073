#include "platform/TxIniFiles.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

// Spaces and control characters (DEL included); bytes of multi-byte UTF-8
// characters are never blanks.
bool IsBlank(char C) {
    const auto U = static_cast<unsigned char>(C);
    return U <= 0x20 || U == 0x7F;
}

std::string_view Trim(std::string_view S) {
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return S;
}

char FoldCase(char C) {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameName(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return FoldCase(X) == FoldCase(Y);
           });
}

std::string Folded(std::string_view S) {
    std::string Result(S);
    std::transform(Result.begin(), Result.end(), Result.begin(), FoldCase);
    return Result;
}

std::string_view Unquote(std::string_view V) {
    if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front())
        return V.substr(1, V.size() - 2);
    return V;
}

// At most TIniFile::MaxValueLength bytes, never ending inside a UTF-8
// character.
std::string_view CutValue(std::string_view V) {
    if (V.size() <= TIniFile::MaxValueLength)
        return V;
    std::size_t N = TIniFile::MaxValueLength;
    while (N > 0 && (static_cast<unsigned char>(V[N]) & 0xC0) == 0x80)
        --N;
    return V.substr(0, N);
}

enum class TLineKind { Other, Section, Key };

struct TLine {
    TLineKind Kind = TLineKind::Other;
    std::string_view Name;
    std::string_view Value;
};

TLine ClassifyLine(std::string_view Raw) {
    TLine Line;
    const std::string_view S = Trim(Raw);
    if (S.empty() || S.front() == ';')
        return Line;
    if (S.front() == '[') {
        std::string_view Rest = S.substr(1);
        const std::size_t Close = Rest.find(']');
        if (Close != std::string_view::npos)
            Rest = Rest.substr(0, Close);
        Line.Kind = TLineKind::Section;
        Line.Name = Trim(Rest);
        return Line;
    }
    const std::size_t Equals = S.find('=');
    if (Equals == std::string_view::npos)
        return Line;
    Line.Name = Trim(S.substr(0, Equals));
    if (Line.Name.empty())
        return Line;
    Line.Kind = TLineKind::Key;
    Line.Value = Trim(S.substr(Equals + 1));
    return Line;
}

struct TFileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

// Streams a file line by line through a fixed buffer. A line is kept up to
// TIniFile::MaxLineLength bytes; the rest of it is scanned past, not stored.
class TLineReader {
public:
    explicit TLineReader(const std::string& FileName)
        : FFile(std::fopen(FileName.c_str(), "rb")), FBuffer(ChunkSize) {}

    bool Next(std::string_view& Line) {
        if (!FFile)
            return false;
        FLine.clear();
        bool HasText = false;
        for (;;) {
            if (FPos == FEnd) {
                if (FEof) {
                    if (!HasText)
                        return false;
                    Line = FLine;
                    return true;
                }
                Fill();
                continue;
            }
            HasText = true;
            const char* Begin = FBuffer.data() + FPos;
            const char* End = FBuffer.data() + FEnd;
            const char* Stop = std::find_if(
                Begin, End, [](char C) { return C == '\n' || C == '\r' || C == '\0'; });
            const std::size_t Room = TIniFile::MaxLineLength - FLine.size();
            FLine.append(Begin, std::min(static_cast<std::size_t>(Stop - Begin), Room));
            if (Stop != End) {
                FPos = static_cast<std::size_t>(Stop - FBuffer.data()) + 1;
                Line = FLine;
                return true;
            }
            FPos = FEnd;
        }
    }

private:
    static constexpr std::size_t ChunkSize = 1 << 16;

    void Fill() {
        FEnd = std::fread(FBuffer.data(), 1, FBuffer.size(), FFile.get());
        FPos = 0;
        // A short read is the end of the file, or a read error, which is
        // treated the same way.
        if (FEnd < FBuffer.size())
            FEof = true;
        if (FAtStart) {
            FAtStart = false;
            if (FEnd >= 3 && std::memcmp(FBuffer.data(), "\xEF\xBB\xBF", 3) == 0)
                FPos = 3;
        }
    }

    std::unique_ptr<std::FILE, TFileCloser> FFile;
    std::vector<char> FBuffer;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    bool FAtStart = true;
    bool FEof = false;
    std::string FLine;
};

} // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

void TIniFile::ReadSections(std::vector<std::string>& Strings) const {
    Strings.clear();
    std::unordered_set<std::string> Listed;
    std::size_t Used = 1; // the NUL that closes the packed list
    TLineReader Reader(FFileName);
    std::string_view Raw;
    while (Reader.Next(Raw)) {
        const TLine Line = ClassifyLine(Raw);
        if (Line.Kind != TLineKind::Section || Line.Name.empty())
            continue;
        std::string Key = Folded(Line.Name);
        if (Listed.count(Key) != 0)
            continue;
        if (Used + Line.Name.size() + 1 > SectionBufferSize)
            break;
        Used += Line.Name.size() + 1;
        Listed.insert(std::move(Key));
        Strings.emplace_back(Line.Name);
    }
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
    const std::string_view WantedSection = Trim(Section);
    const std::string_view WantedKey = Trim(Ident);
    if (WantedSection.empty() || WantedKey.empty())
        return std::string(Default);
    TLineReader Reader(FFileName);
    bool InSection = false;
    std::string_view Raw;
    while (Reader.Next(Raw)) {
        const TLine Line = ClassifyLine(Raw);
        if (Line.Kind == TLineKind::Section) {
            // Only the first section of the name counts.
            if (InSection)
                break;
            InSection = SameName(Line.Name, WantedSection);
        } else if (Line.Kind == TLineKind::Key && InSection && SameName(Line.Name, WantedKey)) {
            return std::string(CutValue(Unquote(Line.Value)));
        }
    }
    return std::string(Default);
}

double TIniFile::ReadFloat(std::string_view Section, std::string_view Ident, double Default) const {
    const std::string Text = ReadString(Section, Ident, "");
    if (Text.empty())
        return Default;
    double Value = 0;
    if (!NumberText::TryTextToFloat(Text, Value))
        return Default;
    return Value;
}
