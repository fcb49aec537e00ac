/*
 * Checks a pointer's angle from its screen offset, where y grows downward: up is positive, and
 * straight left gives minus pi, not pi.
 */
#include "cooking/PotPointerAngle.h"

#include <gtest/gtest.h>

#include <numbers>

namespace larkmead {
namespace {

TEST(PotPointerAngleTest, UpwardOnTheScreenIsCounterClockwise) {
    constexpr double pi = std::numbers::pi;
    for (const auto& [x, y, angle] :
         {std::tuple{10, 0, 0.0}, {10, -10, pi / 4}, {0, -10, pi / 2}, {10, 10, -pi / 4}, {-10, 0, -pi}})
        EXPECT_DOUBLE_EQ(PotPointerAngle(x, y), angle) << x << ", " << y;
}

} // namespace
} // namespace larkmead
