/*
 * Checks that two opposite corners of an orthographic box land on opposite corners of the clip
 * volume, with depth running from 0 to 1.
 */
#include "platform/d3dx/Matrix.h"

#include <gtest/gtest.h>

namespace larkmead::d3dx {
namespace {

TEST(D3dxMatrix, OrthoMapsTheBoxCornersToTheClipVolume) {
    // The box spans 64, 32 and 4, all powers of two, so its scales are exact in float and can be
    // compared exactly.
    const d3d9::Matrix m = D3DXMatrixOrthoOffCenterLH(16, 80, 40, 8, 1, 5);
    const auto project = [&m](float x, float y, float z) {
        const auto column = [&](int i) { return x * m[i] + y * m[4 + i] + z * m[8 + i] + m[12 + i]; };
        return std::array{column(0), column(1), column(2), column(3)};
    };
    EXPECT_EQ(project(16, 8, 1), (std::array<float, 4>{-1, 1, 0, 1}));
    EXPECT_EQ(project(80, 40, 5), (std::array<float, 4>{1, -1, 1, 1}));
}

} // namespace
} // namespace larkmead::d3dx
