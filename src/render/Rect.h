#pragma once

#include <algorithm>

namespace larkmead {

template <typename T>
struct BasicPoint {
    T x = 0;
    T y = 0;

    bool operator==(const BasicPoint&) const = default;
};

using Point = BasicPoint<int>;
using FPoint = BasicPoint<double>;

/// A rectangle that holds its left and top edges but not its right and bottom ones.
template <typename T>
struct BasicRect {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    constexpr BasicRect() = default;
    constexpr BasicRect(T left, T top, T w, T h) : x(left), y(top), width(w), height(h) {}

    /// Converts between `Rect` and `FRect`; fractions are cut off.
    template <typename U>
    constexpr explicit BasicRect(const BasicRect<U>& other)
        : x(T(other.x)), y(T(other.y)), width(T(other.width)), height(T(other.height)) {}

    bool operator==(const BasicRect&) const = default;

    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    constexpr bool Contains(T px, T py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }

    constexpr bool Intersects(const BasicRect& other) const {
        return x < other.Right() && y < other.Bottom() && other.x < Right() && other.y < Bottom();
    }

    /// All zeros for rectangles that lie apart; ones that only touch give their common edge.
    constexpr BasicRect Intersection(const BasicRect& other) const {
        const T left = std::max(x, other.x);
        const T top = std::max(y, other.y);
        const auto w = std::min(Right(), other.Right()) - left;
        const auto h = std::min(Bottom(), other.Bottom()) - top;
        if (w < 0 || h < 0)
            return {};
        return {left, top, T(w), T(h)};
    }

private:
    // Summed in 64 bits: positions and sizes from data files can be anything.
    constexpr auto Right() const { return x + (width + 0LL); }
    constexpr auto Bottom() const { return y + (height + 0LL); }
};

using Rect = BasicRect<int>;
using FRect = BasicRect<double>;

} // namespace larkmead
