#pragma once

#include "render/Color.h"
#include "render/Matrix4.h"
#include "render/Rect.h"

#include <array>
#include <cstdint>
#include <optional>

namespace larkmead {

/// A source rectangle and where its top-left corner lands.
struct ClippedDraw {
    float x;
    float y;
    FRect source;
};

/// The part of an unscaled draw at (x, y) that lies inside the clip, if any.
std::optional<ClippedDraw> ClipDraw(double x, double y, const FRect& source, const FRect& clip);

/// One queued image draw.
struct BatchDrawCommand {
    BatchDrawCommand(float left, float top, const FRect& part, const Color& tint)
        : x(left), y(top), source(part), color(tint) {}
    BatchDrawCommand(float centreX, float centreY, const FRect& part, const Color& tint, const Matrix4& m)
        : simple(false), x(centreX), y(centreY), source(part), color(tint), matrix(m) {}

    /// Simple: the source's top-left corner lands at (x, y). Otherwise the source goes through `matrix`
    /// about its centre, which lands at (x, y).
    bool simple = true;
    float x;
    float y;
    FRect source;
    Color color;
    Matrix4 matrix;
};

/// One masked image draw; `maskSource` is stretched over `source`.
struct MaskedBatchDrawCommand {
    float x;
    float y;
    FRect source;
    FRect maskSource;
    Color color;

    /// The part of `maskSource` that lies over a part of `source`.
    FRect GetMaskPart(const FRect& sourcePart) const;

    /// The part of the draw that lies inside the clip, if any.
    std::optional<MaskedBatchDrawCommand> ClippedTo(const FRect& clip) const;
};

struct TriVertex {
    float x = 0;
    float y = 0;
    float u = 0; ///< 0 to 1 over the whole image, like `v`.
    float v = 0;
    uint32_t color = 0; ///< 0xAARRGGBB; 0 takes the draw colour.
};

using Triangle = std::array<TriVertex, 3>;

/// A run of pixels in one row.
struct Span {
    int y = 0;
    int x = 0;
    int width = 0;
};

} // namespace larkmead
