#pragma once

#include "platform/text/Utf8.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace larkmead::text {

/// One argument of `Format`: an integer, a real number, or a wide or UTF-8 text.
struct FormatArgument {
    struct Integer {
        int64_t asSigned;
        /// Keeps the argument's own width, so "%X" of an int -1 has eight digits.
        uint64_t asUnsigned;
    };

    template <std::integral T>
    FormatArgument(T number)
        : value(Integer{static_cast<int64_t>(number),
                        static_cast<std::make_unsigned_t<decltype(+number)>>(number)}) {}
    template <typename T>
    requires std::is_enum_v<T> FormatArgument(T number)
        : FormatArgument(static_cast<std::underlying_type_t<T>>(number)) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::wstring_view text) : value(std::wstring(text)) {}
    FormatArgument(std::string_view utf8) : value(ToWide(utf8)) {}

    std::variant<Integer, double, std::wstring> value;
};

/// `Format` for a number of arguments that is only known at run time.
std::wstring FormatList(std::wstring_view pattern, std::span<const FormatArgument> arguments);

/// printf-style formatting (%d %i %u %o %x %X %c %f %e %E %g %G %s %S %%, with flags, width and precision)
/// that never depends on the locale. "%s" takes a wide or a UTF-8 text; size prefixes (h, l, I64...) are
/// accepted and ignored.
///
/// Any pattern is safe, so it may come from a data file: a number is converted to the kind the pattern asks
/// for, a text is shown as it is whatever the pattern asks for, and a directive that is unknown or has no
/// argument left stays in the result as written.
template <typename... Arguments>
std::wstring Format(std::wstring_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, std::vector<FormatArgument>{FormatArgument(arguments)...});
}

/// The same for a UTF-8 pattern and result.
template <typename... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return ToUtf8(Format(ToWide(pattern), arguments...));
}

} // namespace larkmead::text
