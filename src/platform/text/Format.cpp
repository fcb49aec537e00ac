/*
 * Fills a printf-like pattern from a list of typed arguments. FormatList copies plain text and has
 * TakeDirective read each directive off the front of the pattern; FormatOne then picks a layout by
 * the type of the argument as well as by the conversion letter, so a mismatch between them still
 * gives readable text. Numbers come together in LayOutNumber, which keeps sign or prefix apart
 * from the digits until the zeros are in. A directive that is unknown or has no argument left
 * stays in the result as written.
 */
#include "platform/text/Format.h"

#include "platform/os/Numeric.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace larkmead::text {

namespace {

using Integer = FormatArgument::Integer;

/// Caps widths and precisions, so that a pattern cannot ask for gigabytes.
constexpr int kMaxField = 1024;
// The largest double has 309 digits before the point; with the point itself that makes 310.
constexpr int kMaxWholeDigits = 310;
constexpr int kDefaultPrecision = 6;

struct Directive {
    std::wstring_view flags;
    int width = 0;
    std::optional<int> precision;
    wchar_t conversion = 0;

    bool Has(wchar_t flag) const { return flags.find(flag) != flags.npos; }
    bool IsOneOf(std::wstring_view conversions) const {
        return conversions.find(conversion) != conversions.npos;
    }
};

std::wstring_view TakeAllOf(std::wstring_view& text, std::wstring_view characters) {
    // If all the rest matches, the position is npos and substr takes everything. The result points
    // into the pattern's own text and copies nothing.
    const std::wstring_view taken = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

int TakeCount(std::wstring_view& text) {
    int count = 0;
    for (const wchar_t digit : TakeAllOf(text, L"0123456789"))
        count = std::min(count * 10 + (digit - L'0'), kMaxField);
    return count;
}

/// Takes what follows a percent sign off the pattern.
Directive TakeDirective(std::wstring_view& pattern) {
    Directive directive;
    // A leading zero is taken as a flag before the width is read: "%08d" has the flag 0 and the
    // width 8.
    directive.flags = TakeAllOf(pattern, L"-+ 0#");
    directive.width = TakeCount(pattern);
    if (pattern.starts_with(L'.')) {
        pattern.remove_prefix(1);
        directive.precision = TakeCount(pattern);
    }
    if (pattern.starts_with(L"I64") || pattern.starts_with(L"I32"))
        pattern.remove_prefix(3);
    TakeAllOf(pattern, L"hlLwzI");
    // A percent sign is left for the next directive: in "%5%d" the "%5" has no conversion and is
    // copied, and "%d" is still filled.
    if (!pattern.empty() && pattern.front() != L'%') {
        directive.conversion = pattern.front();
        pattern.remove_prefix(1);
    }
    return directive;
}

std::wstring PadWithBlanks(std::wstring text, const Directive& directive) {
    // Text wider than the field is never cut, and the test also keeps the unsigned subtraction
    // from wrapping.
    if (std::ssize(text) < directive.width)
        text.insert(directive.Has(L'-') ? text.size() : 0, directive.width - text.size(), L' ');
    return text;
}

std::wstring LayOutNumber(std::string prefix, const std::string& digits, bool mayPadWithZeros,
                          const Directive& directive) {
    // Zeros go between prefix and digits: -42 with "%05d" is "-" and "42", needs two zeros and
    // gives "-0042". The minus flag cancels them.
    if (mayPadWithZeros && directive.Has(L'0') && !directive.Has(L'-'))
        prefix.append(std::max<ptrdiff_t>(directive.width - std::ssize(prefix) - std::ssize(digits), 0), '0');
    const std::string number = prefix + digits;
    return PadWithBlanks(ToWide(directive.IsOneOf(L"XEG") ? ToUpper(number) : number), directive);
}

std::string SignOf(bool negative, const Directive& directive) {
    return negative ? "-" : directive.Has(L'+') ? "+" : directive.Has(L' ') ? " " : "";
}

std::wstring FormatInteger(Integer number, const Directive& directive) {
    const int base = directive.IsOneOf(L"xX") ? 16 : directive.IsOneOf(L"o") ? 8 : 10;
    uint64_t magnitude = number.asUnsigned;
    std::string prefix;
    if (!directive.IsOneOf(L"uoxX")) {
        const bool negative = number.asSigned < 0;
        // Negates in unsigned arithmetic, since the lowest 64-bit number has no positive
        // counterpart in the signed type.
        magnitude = negative ? 0 - static_cast<uint64_t>(number.asSigned) : number.asSigned;
        prefix = SignOf(negative, directive);
    } else if (directive.Has(L'#') && magnitude != 0 && base != 10) {
        prefix = base == 16 ? "0x" : "0";
    }

    // Octal is the longest case, with 22 digits for 64 bits.
    char buffer[24];
    std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, base).ptr);
    // A missing precision compares as less than any number, so it is read only when there is one.
    // With 7, "%.3d" gives "007".
    if (directive.precision > std::ssize(digits))
        digits.insert(0, *directive.precision - digits.size(), '0');
    // A precision turns the 0 flag off: 7 with "%05.3d" gives two blanks and "007".
    return LayOutNumber(prefix, digits, !directive.precision, directive);
}

std::wstring FormatReal(double number, const Directive& directive) {
    const std::chars_format notation = directive.IsOneOf(L"f")    ? std::chars_format::fixed
                                       : directive.IsOneOf(L"eE") ? std::chars_format::scientific
                                                                  : std::chars_format::general;
    // Has room for the whole digits, the point and the largest precision that TakeCount allows.
    char buffer[kMaxWholeDigits + kMaxField + 1];
    // Writes without the sign, so that LayOutNumber can put zeros after it. The sign comes from
    // signbit, which keeps the minus of a negative zero.
    const auto written = std::to_chars(buffer, std::end(buffer), std::fabs(number), notation,
                                       directive.precision.value_or(kDefaultPrecision));
    return LayOutNumber(SignOf(std::signbit(number), directive), std::string(buffer, written.ptr),
                        std::isfinite(number), directive);
}

std::wstring FormatOne(const FormatArgument& argument, const Directive& directive) {
    if (const auto* text = std::get_if<std::wstring>(&argument.value)) {
        // Text goes in whatever the conversion letter; the precision shortens it only under s or
        // S.
        const bool shortened = directive.precision && directive.IsOneOf(L"sS");
        return PadWithBlanks(shortened ? text->substr(0, *directive.precision) : *text, directive);
    }
    if (const auto* real = std::get_if<double>(&argument.value)) {
        // With %s a real is written as by %g; under the integer conversions and %c it goes through
        // TruncateToInt first.
        return directive.IsOneOf(L"feEgGsS") ? FormatReal(*real, directive)
                                             : FormatOne(TruncateToInt(*real), directive);
    }
    const Integer integer = std::get<Integer>(argument.value);
    if (directive.IsOneOf(L"feEgG"))
        return FormatReal(static_cast<double>(integer.asSigned), directive);
    if (directive.IsOneOf(L"c"))
        return PadWithBlanks(std::wstring(1, static_cast<wchar_t>(integer.asSigned)), directive);
    return FormatInteger(integer, directive);
}

} // namespace

std::wstring FormatList(std::wstring_view pattern, std::span<const FormatArgument> arguments) {
    std::wstring result;
    for (size_t percent; (percent = pattern.find(L'%')) != pattern.npos;) {
        result += pattern.substr(0, percent);
        // Remembers where the directive starts, because TakeDirective shortens the pattern as it
        // reads.
        const std::wstring_view written = pattern.substr(percent);
        pattern.remove_prefix(percent + 1);
        if (pattern.starts_with(L'%')) {
            result += L'%';
            pattern.remove_prefix(1);
            continue;
        }

        const Directive directive = TakeDirective(pattern);
        if (arguments.empty() || !directive.IsOneOf(L"diuoxXcfeEgGsS")) {
            // The difference in length is what was read: for "%q!" it is 3 - 1, so "%q" is copied.
            // No argument is used up.
            result += written.substr(0, written.size() - pattern.size());
        } else {
            // Goes straight to the result, so percent signs within an argument are not read as
            // directives.
            result += FormatOne(arguments.front(), directive);
            arguments = arguments.subspan(1);
        }
    }
    return result.append(pattern);
}

} // namespace larkmead::text
