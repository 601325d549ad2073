#include "fmtedit/TxFmtEditRules.h"

#include "fmtedit/TxFmtEditText.h"

#include <algorithm>
#include <cmath>

namespace TxFmtEditRules {

namespace {

constexpr long double NoRange = 0.00001L;
constexpr long double Margin = 0.005L;

bool IsDigit(char32_t Ch) {
    return Ch >= U'0' && Ch <= U'9';
}

} // namespace

using namespace TxFmtEditText;

bool IsValidChar(std::string_view Pattern, char32_t Ch) {
    if (IsPairFormat(Pattern))
        return Ch >= U'-' && Ch <= U'9'; // "-", ".", "/" and the digits
    if (IsIntegerFormat(Pattern))
        return IsDigit(Ch) || Ch == U'-';
    if (IsFloatFormat(Pattern))
        return IsDigit(Ch) || Ch == U'-' || Ch == U'.' ||
               (IsGeneralFormat(Pattern) && (Ch == U'e' || Ch == U'E'));
    return true;
}

TKeyPressAction KeyPressAction(char32_t Key, bool Formatted, bool ReadOnly) {
    if (Key == 0)
        return TKeyPressAction::Ignore;
    if (Key == chCopy || Key == chPaste || Key == chCut)
        return TKeyPressAction::Standard;
    if (Key == chEscape)
        return TKeyPressAction::Reset; // also in a read-only edit
    if (!Formatted || ReadOnly)
        return TKeyPressAction::Swallow;
    if (Key == chBackspace)
        return TKeyPressAction::MarkModified;
    if (Key == chEnter)
        return TKeyPressAction::Commit;
    return TKeyPressAction::Type;
}

bool CheckRange(double& X, long double Lo, long double Hi) {
    if (std::fabs(Lo - Hi) < NoRange)
        return true;
    const long double V = X;
    if (V < Lo) {
        if (Lo != 0 && std::fabs((Lo - V) / Lo) <= Margin)
            return true;
        X = static_cast<double>(Lo);
        return false;
    }
    if (V > Hi) {
        if (Hi != 0 && std::fabs((V - Hi) / Hi) <= Margin)
            return true;
        X = static_cast<double>(Hi);
        return false;
    }
    return true;
}

std::optional<TTextChange> BackspaceChange(std::u16string_view Text, int SelStart) {
    if (SelStart <= 0 || static_cast<std::size_t>(SelStart) > Text.size())
        return std::nullopt;
    const auto Start = static_cast<std::size_t>(SelStart);
    std::size_t From = Start - 1;
    auto IsHigh = [](char16_t C) { return C >= 0xD800 && C <= 0xDBFF; };
    auto IsLow = [](char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; };
    if (From > 0 && IsLow(Text[From]) && IsHigh(Text[From - 1]))
        --From; // one whole character
    std::u16string New(Text.substr(0, From));
    New += Text.substr(Start);
    return TTextChange{std::move(New), static_cast<int>(From)};
}

std::optional<TTextChange> SelectionDeleteBeforeTyping(std::u16string_view Text, int SelStart,
                                                       int SelLength) {
    if (SelLength <= 1 || SelStart < 0 || static_cast<std::size_t>(SelStart) > Text.size())
        return std::nullopt;
    const auto Start = static_cast<std::size_t>(SelStart);
    const auto Length = std::min(static_cast<std::size_t>(SelLength), Text.size() - Start);
    std::u16string New(Text.substr(0, Start));
    New += Text.substr(Start + Length);
    return TTextChange{std::move(New), SelStart};
}

int CursorPosition(int P, int Length) {
    if (P < 0)
        return 0;
    return P > Length ? Length : P;
}

} // namespace TxFmtEditRules
