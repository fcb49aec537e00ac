#pragma once
// Small pieces that the device's drawing and its held frames share.

#include "platform/d3d9/Rasterizer.h"
#include "platform/os/RowDifference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

inline Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// The pixels that a draw call may touch: those around its vertices, with room for the width of a smoothed
/// line, inside the clip.
inline Rect DrawBounds(PrimitiveType type, int primitiveCount, VertexSequence vertices, const Rect& clip) {
    constexpr float kMargin = 2;
    constexpr float kFar = 1e9f;
    float left = kFar;
    float top = kFar;
    float right = -kFar;
    float bottom = -kFar;
    for (std::size_t i = 0, count = VerticesNeeded(type, primitiveCount); i < count; ++i) {
        const Vertex& vertex = *vertices[i];
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            return clip;
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    const auto pixel = [](float value) { return int(std::floor(std::clamp(value, -1e9f, 1e9f))); };
    const Rect around{pixel(left - kMargin), pixel(top - kMargin), pixel(right + kMargin) + 1,
                      pixel(bottom + kMargin) + 1};
    return Intersect(around, clip);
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
