#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small text helpers. None of them depends on the locale; letter case means the letters A to Z.
namespace larkmead::text {

std::string ToUpper(std::string_view text);
std::wstring ToUpper(std::wstring_view text);
std::string ToLower(std::string_view text);
std::wstring ToLower(std::wstring_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// The text without the blanks, tabs and line ends at both ends.
std::string Trim(std::string_view text);
std::wstring Trim(std::wstring_view text);

/// The whole text as a number with an optional sign, decimal or hexadecimal after "0x". Nothing when it is
/// anything else or does not fit.
std::optional<int> ToInt(std::string_view text);

/// The whole text as a finite decimal number with an optional sign, fraction and exponent.
std::optional<double> ToDouble(std::string_view text);

} // namespace larkmead::text
