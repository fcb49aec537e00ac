/*
 * Checks how colours unpack from 32-bit values and reduce to premultiplied device pixels, and how
 * two of them multiply.
 */
#include "render/Color.h"

#include <gtest/gtest.h>

namespace larkmead {
namespace {

TEST(ColorTest, PackedValuesWithoutAlphaAreOpaque) {
    EXPECT_EQ(Color(0x00FF0001), Color(255, 0, 1, 255));
    EXPECT_EQ(Color(0x80FF0001), Color(255, 0, 1, 128));
}

TEST(ColorTest, DeviceColorsArePremultipliedAndClamped) {
    EXPECT_EQ(Color(1, 2, 3).ToDeviceColor(), 0xFF010203u);
    EXPECT_EQ(Color(255, 255, 255, 128).ToDeviceColor(), 0x80808080u);
    EXPECT_EQ(Color(10, 20, 30, 0).ToDeviceColor(), 0u);
    EXPECT_EQ(Color(-5, 300, 7, 999).ToDeviceColor(), 0xFF00FF07u);
    // Channels multiply as fractions of 255: 128 * 128 / 255 gives 64, and 10 * 0 gives 0.
    EXPECT_EQ(MultiplyColors({255, 128, 10, 128}, {100, 128, 0, 255}), Color(100, 64, 0, 128));
}

} // namespace
} // namespace larkmead
