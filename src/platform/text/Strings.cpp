#include "platform/text/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace larkmead::text {

namespace {

constexpr int kLettersInAlphabet = 26;

template <typename Char>
Char MoveLetter(Char c, char fromA, char toA) {
    return c >= fromA && c < fromA + kLettersInAlphabet ? static_cast<Char>(c - fromA + toA) : c;
}

template <typename Char>
std::basic_string<Char> MoveLetters(std::basic_string_view<Char> text, char fromA, char toA) {
    std::basic_string<Char> result(text);
    for (Char& c : result)
        c = MoveLetter(c, fromA, toA);
    return result;
}

template <typename Char>
std::basic_string<Char> Trimmed(std::basic_string_view<Char> text) {
    const auto isSpace = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::basic_string<Char>(text);
}

/// Takes a leading sign off the text and gives it as 1 or -1.
int TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative ? -1 : 1;
}

template <typename Number, typename Notation>
bool ParseUnsigned(std::string_view text, Number& number, Notation notation) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, notation);
    return error == std::errc() && stop == end && !text.starts_with('-');
}

} // namespace

std::string ToUpper(std::string_view text) {
    return MoveLetters(text, 'a', 'A');
}

std::wstring ToUpper(std::wstring_view text) {
    return MoveLetters(text, 'a', 'A');
}

std::string ToLower(std::string_view text) {
    return MoveLetters(text, 'A', 'a');
}

std::wstring ToLower(std::wstring_view text) {
    return MoveLetters(text, 'A', 'a');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return MoveLetter(c, 'A', 'a'); };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string Trim(std::string_view text) {
    return Trimmed(text);
}

std::wstring Trim(std::wstring_view text) {
    return Trimmed(text);
}

std::optional<int> ToInt(std::string_view text) {
    const int sign = TakeSign(text);
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    int64_t magnitude = 0;
    if (!ParseUnsigned(text.substr(hexadecimal ? 2 : 0), magnitude, hexadecimal ? 16 : 10) ||
        !std::in_range<int>(sign * magnitude))
        return std::nullopt;
    return static_cast<int>(sign * magnitude);
}

std::optional<double> ToDouble(std::string_view text) {
    const int sign = TakeSign(text);
    double magnitude = 0;
    if (!ParseUnsigned(text, magnitude, std::chars_format::general) || !std::isfinite(magnitude))
        return std::nullopt;
    return sign * magnitude;
}

} // namespace larkmead::text
