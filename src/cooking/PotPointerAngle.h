#pragma once

#include <cmath>

namespace larkmead {

/// The angle in radians of a point given in a tilting pot's own coordinates, about its top-left corner:
/// counter-clockwise on the screen is positive.
inline double PotPointerAngle(int x, int y) {
    return -std::atan2(double(y), double(x));
}

} // namespace larkmead
