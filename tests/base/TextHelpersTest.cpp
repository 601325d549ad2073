// The shared text helpers: ASCII case folding and comparison of names, and
// the UTF-8 / UTF-16 conversions of outside data.
#include "base/TextHelpers.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

using namespace TextHelpers;

namespace {

using TestSupport::PrintTo;

struct TCompareCase {
    const char* Name;
    const char* A;
    const char* B;
    bool Same;
    bool Less;
};
class NameComparison : public ::testing::TestWithParam<TCompareCase> {};

TEST_P(NameComparison, IgnoresTheCaseOfAsciiLetters) {
    const TCompareCase& C = GetParam();
    EXPECT_EQ(SameText(C.A, C.B), C.Same);
    EXPECT_EQ(LessText(C.A, C.B), C.Less);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameComparison,
    ::testing::Values(TCompareCase{"EqualIgnoringCase", "Software\\Velkaro", "SOFTWARE\\velkaro",
                                   true, false},
                      TCompareCase{"PrefixIsLess", "Dens", "density", false, true},
                      TCompareCase{"LongerIsNotLess", "density", "Dens", false, false},
                      TCompareCase{"OrderOfUpperCased", "apple", "Banana", false, true},
                      // Folded to upper case, "_" (0x5F) sorts after the letters.
                      TCompareCase{"UnderscoreAfterLetters", "a_", "AZ", false, false},
                      // Bytes beyond ASCII are compared as they are: "É" is not "é".
                      TCompareCase{"NonAsciiNotFolded", "\xC3\x89", "\xC3\xA9", false, true},
                      TCompareCase{"EmptyTexts", "", "", true, false}),
    TestSupport::RowName());

TEST(CaseFolding, UpperCaseTouchesAsciiLettersOnly) {
    EXPECT_EQ(UpperCase("/opt/velkaro/zorvel-1.0/\xC3\xA9"), "/OPT/VELKARO/ZORVEL-1.0/\xC3\xA9");
    EXPECT_EQ(UpperChar(u'q'), u'Q');
    EXPECT_EQ(UpperChar(u'\u00e9'), u'\u00e9');
}

TEST(CaseFolding, NoCaseMapFindsEveryCasing) {
    std::map<std::string, int, TNoCaseLess> Ids{{"TX_MESSAGE_POOL", 1}};
    EXPECT_EQ(Ids.count("tx_message_pool"), 1u);
    EXPECT_FALSE(Ids.emplace("Tx_Message_Pool", 2).second);
}

struct TUtf16Case {
    const char* Name;
    std::u16string Utf16;
    std::string Utf8;
};
class Utf16Conversion : public ::testing::TestWithParam<TUtf16Case> {};

TEST_P(Utf16Conversion, BothWays) {
    const TUtf16Case& C = GetParam();
    std::string Bytes;
    for (char16_t U : C.Utf16) {
        Bytes += static_cast<char>(U & 0xFF);
        Bytes += static_cast<char>(U >> 8);
    }
    EXPECT_EQ(Utf16LeToUtf8(reinterpret_cast<const std::uint8_t*>(Bytes.data()), C.Utf16.size()),
              C.Utf8);
    EXPECT_EQ(Utf8ToUtf16(C.Utf8), C.Utf16);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Conversion,
                         ::testing::Values(TUtf16Case{"Ascii", u"ProductName", "ProductName"},
                                           TUtf16Case{"Latin", u"kg/m\u00b3", "kg/m\xC2\xB3"},
                                           TUtf16Case{"ThreeBytes", u"\u2013", "\xE2\x80\x93"},
                                           TUtf16Case{"SurrogatePair", u"\U0001F4A7",
                                                      "\xF0\x9F\x92\xA7"},
                                           TUtf16Case{"Empty", u"", ""}),
                         TestSupport::RowName());

TEST(Utf16Conversion, MalformedInputBecomesReplacementCharacters) {
    const std::uint8_t LoneHigh[] = {0x00, 0xD8, 0x41, 0x00};
    EXPECT_EQ(Utf16LeToUtf8(LoneHigh, 2), "\xEF\xBF\xBD"
                                          "A");
    const std::uint8_t StopsAtNul[] = {0x41, 0x00, 0x00, 0x00, 0x42, 0x00};
    EXPECT_EQ(Utf16LeToUtf8(StopsAtNul, 3), "A");
    EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");             // cut short
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");     // an encoded surrogate
    EXPECT_EQ(Utf8ToUtf16("\xF4\x90\x80\x80"), u"\uFFFD"); // beyond U+10FFFF
    EXPECT_EQ(Utf8ToUtf16("\xFF"
                          "A"),
              u"\uFFFD"
              u"A");
}

} // namespace

namespace {

TEST(Trimming, SpacesAreSpaceAndTabBlanksEveryControlCharacter) {
    EXPECT_EQ(TextHelpers::TrimSpaces(" \t 2.5\t "), "2.5");
    EXPECT_EQ(TextHelpers::TrimSpaces("\r2.5\n"), "\r2.5\n");
    EXPECT_EQ(TextHelpers::TrimBlanks("\r\n\x7F 2.5 \x01"), "2.5");
    EXPECT_EQ(TextHelpers::TrimBlanks(" \xC3\xA9 "), "\xC3\xA9") << "UTF-8 bytes are no blanks";
    EXPECT_EQ(TextHelpers::TrimSpaces("   "), "");
    EXPECT_EQ(TextHelpers::TrimBlanks(""), "");
}

} // namespace
