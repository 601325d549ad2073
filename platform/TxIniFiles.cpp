#include "platform/TxIniFiles.h"

#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <utility>

namespace {

std::string_view Unquote(std::string_view V) {
    if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front())
        return V.substr(1, V.size() - 2);
    return V;
}

// At most TMemIniFile::MaxValueLength bytes, never ending inside a UTF-8
// character.
std::string_view CutValue(std::string_view V) {
    if (V.size() <= TMemIniFile::MaxValueLength)
        return V;
    std::size_t N = TMemIniFile::MaxValueLength;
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
    const std::string_view S = TextHelpers::TrimBlanks(Raw);
    if (S.empty() || S.front() == ';')
        return Line;
    if (S.front() == '[') {
        std::string_view Rest = S.substr(1);
        const std::size_t Close = Rest.find(']');
        if (Close != std::string_view::npos)
            Rest = Rest.substr(0, Close);
        Line.Kind = TLineKind::Section;
        Line.Name = TextHelpers::TrimBlanks(Rest);
        return Line;
    }
    const std::size_t Equals = S.find('=');
    if (Equals == std::string_view::npos)
        return Line;
    Line.Name = TextHelpers::TrimBlanks(S.substr(0, Equals));
    if (Line.Name.empty())
        return Line;
    Line.Kind = TLineKind::Key;
    Line.Value = TextHelpers::TrimBlanks(S.substr(Equals + 1));
    return Line;
}

bool IsLineEnd(char C) {
    return C == '\n' || C == '\r' || C == '\0';
}

// A value text read as a number: an empty text, or one that does not
// convert, gives Default.
double FloatOrDefault(const std::string& Text, double Default) {
    double Value = 0;
    if (Text.empty() || !NumberText::TryTextToFloat(Text, Value))
        return Default;
    return Value;
}

} // namespace

TMemIniFile::TMemIniFile(std::string FileName) : FFileName(std::move(FileName)) {
    // One byte more than the limit tells whether the limit cuts the file.
    RegularFile::ReadHead(FFileName, TMemIniFile::MaxFileSize + 1, FText);
    if (FText.size() > TMemIniFile::MaxFileSize) {
        // Only lines that end within the limit count.
        std::size_t Keep = TMemIniFile::MaxFileSize;
        if (!IsLineEnd(FText[Keep]))
            while (Keep > 0 && !IsLineEnd(FText[Keep - 1]))
                --Keep;
        FText.resize(Keep);
    }
    Parse();
}

std::string_view TMemIniFile::View(TSpan Span) const {
    return std::string_view(FText).substr(Span.Offset, Span.Size);
}

TMemIniFile::TSpan TMemIniFile::SpanOf(std::string_view Piece) const {
    return {static_cast<std::size_t>(Piece.data() - FText.data()), Piece.size()};
}

void TMemIniFile::Parse() {
    std::string_view Rest(FText);
    if (Rest.substr(0, 3) == "\xEF\xBB\xBF")
        Rest.remove_prefix(3);
    // The section whose keys are being collected: none before the first
    // section, inside one with an empty name and inside a later one of a
    // name already seen.
    constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
    std::size_t Current = NoSection;
    while (!Rest.empty()) {
        if (IsLineEnd(Rest.front())) { // an empty line (or the LF of a CR LF)
            Rest.remove_prefix(1);
            continue;
        }
        const std::size_t Stop = std::find_if(Rest.begin(), Rest.end(), IsLineEnd) - Rest.begin();
        const std::string_view Raw = Rest.substr(0, std::min(Stop, TMemIniFile::MaxLineLength));
        Rest.remove_prefix(std::min(Stop + 1, Rest.size()));
        const TLine Line = ClassifyLine(Raw);
        if (Line.Kind == TLineKind::Section) {
            Current = NoSection;
            if (Line.Name.empty())
                continue;
            const auto [Entry, Added] =
                FSectionIndex.emplace(TextHelpers::UpperCase(Line.Name), FSections.size());
            if (!Added)
                continue; // only the first section of a name counts
            Current = Entry->second;
            FSections.push_back({SpanOf(Line.Name), FKeys.size(), FKeys.size()});
        } else if (Line.Kind == TLineKind::Key && Current != NoSection) {
            FKeys.push_back({SpanOf(Line.Name), SpanOf(Line.Value)});
            FSections[Current].EndKey = FKeys.size();
        }
    }
}

void TMemIniFile::ReadSections(std::vector<std::string>& Strings) const {
    Strings.clear();
    std::size_t Used = 1; // the NUL that closes the packed list
    for (const TSection& Section : FSections) {
        if (Used + Section.Name.Size + 1 > TMemIniFile::SectionBufferSize)
            break;
        Used += Section.Name.Size + 1;
        Strings.emplace_back(View(Section.Name));
    }
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                    std::string_view Default) const {
    const std::string_view WantedSection = TextHelpers::TrimBlanks(Section);
    const std::string_view WantedKey = TextHelpers::TrimBlanks(Ident);
    if (WantedSection.empty() || WantedKey.empty())
        return std::string(Default);
    const auto Found = FSectionIndex.find(TextHelpers::UpperCase(WantedSection));
    if (Found == FSectionIndex.end())
        return std::string(Default);
    const TSection& S = FSections[Found->second];
    for (std::size_t K = S.FirstKey; K < S.EndKey; ++K)
        if (TextHelpers::SameText(View(FKeys[K].Name), WantedKey))
            return std::string(CutValue(Unquote(View(FKeys[K].Value))));
    return std::string(Default);
}

double TMemIniFile::ReadFloat(std::string_view Section, std::string_view Ident,
                              double Default) const {
    return FloatOrDefault(ReadString(Section, Ident, ""), Default);
}
