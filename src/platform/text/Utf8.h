#pragma once

#include <string>
#include <string_view>

// Conversions between wide texts (one code point per wchar_t) and the encodings of files and the operating
// system. None of them fails: whatever is not a valid character becomes U+FFFD.
namespace larkmead::text {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view text);

std::wstring FromUtf16(std::u16string_view units);
std::u16string ToUtf16(std::wstring_view text);
/// The bytes for a file; no byte-order mark is added.
std::string ToUtf16LittleEndian(std::wstring_view text);

/// The text of a file, without its byte-order mark. The mark decides the encoding (UTF-16 in either byte
/// order, or UTF-8); a file without one is Latin-1.
std::wstring DecodeTextFile(std::string_view bytes);

} // namespace larkmead::text
