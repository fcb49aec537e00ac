#include "platform/text/Utf8.h"

namespace larkmead::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

char32_t ValidOrReplacement(char32_t c) {
    return c > kLastCodePoint || (c >= kFirstHighSurrogate && c <= kLastSurrogate) ? kReplacement : c;
}

/// Takes one character, or one broken sequence, off the front.
char32_t TakeUtf8(std::string_view& bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return kReplacement;

    const int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        if (bytes.empty() || (bytes.front() & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (bytes.front() & 0x3F);
        bytes.remove_prefix(1);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstSupplementary};
    return c < kSmallest[trailing] ? kReplacement : ValidOrReplacement(c);
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, 0);
    for (size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = bigEndian ? first << 8 | second : second << 8 | first;
    }
    return FromUtf16(units);
}

} // namespace

std::wstring ToWide(std::string_view utf8) {
    std::wstring text;
    text.reserve(utf8.size());
    while (!utf8.empty())
        text += static_cast<wchar_t>(TakeUtf8(utf8));
    return text;
}

std::string ToUtf8(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text) {
        const char32_t c = ValidOrReplacement(character);
        const int trailing = c < 0x80 ? 0 : c < 0x800 ? 1 : c < kFirstSupplementary ? 2 : 3;
        constexpr char32_t kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
        bytes += static_cast<char>(kLeadMarks[trailing] | c >> 6 * trailing);
        for (int i = trailing - 1; i >= 0; --i)
            bytes += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return bytes;
}

std::wstring FromUtf16(std::u16string_view units) {
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        const char32_t next = i + 1 < units.size() ? units[i + 1] : 0;
        if (c >= kFirstHighSurrogate && c < kFirstLowSurrogate && next >= kFirstLowSurrogate &&
            next <= kLastSurrogate) {
            c = kFirstSupplementary + ((c - kFirstHighSurrogate) << 10) + (next - kFirstLowSurrogate);
            ++i;
        }
        text += static_cast<wchar_t>(ValidOrReplacement(c));
    }
    return text;
}

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t character : text) {
        const char32_t c = ValidOrReplacement(character);
        if (c < kFirstSupplementary) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(kFirstHighSurrogate + ((c - kFirstSupplementary) >> 10));
            units += static_cast<char16_t>(kFirstLowSurrogate + (c & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf16LittleEndian(std::wstring_view text) {
    std::string bytes;
    for (const char16_t unit : ToUtf16(text))
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

std::wstring DecodeTextFile(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return ToWide(bytes.substr(3));

    std::wstring text;
    text.reserve(bytes.size());
    for (const unsigned char byte : bytes)
        text += static_cast<wchar_t>(byte);
    return text;
}

} // namespace larkmead::text
