/*
 * Checks the conversions between UTF-8, UTF-16 and wide text, the printf-like Format, and the
 * small string helpers. Many inputs are malformed on purpose: conversions must put in a
 * replacement character, Format must leave what it can't use as it stands, and the number parsers
 * must return nothing.
 */
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace larkmead::text {
namespace {

TEST(TextEncoding, RoundTripsEveryLength) {
    // The characters take 1, 2, 3 and 4 bytes in UTF-8, and the last one needs a surrogate pair in
    // UTF-16.
    const std::wstring text = L"a\u00E9\u20AC\U0001F373";
    EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xB3");
    EXPECT_EQ(ToWide(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf16(text), u"a\u00E9\u20AC\U0001F373");
    EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
}

// One replacement stands for a whole broken sequence, however many bytes it has. A cut sequence
// must not swallow the ">" behind it.
TEST(TextEncoding, ReplacesWhatIsNoCharacterAndKeepsTheRest) {
    // A stray continuation, a cut sequence, an overlong "/", a surrogate, and one past the last code point.
    for (const std::string broken : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(ToWide("<" + broken + ">"), L"<\uFFFD>");
    EXPECT_EQ(FromUtf16(std::u16string{0xD800, u'x', 0xDC00}), L"\uFFFDx\uFFFD");
    // A wide value of -1 lies outside Unicode and becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(ToUtf8(std::wstring(1, -1)), "\xEF\xBF\xBD");
}

TEST(TextFormat, AgreesWithPrintfOnNumbers) {
    // Large enough for 1e300 with %f: 301 digits, the point and 6 decimals.
    char expected[400];
    for (const char* pattern :
         {"%d", "%5d", "%-5d|", "%05d", "%+d", "% i", "%06.3d", "%u", "%#x", "%08X", "%o"}) {
        // INT_MIN has no positive counterpart in an int, so formatting it by negation would
        // overflow.
        for (const int number : {0, 42, -7, INT_MIN}) {
            std::snprintf(expected, sizeof expected, pattern, number);
            EXPECT_EQ(Format(pattern, number), expected) << pattern;
        }
    }
    for (const char* pattern : {"%f", "%.0f", "%08.2f", "%-9.1f|", "%+e", "%g", "%.3G"}) {
        for (const double number : {0.0, 2.5, -0.000012345, 1e300}) {
            std::snprintf(expected, sizeof expected, pattern, number);
            EXPECT_EQ(Format(pattern, number), expected) << pattern;
        }
    }
}

// Both pattern widths accept either kind of text. %4.2s cuts "abc" to "ab" and then pads it to 4,
// and 2^40 shows that a 64-bit number isn't shortened.
TEST(TextFormat, TakesWideAndNarrowTextsAndIgnoresSizePrefixes) {
    EXPECT_EQ(
        Format(L"%s %hs %ls %4.2s|%-3s|", L"cr\u00E8me", "br\xC3\xBBl", std::wstring(L"e"), "abc", L"x"),
        L"cr\u00E8me br\u00FBl e   ab|x  |");
    EXPECT_EQ(Format(L"%4lu %I64d %c 100%%", 7ul, int64_t{1} << 40, L'\u00E9'),
              L"   7 1099511627776 \u00E9 100%");
}

TEST(TextFormat, SurvivesAnyPatternFromData) {
    // Every pattern gets the single argument 12. Specifiers without an argument of their own, and
    // unsupported ones such as %n, %* and %2$d, stay in the text as written.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"%s", L"12"},   {L"%.1f", L"12.0"}, {L"%d %d %s", L"12 %d %s"}, {L"%n%d", L"%n12"},
        {L"%*d", L"%*d"}, {L"%2$d", L"%2$d"}, {L"%d%", L"12%"},           {L"5% %d", L"5% 12"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(Format(pattern, 12), expected);
    // The argument's type wins over the pattern: text stays text, 2.9 is cut to 2, and 1e300 is
    // held at the largest int.
    EXPECT_EQ(Format(L"%d %d %d", L"text", 2.9, 1e300), L"text 2 2147483647");
    // 1e308 has 309 digits before the point, so width and precision must be capped to stay below
    // 2000.
    EXPECT_LT(Format(L"%99999999999.99999999999f", 1e308).size(), 2000u);
}

TEST(TextStrings, ChangesOnlyTheLettersAndTheEnds) {
    // The signs next to the letters in ASCII and the bytes of é must stay as they are.
    EXPECT_EQ(ToUpper("az`{_\xC3\xA9"), "AZ`{_\xC3\xA9");
    EXPECT_EQ(ToLower(L"AZ@["), L"az@[");
    EXPECT_TRUE(EqualsIgnoreCase("Main.PAK", "main.pak"));
    EXPECT_FALSE(EqualsIgnoreCase("main", "main.pak"));
    EXPECT_EQ(Trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(Trim(L"  "), L"");
}

TEST(TextStrings, ParsesWholeNumbersOnly) {
    EXPECT_EQ(ToInt("-2147483648"), INT_MIN);
    EXPECT_EQ(ToInt("+0x1f"), 31);
    EXPECT_EQ(ToDouble("-2.5e1"), -25.0);
    // The last one is INT_MAX + 1. Spaces, fractions and a second sign are refused as well, so the
    // whole text must be a number.
    for (const char* text : {"", "-", "--1", "0x-1", "1.5", "12a", " 1", "2147483648"})
        EXPECT_EQ(ToInt(text), std::nullopt) << text;
    // The C library's strtod would take nan and inf, but here only finite numbers count.
    for (const char* text : {"", "1,5", "+-1", "nan", "inf", "1e999"})
        EXPECT_EQ(ToDouble(text), std::nullopt) << text;
}

} // namespace
} // namespace larkmead::text
