#pragma once
// The formatted edit's decisions, kept apart from the widget so that each can
// be checked on its own: which typed character a pattern accepts, what a key
// press does, what Backspace and typing over a selection do to the text, how
// a value is held to the edit's range, and where the caret may stand.
#include <optional>
#include <string>
#include <string_view>

namespace TxFmtEditRules {

// Character codes with a meaning of their own in a key press.
inline constexpr char32_t chCopy = 3; // Ctrl+C
inline constexpr char32_t chBackspace = 8;
inline constexpr char32_t chEnter = 13;
inline constexpr char32_t chPaste = 22; // Ctrl+V
inline constexpr char32_t chCut = 24;   // Ctrl+X
inline constexpr char32_t chEscape = 27;

// Whether a typed character may enter a text of the pattern, by the first
// matching kind: a pair pattern takes "-", ".", "/" and digits; an integer
// pattern digits and "-"; a float pattern digits, "-" and ".", and "e" and
// "E" too when it is a general pattern; any other pattern every character.
bool IsValidChar(std::string_view Pattern, char32_t Ch);

enum class TKeyPressAction {
    Ignore,       // a cancelled character: nothing happens
    Standard,     // copy, paste, cut: the standard control acts
    Reset,        // Escape: back to the text of entry
    Swallow,      // consumed without effect (read-only or unformatted edit)
    MarkModified, // Backspace: its deletion happened at key-down
    Commit,       // Enter: validate the text
    Type,         // any other character: tested, then inserted or refused
};

// What a key press with character Key does in an edit.
TKeyPressAction KeyPressAction(char32_t Key, bool Formatted, bool ReadOnly);

// A new shown text and the caret position after it.
struct TTextChange {
    std::u16string Text;
    int Caret = 0;
    bool operator==(const TTextChange&) const = default;
};

// Backspace with the selection (or the caret) starting at SelStart: the one
// character before SelStart goes, a surrogate pair as a whole, and the caret
// stands where it was; a selection itself is not deleted. Nothing changes at
// position 0 (or beyond the text).
std::optional<TTextChange> BackspaceChange(std::u16string_view Text, int SelStart);

// Before a typed character is tested: a selection of two or more characters
// is removed and the caret put at its start. A selection of one character
// stays for now (a refused character leaves it selected), and so does an
// empty one.
std::optional<TTextChange> SelectionDeleteBeforeTyping(std::u16string_view Text, int SelStart,
                                                       int SelLength);

// Holds X to the range Lo..Hi (both in the shown unit). Bounds less than
// 0.00001 apart mean no range. A value at most 0.5 % beyond a non-zero bound
// passes unchanged; any other value beyond a bound becomes that bound and the
// check fails.
bool CheckRange(double& X, long double Lo, long double Hi);

// The caret position P brought into 0 .. Length.
int CursorPosition(int P, int Length);

} // namespace TxFmtEditRules
