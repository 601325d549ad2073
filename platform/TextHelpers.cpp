#include "platform/TextCodec.h"

namespace TextCodec {

void AppendUtf8(std::string& Out, char32_t Code) {
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | Code >> 6);
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | Code >> 12);
        Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | Code >> 18);
        Out += static_cast<char>(0x80 | (Code >> 12 & 0x3F));
        Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

std::string Utf16LeToUtf8(const std::uint8_t* P, std::size_t Units) {
    auto Load = [P](std::size_t I) {
        return static_cast<char32_t>(P[2 * I] | static_cast<unsigned>(P[2 * I + 1]) << 8);
    };
    std::string Out;
    for (std::size_t I = 0; I < Units; ++I) {
        char32_t Code = Load(I);
        if (Code == 0)
            break;
        if (Code >= 0xD800 && Code <= 0xDBFF && I + 1 < Units) {
            const char32_t Low = Load(I + 1);
            if (Low >= 0xDC00 && Low <= 0xDFFF) {
                Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
                ++I;
            }
        }
        if (Code >= 0xD800 && Code <= 0xDFFF)
            Code = 0xFFFD;
        AppendUtf8(Out, Code);
    }
    return Out;
}

} // namespace TextCodec
