#pragma once

#include <cstdint>

namespace larkmead {

/// Channels run from 0 to 255 and are not premultiplied.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}

    /// From 0xAARRGGBB. A value without alpha bits is opaque.
    constexpr explicit Color(uint32_t packed)
        : red(packed >> 16 & 0xFF), green(packed >> 8 & 0xFF), blue(packed & 0xFF),
          alpha(packed >> 24 == 0 ? 255 : packed >> 24) {}

    /// The red, green and blue of another colour with a new alpha.
    constexpr Color(const Color& other, int a) : Color(other.red, other.green, other.blue, a) {}

    bool operator==(const Color&) const = default;
    bool Equals(const Color& other) const { return *this == other; }
    bool DiffersFrom(const Color& other) const { return *this != other; }

    /// 0xAARRGGBB premultiplied by alpha, as vertices carry it. Channels out of range are clamped.
    uint32_t ToDeviceColor() const;
};

inline constexpr Color kWhite(255, 255, 255);
inline constexpr Color kBlack(0, 0, 0);

/// Channel by channel, alpha included.
Color MultiplyColors(const Color& a, const Color& b);

} // namespace larkmead
