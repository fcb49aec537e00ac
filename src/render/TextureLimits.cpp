/*
 * Derives texture limits from the device's caps and turns wanted tile sizes into sizes within
 * them. ChooseTextureSize rounds each side by itself, partly from a table built at compile time,
 * and then corrects the pair for the aspect ratio.
 */
#include "render/TextureLimits.h"

#include "render/TextureFlags.h"

#include <algorithm>
#include <array>
#include <bit>

namespace larkmead {

namespace {

constexpr int kSmallTile = 64;

constexpr int NextPowerOfTwo(int n) {
    return int(std::bit_ceil(unsigned(n)));
}

constexpr bool IsPowerOfTwo(int n) {
    return (n & (n - 1)) == 0;
}

/// For each length, the largest power-of-two tile that leaves little unused.
constexpr auto kBestSizes = [] {
    std::array<int, TextureLimits::kMaxTileSize> sizes{};
    for (int n = 0; n < int(sizes.size()); ++n) {
        int size = NextPowerOfTwo(n);
        if (size - n > kSmallTile) {
            // Halves until the rest is under 64 or a power of two. 300 starts at 512 and stops at
            // 256, which leaves 44; 600 leaves 88 at 512, 256 and 128, and so ends at 64. A tile
            // of 64 leaves less than 64, so the loop always ends.
            do
                size /= 2;
            while (n % size >= kSmallTile && !IsPowerOfTwo(n % size));
        }
        sizes[n] = size;
    }
    return sizes;
}();

} // namespace

TextureLimits TextureLimits::FromCaps(const d3d9::Caps& caps) {
    TextureLimits limits;
    limits.powerOfTwo = !caps.nonPow2Conditional;
    if (caps.maxTextureWidth == 0) {
        limits.minWidth = limits.minHeight = limits.maxWidth = limits.maxHeight = kSmallTile;
        limits.maxAspectRatio = 1;
        return limits;
    }
    limits.maxWidth = std::min(caps.maxTextureWidth, kMaxTileSize);
    limits.maxHeight = std::min(caps.maxTextureHeight, kMaxTileSize);
    if (caps.maxTextureAspectRatio != 0)
        limits.maxAspectRatio = caps.maxTextureAspectRatio;
    return limits;
}

void ChooseTextureSize(int& width, int& height, bool remainder, const TextureLimits& limits, uint32_t flags) {
    if (flags & kTextureUse64x64) {
        width = height = kSmallTile;
        return;
    }

    const auto choose = [&](int length, int maximum) {
        // This also keeps the table index in range, as FromCaps caps the maximum at the table's
        // size.
        if (length >= maximum)
            return maximum;
        // Odd lengths grow by one, such as 301 to 302.
        if (!limits.powerOfTwo)
            return length + length % 2;
        return remainder || (flags & kTextureMinSubdivide) ? NextPowerOfTwo(length) : kBestSizes[length];
    };
    width = std::max(choose(width, limits.maxWidth), limits.minWidth);
    height = std::max(choose(height, limits.maxHeight), limits.minHeight);

    int& shorter = height < width ? height : width;
    const int longer = std::max(width, height);
    // With a ratio of 8, 1024 by 32 grows to 1024 by 128.
    while (int64_t(shorter) * limits.maxAspectRatio < longer)
        shorter *= 2;
}

} // namespace larkmead
