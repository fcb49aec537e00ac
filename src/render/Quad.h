#pragma once

#include "platform/d3d9/Types.h"

#include <array>

namespace larkmead {

using TexturedVertex = d3d9::Vertex;

/// A triangle strip: top left, bottom left, top right, bottom right.
using Quad = std::array<TexturedVertex, 4>;

/// The device has pixel centres at whole coordinates, so a pixel's corner lies half a pixel up and left.
constexpr float kHalfPixel = 0.5f;

/// The untextured quad that covers the pixels from (x, y) on.
inline Quad MakeQuad(float x, float y, float width, float height, uint32_t color) {
    const float left = x - kHalfPixel;
    const float top = y - kHalfPixel;
    return {{{.x = left, .y = top, .color = color},
             {.x = left, .y = top + height, .color = color},
             {.x = left + width, .y = top, .color = color},
             {.x = left + width, .y = top + height, .color = color}}};
}

} // namespace larkmead
