#pragma once

#include "Geometry.h"

#include <functional>
#include <string>

namespace larkmead::artgen {

/// A colour whose channels, from 0 to 1, are already multiplied by its alpha.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    Rgba operator+(Rgba other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    Rgba operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }

    Rgba Mixed(Rgba other, float share) const { return *this * (1 - share) + other * share; }
    Rgba Over(Rgba below) const { return *this + below * (1 - a); }
    /// Towards white (up to 1) or, when negative, towards black.
    Rgba Lightened(float amount) const;
};

/// The colour at a point of a figure that has the given bounds.
using Paint = std::function<Rgba(Vec point, const Box& bounds)>;

/// Reads a colour such as "#e84", "#ee8844-20" or "#000@30".
Rgba ParseColor(const std::string& text);

/// Reads a colour, or a gradient or pattern such as "down(#fff,#ccc)" or "wood(#c84)".
Paint ParsePaint(const std::string& text);

} // namespace larkmead::artgen
