#pragma once

#include <climits>

namespace larkmead {

/// Cuts off the fraction like a cast, but is defined for every value: out-of-range numbers stop at the
/// limits of int and NaN gives 0. For numbers that come from data files.
constexpr int TruncateToInt(double value) {
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return value == value ? static_cast<int>(value) : 0;
}

} // namespace larkmead
