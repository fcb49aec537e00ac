#pragma once

namespace larkmead {

/// How drawn pixels combine with the destination. Data files and scripts name the modes by number.
enum DrawMode : int {
    kDrawModeUnknown = -1,
    kDrawModeNormal = 0, ///< Premultiplied alpha.
    kDrawModeAdditive = 1,
    kDrawModeAlphaBlend = 2, ///< For colours that are not premultiplied.
    kDrawModeCopy = 3,       ///< Blending off.
};

/// Travels with every draw and separates batches, but leaves the pixels as they are.
struct ColorAdjust {
    float hue = 0.0f;
    float saturation = 1.0f;
    float luminance = 1.0f;

    bool operator==(const ColorAdjust&) const = default;
    void Assign(const ColorAdjust& other) { *this = other; }
    bool Equals(const ColorAdjust& other) const { return *this == other; }
    bool DiffersFrom(const ColorAdjust& other) const { return *this != other; }
};

struct DrawModeState {
    ColorAdjust adjust;
    int mode = kDrawModeUnknown;
    bool linearFilter = false;

    bool operator==(const DrawModeState&) const = default;
    bool Equals(const DrawModeState& other) const { return *this == other; }
};

} // namespace larkmead
