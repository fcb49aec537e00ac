#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace larkmead::test {

struct GoldenTolerance {
    /// How far each of alpha, red, green and blue may be off.
    int channel = 2;
    /// The share of the pixels (0 to 1) that may be off by more, for text drawn by another font rasteriser.
    double outliers = 0;
};

/// Compares 0xAARRGGBB pixels with tests/golden/<name>.png:
///
///     EXPECT_TRUE(MatchesGolden("title", pixels, 800, 600, {.outliers = 0.01}));
///
/// On a mismatch the message says where the actual image was kept. With LARKMEAD_UPDATE_GOLDEN set the
/// reference image is rewritten instead; look at it before committing it.
testing::AssertionResult MatchesGolden(const std::string& name, std::span<const uint32_t> pixels, int width,
                                       int height, GoldenTolerance tolerance = {});

inline testing::AssertionResult MatchesGolden(const std::string& name, const uint32_t* pixels, int width,
                                              int height, GoldenTolerance tolerance = {}) {
    return MatchesGolden(name, {pixels, pixels ? static_cast<size_t>(width) * height : 0}, width, height,
                         tolerance);
}

} // namespace larkmead::test
