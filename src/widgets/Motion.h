#pragma once

#include "platform/os/Numeric.h"

#include <algorithm>
#include <cmath>

// What the moving widgets and their callers share.
namespace larkmead {

/// Given for a coordinate, an edge or a layer, keeps its present value. Exact as a float and a double too.
inline constexpr int kKeep = 1 << 28;

/// Given for a speed, lets the widget choose one. A speed of 0 means "at once".
inline constexpr double kAutoSpeed = -1;

/// Far outside any screen, yet small enough for sums of positions and sizes to fit an int.
inline constexpr int kMaxCoordinate = 1 << 22;

/// The whole-pixel position of an exact one, whatever a script has made of it.
constexpr int ToCoordinate(double value) {
    return std::clamp(TruncateToInt(value), -kMaxCoordinate, kMaxCoordinate);
}

constexpr double UnlessKept(double value, double present) {
    return value == kKeep ? present : value;
}

/// Pixels per update: longer ways go faster, but still take longer.
inline double AutoGlideSpeed(double distance) {
    return std::log(distance) * 1.8 - 0.1;
}

} // namespace larkmead
