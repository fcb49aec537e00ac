#pragma once

#include "platform/d3d9/Kernels.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <span>

// Triangle set-up: from three vertices to the pixels they cover and the values at each of them.
namespace larkmead::d3d9 {

/// Positions and texel coordinates are rounded to this many steps a pixel, as a graphics card does. From
/// there on coverage is exact, so triangles that share an edge neither overlap nor leave a gap.
constexpr int kSubpixelBits = 8;
constexpr int kSubpixels = 1 << kSubpixelBits;

/// The first pixel whose centre is not before that position.
constexpr int FirstPixel(int subpixels) {
    return (subpixels + kSubpixels - 1) >> kSubpixelBits;
}

/// A bound texture and the stage whose coordinates it is read with.
struct Layer {
    Sampler sampler;
    int stage = 0;
    /// `Surface::NonEmptySpans` for an additive draw, else null.
    const RowSpan* spans = nullptr;
};

/// A vertex in subpixels and subtexels.
struct GridVertex {
    /// Small enough for products of differences to fit 64 bits.
    static constexpr int kLimit = 1 << 29;

    GridVertex(const Vertex& vertex, std::span<const Layer> layers)
        : x(Snap(vertex.x)), y(Snap(vertex.y)), rhw(vertex.rhw), color(vertex.color) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const Layer& layer = layers[i];
            u[i] = Snap(double(layer.stage == 0 ? vertex.tu0 : vertex.tu1) * layer.sampler.width);
            v[i] = Snap(double(layer.stage == 0 ? vertex.tv0 : vertex.tv1) * layer.sampler.height);
        }
    }

    /// False for a position that is not a number or millions of pixels away.
    bool IsInRange() const { return std::abs(x) < kLimit && std::abs(y) < kLimit; }

    int x;
    int y;
    float rhw;
    Pixel color;
    std::array<int, kTextureStageCount> u{}; ///< By layer.
    std::array<int, kTextureStageCount> v{};

private:
    static int Snap(double value) {
        // Shifted to where it is positive, cutting off the fraction rounds down.
        const double shifted = value * kSubpixels + (kLimit + 0.5);
        return shifted >= 0 && shifted < 2.0 * kLimit ? int(shifted) - kLimit
               : shifted > 0                          ? kLimit
                                                      : -kLimit;
    }
};

/// Pixels left .. right - 1 of a row.
struct Span {
    int left;
    int right;
};

class Triangle {
public:
    Triangle(const GridVertex& a, const GridVertex& b, const GridVertex& c, std::span<const Layer> layers);

    /// The pixels whose centres lie in the bounding box; empty when there is nothing to draw.
    const Rect& Bounds() const { return mBounds; }

    /// The pixels of a row of `Bounds` that the triangle covers, by the top-left rule.
    Span Covered(int y) const;

    /// The colour, when all three vertices have the same.
    const std::optional<Pixel>& FlatColor() const { return mFlatColor; }
    Pixel ColorAt(int x, int y) const;

    /// Whether the texture coordinates change by a fixed step. `U` and `V` then give them from a pixel on.
    bool IsAffine() const { return mAffine; }
    Ramp U(int layer, int x, int y) const { return Across(mU[layer], x, y); }
    Ramp V(int layer, int x, int y) const { return Across(mV[layer], x, y); }
    Fixed VStepDown(int layer) const { return mV[layer].stepY; }

    /// The texture coordinates of `count` pixels of a row, affine or not.
    void Coordinates(int layer, int x, int y, int count, Fixed* u, Fixed* v) const;

private:
    /// A value that changes evenly, measured from the top-left pixel of `Bounds`.
    template <typename T>
    struct Plane {
        T origin;
        T stepX;
        T stepY;
    };

    Plane<double> FitAtBoxCorner(double a, double b, double c) const;
    Plane<double> ToPixels(const Plane<double>& plane) const;
    Plane<double> Fit(double a, double b, double c) const;
    Plane<Fixed> FitFixed(int a, int b, int c, int bias) const;
    Ramp Across(const Plane<Fixed>& plane, int x, int y) const {
        return {plane.origin + plane.stepX * Fixed(x - mBounds.left) + plane.stepY * Fixed(y - mBounds.top),
                plane.stepX};
    }

    struct Point {
        int x;
        int y;
    };

    std::array<Point, 3> mCorners;   ///< In the order given.
    std::array<Point, 3> mDownwards; ///< From top to bottom.
    Point mBoxCorner;
    double mDoubleArea;
    Rect mBounds;

    std::optional<Pixel> mFlatColor;
    std::array<Plane<Fixed>, kChannelCount> mColor;

    bool mAffine = true;
    std::array<Plane<Fixed>, kTextureStageCount> mU, mV;
    // Otherwise the coordinates divided by depth change evenly, and so does 1 / depth.
    std::array<Plane<double>, kTextureStageCount> mUOverDepth, mVOverDepth;
    Plane<double> mInverseDepth;
};

} // namespace larkmead::d3d9
