#pragma once
// Number text of the formatted numeric edit: what kind of value a format
// pattern expects, how a typed text is cleaned into a number text, how a pair
// "a/b" is split, how many decimals a pattern asks for, and which text shows a
// number under a format type. Pure functions on single-byte texts; they rely
// on the process's fixed number format ("." decimal separator, no grouping).
#include "fmtedit/TxFields.h"

#include <string>
#include <string_view>

namespace TxFmtEditText {

// The process's pattern language and text-to-number conversion, as the edit
// uses them: a text through a string pattern, one or two numbers through a
// number pattern, and a (cleaned) text read as a number. Each raises
// EConvertError when the pattern does not fit or the text is no number.
std::string FormatText(std::string_view Pattern, std::string_view Text);
std::string FormatNumber(std::string_view Pattern, long double Value);
std::string FormatPair(std::string_view Pattern, long double First, long double Second);
double TextToNumber(std::string_view Text);

// The greatest number of decimals a significant-digit pattern may ask for.
inline constexpr int MaxSigDecimals = 12;

// Pattern kinds, decided by single letters anywhere in the pattern (literal
// text included), case-sensitive. A pattern may be of several kinds.
bool IsStringFormat(std::string_view Pattern);  // "s" or "S"
bool IsIntegerFormat(std::string_view Pattern); // "d" or "D"
bool IsGeneralFormat(std::string_view Pattern); // "g" or "G"
bool IsFloatFormat(std::string_view Pattern);   // "f" or "F", or a general pattern
bool IsPairFormat(std::string_view Pattern);    // "/"

// The text without any space character (tabs and the like stay).
std::string RemoveBlanks(std::string_view Text);

// Turns what a user typed into a text the number conversion accepts: blanks
// out, "e" as "E", one "E", one ".", minus signs only in front and directly
// after the "E", an exponent beyond 300 cut to its first two characters, and
// each side of a "/" cleaned on its own. Raises EConvertError for an exponent
// that is not an integer ("1E-").
std::string CleanNumberText(std::string_view Text);

// Without a "/": First receives the number of the whole text, Second is left
// alone and the result is false. With one: First receives the number before
// the first "/", Second the number after it, and the result is true. Raises
// EConvertError when a part does not convert (First may already be written).
bool SplitPair(std::string_view Text, double& First, double& Second);

// The digit that follows the first "." of the pattern (the pattern's first
// character when it has none); 0 when that is no digit. "%0.12f" gives 1.
int FormatDecimals(std::string_view Pattern);

// The number of decimals that show Value with about SigDigs significant
// digits, at most MaxDecimals: below 10 three decimals plus the zeros that
// follow the point, otherwise SigDigs less the characters before the point.
int DecimalsForSigDigits(int SigDigs, int MaxDecimals, double Value);

// "%0.Nf" with N = DecimalsForSigDigits(SigDigs, MaxDecimals, Value).
std::string SigDigitsFormat(int SigDigs, int MaxDecimals, double Value);

// The text that shows Value: an integer pattern shows the nearest integer
// (halves to even); otherwise ft_Auto uses SigDigitsFormat, ft_Fixed and
// ft_Manual the pattern, and ft_AutoOverride ft_Auto's text below the
// threshold 10^(2 - Decimals) and the pattern from it on. Raises
// EConvertError when the pattern does not fit the value, EInvalidOp when an
// integer pattern gets a value beyond 64 bits.
std::string FormatForDisplay(double Value, std::string_view Pattern,
                             TxFields::TFormatType FormatType, int SigDigs, int Decimals);

} // namespace TxFmtEditText
