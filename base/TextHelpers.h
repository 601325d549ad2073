#pragma once
// The text helpers shared by the readers of outside data (registry files,
// INI files, version data), the message table and the start-up environment:
// case folding and case-insensitive comparison of names, and the UTF-8 and
// UTF-16 conversions.
//
// Case folding touches the ASCII letters only, as the names compared here
// (registry keys and values, INI sections and keys, version-data keys,
// message names, folder paths) are matched: every other byte, the bytes of
// multi-byte UTF-8 characters included, stays as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TextHelpers {

constexpr char UpperChar(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}
constexpr char16_t UpperChar(char16_t C) {
    return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - u'a' + u'A') : C;
}

// The text with its ASCII letters in upper case.
std::string UpperCase(std::string_view S);

// Equal without regard to the case of the ASCII letters.
bool SameText(std::string_view A, std::string_view B);

// A space or a tab: what a person types between the parts of a field.
constexpr bool IsSpace(char C) {
    return C == ' ' || C == '\t';
}
// A space or a control character (DEL included); bytes of multi-byte UTF-8
// characters never are.
constexpr bool IsBlank(char C) {
    const auto U = static_cast<unsigned char>(C);
    return U <= 0x20 || U == 0x7F;
}
// Text without the spaces and tabs around it (inline: the comma-separated
// stream trims every field of a million rows).
constexpr std::string_view TrimSpaces(std::string_view Text) {
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return Text;
}
// Text without the blanks (IsBlank) around it.
constexpr std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}
// Lexicographic order of the upper-cased texts.
bool LessText(std::string_view A, std::string_view B);

// The ordering of maps whose keys are names compared without regard to case;
// transparent, so that lookups take a string_view.
struct TNoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const { return LessText(A, B); }
};

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& Out, char32_t Code);

// UTF-16LE text of Units code units at P, up to the first NUL; surrogate
// pairs are joined, lone surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* P, std::size_t Units);

// UTF-16 of a UTF-8 text; a malformed sequence, an overlong code point or an
// encoded surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view Text);

} // namespace TextHelpers
