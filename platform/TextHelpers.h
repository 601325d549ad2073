#pragma once
// Small text encoding helpers shared by the readers of binary and foreign
// text data (version data, registry files, the units catalog's names).
#include <cstddef>
#include <cstdint>
#include <string>

namespace TextCodec {

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& Out, char32_t Code);

// UTF-16LE text of Units code units at P, up to the first NUL; surrogate
// pairs are joined, lone surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* P, std::size_t Units);

} // namespace TextCodec
