#pragma once
// Small pieces that the device's drawing and its held frames share.

#include "platform/d3d9/Rasterizer.h"
#include "platform/os/RowDifference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include <emmintrin.h>

namespace larkmead::d3d9::rows {

inline std::size_t VerticesNeeded(PrimitiveType type, std::size_t primitiveCount) {
    if (type == PrimitiveType::TriangleList)
        return 3 * primitiveCount;
    return primitiveCount + (type == PrimitiveType::LineStrip ? 1 : 2);
}

inline BlendFactors BlendFactorsOf(const DeviceState& state) {
    if (!state.alphaBlend)
        return FactorsOf(BlendMode::Copy);
    if (!state.separateAlphaBlend)
        return {state.srcBlend, state.destBlend, state.srcBlend, state.destBlend};
    return {state.srcBlend, state.destBlend, state.srcBlendAlpha, state.destBlendAlpha};
}

/// The pixels that a draw call may touch: those around its vertices, with room for the width of a smoothed
/// line, inside the clip.
///
/// Every draw comes here, so x and y go side by side through one vector and nothing branches on a vertex. The
/// operands are in the order that gives what `std::min`, `std::max` and `std::clamp` give: a value that is
/// not a number leaves the bounds as they were, and one that is not finite gives the clip.
inline Rect DrawBounds(PrimitiveType type, int primitiveCount, VertexSequence vertices, const Rect& clip) {
    constexpr float kMargin = 2;
    constexpr float kFar = 1e9f;
    __m128 low = _mm_set1_ps(kFar);
    __m128 high = _mm_set1_ps(-kFar);
    __m128 finite = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const auto take = [&](const Vertex& vertex) {
        static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float));
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&vertex.x)));
        finite = _mm_and_ps(finite, _mm_cmple_ps(_mm_and_ps(xy, magnitude), largest));
        low = _mm_min_ps(xy, low);
        high = _mm_max_ps(xy, high);
    };
    const std::size_t count = VerticesNeeded(type, primitiveCount);
    if (vertices.indices) {
        for (std::size_t i = 0; i < count; ++i)
            take(*vertices[i]);
    } else {
        std::for_each(vertices.vertices, vertices.vertices + count, take);
    }
    if ((_mm_movemask_ps(finite) & 3) != 3)
        return clip;

    // Clamped, then rounded down: within the clamp a float that is not whole converts exactly.
    const auto pixels = [](__m128 value) {
        value = _mm_min_ps(_mm_set1_ps(kFar), _mm_max_ps(_mm_set1_ps(-kFar), value));
        const __m128i truncated = _mm_cvttps_epi32(value);
        const __m128i above = _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), value));
        return _mm_add_epi32(truncated, above);
    };
    const __m128i first = pixels(_mm_sub_ps(low, _mm_set1_ps(kMargin)));
    const __m128i last = _mm_add_epi32(pixels(_mm_add_ps(high, _mm_set1_ps(kMargin))), _mm_set1_epi32(1));
    alignas(16) std::array<int, 8> corners;
    _mm_store_si128(reinterpret_cast<__m128i*>(corners.data()), first);
    _mm_store_si128(reinterpret_cast<__m128i*>(corners.data() + 4), last);
    return Intersect({corners[0], corners[1], corners[4], corners[5]}, clip);
}

using os::EndOfDifference;
using os::FirstDifference;

/// Where two pictures of one size differ, `rows` rows of `width` pixels each `pitch` apart; empty for
/// nowhere. The rectangle is placed at (left, top).
inline Rect Differences(const Pixel* a, int pitchA, const Pixel* b, int pitchB, int width, int height,
                        int left, int top) {
    Rect found;
    for (int y = 0; y < height; ++y, a += pitchA, b += pitchB) {
        if (std::memcmp(a, b, width * sizeof(Pixel)) == 0)
            continue;
        found = Union(found, {left + FirstDifference(a, b, width), top + y,
                              left + EndOfDifference(a, b, width), top + y + 1});
    }
    return found;
}

} // namespace larkmead::d3d9::rows
