#pragma once
// Finding where two rows of 32-bit pixels differ, a block of pixels at a time.

#include <cstdint>
#include <cstring>

namespace larkmead::os {

/// Pixels compared at a time.
inline constexpr int kDifferenceBlock = 8;

/// The first pixel in which two rows that are known to differ differ.
inline int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int width) {
    int x = 0;
    while (x + kDifferenceBlock <= width &&
           std::memcmp(a + x, b + x, kDifferenceBlock * sizeof(std::uint32_t)) == 0)
        x += kDifferenceBlock;
    while (a[x] == b[x])
        ++x;
    return x;
}

/// One past the last pixel in which they differ.
inline int EndOfDifference(const std::uint32_t* a, const std::uint32_t* b, int width) {
    int end = width;
    while (end >= kDifferenceBlock && std::memcmp(a + end - kDifferenceBlock, b + end - kDifferenceBlock,
                                                  kDifferenceBlock * sizeof(std::uint32_t)) == 0)
        end -= kDifferenceBlock;
    while (a[end - 1] == b[end - 1])
        --end;
    return end;
}

} // namespace larkmead::os
