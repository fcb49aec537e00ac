#include "platform/d3d9/Triangle.h"

#include <cmath>

namespace larkmead::d3d9 {
namespace {

/// In subtexels; coordinates up to here fit a `Fixed` with room to spare.
constexpr int kAffineLimit = (1 << 14) * kSubpixels;

constexpr int kFixedPerSubpixel = kFixedOne / kSubpixels;

/// A triangle too thin to cover more than stray pixels can have any slope; beyond 64 bits it counts as 0.
std::int64_t Round(double value) {
    return std::abs(value) < 0x1p62 ? std::int64_t(value + std::copysign(0.5, value)) : 0;
}

/// Bilinear filtering counts from the first texel's centre and rounds its weights; point sampling takes the
/// texel the coordinate falls in.
int CoordinateBias(const Sampler& sampler) {
    return sampler.weightMask != 0 ? (1 << kWeightShift) / 2 - int(kFixedOne) / 2 : 0;
}

} // namespace

Triangle::Triangle(const GridVertex& a, const GridVertex& b, const GridVertex& c,
                   std::span<const Layer> layers)
    : mCorners{{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}},
      mDownwards(mCorners), mBoxCorner{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})},
      mDoubleArea(double(std::int64_t(b.x - a.x) * (c.y - a.y) - std::int64_t(c.x - a.x) * (b.y - a.y))) {
    const bool perspective = a.rhw != b.rhw || a.rhw != c.rhw;
    const bool behindTheEye = perspective && !(a.rhw > 0 && b.rhw > 0 && c.rhw > 0);
    if (mDoubleArea == 0 || behindTheEye || !a.IsInRange() || !b.IsInRange() || !c.IsInRange())
        return;

    for (int i : {0, 1, 0})
        if (mDownwards[i].y > mDownwards[i + 1].y)
            std::swap(mDownwards[i], mDownwards[i + 1]);
    mBounds = {std::max(FirstPixel(mBoxCorner.x), 0), std::max(FirstPixel(mBoxCorner.y), 0),
               FirstPixel(std::max({a.x, b.x, c.x})), FirstPixel(mDownwards[2].y)};

    if (a.color == b.color && a.color == c.color) {
        mFlatColor = a.color;
    } else {
        for (int i = 0; i < kChannelCount; ++i)
            mColor[i] = FitFixed(Channel(a.color, i) * kSubpixels, Channel(b.color, i) * kSubpixels,
                                 Channel(c.color, i) * kSubpixels, kFixedOne / 2);
    }

    mAffine = !perspective;
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (const GridVertex* vertex : {&a, &b, &c})
            mAffine &= std::abs(vertex->u[i]) <= kAffineLimit && std::abs(vertex->v[i]) <= kAffineLimit;

    const double rhw[] = {perspective ? a.rhw : 1, perspective ? b.rhw : 1, perspective ? c.rhw : 1};
    if (!mAffine)
        mInverseDepth = Fit(rhw[0], rhw[1], rhw[2]);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int bias = CoordinateBias(layers[i].sampler);
        const auto overDepth = [&](int subtexels, int corner) {
            return (double(subtexels) * kFixedPerSubpixel + bias) * rhw[corner];
        };
        if (mAffine) {
            mU[i] = FitFixed(a.u[i], b.u[i], c.u[i], bias);
            mV[i] = FitFixed(a.v[i], b.v[i], c.v[i], bias);
        } else {
            mUOverDepth[i] = Fit(overDepth(a.u[i], 0), overDepth(b.u[i], 1), overDepth(c.u[i], 2));
            mVOverDepth[i] = Fit(overDepth(a.v[i], 0), overDepth(b.v[i], 1), overDepth(c.v[i], 2));
        }
    }
}

/// The plane through three corner values, with its origin at the exact corner of the bounding box and its
/// steps per subpixel.
inline Triangle::Plane<double> Triangle::FitAtBoxCorner(double a, double b, double c) const {
    const auto& [p, q, r] = mCorners;
    const double stepX = ((b - a) * (r.y - p.y) - (c - a) * (q.y - p.y)) / mDoubleArea;
    const double stepY = ((c - a) * (q.x - p.x) - (b - a) * (r.x - p.x)) / mDoubleArea;
    return {a + stepX * (mBoxCorner.x - p.x) + stepY * (mBoxCorner.y - p.y), stepX, stepY};
}

inline Triangle::Plane<double> Triangle::ToPixels(const Plane<double>& plane) const {
    return {plane.origin + plane.stepX * (mBounds.left * kSubpixels - mBoxCorner.x) +
                plane.stepY * (mBounds.top * kSubpixels - mBoxCorner.y),
            plane.stepX * kSubpixels, plane.stepY * kSubpixels};
}

Triangle::Plane<double> Triangle::Fit(double a, double b, double c) const {
    return ToPixels(FitAtBoxCorner(a, b, c));
}

inline Triangle::Plane<Fixed> Triangle::FitFixed(int a, int b, int c, int bias) const {
    constexpr double kScale = kFixedPerSubpixel;
    Plane<double> plane = FitAtBoxCorner(a * kScale, b * kScale, c * kScale);
    // Both halves of an upright rectangle have a whole number here. Rounding away the error that depends on
    // the order of their corners gives them the very same plane, which lets them be drawn as one.
    plane.origin = double(Round(plane.origin) + bias);
    plane = ToPixels(plane);
    return {Fixed(Round(plane.origin)), Fixed(Round(plane.stepX)), Fixed(Round(plane.stepY))};
}

Span Triangle::Covered(int y) const {
    const std::int64_t centre = std::int64_t(y) * kSubpixels;
    // The first pixel that is not left of an edge.
    const auto crossing = [centre](Point from, Point to) {
        const std::int64_t height = to.y - from.y;
        const std::int64_t numerator = from.x * height + (centre - from.y) * (to.x - from.x);
        const std::int64_t denominator = height * kSubpixels;
        return int(numerator / denominator + (numerator % denominator > 0));
    };
    const auto& [top, middle, bottom] = mDownwards;
    const int longSide = crossing(top, bottom);
    const int shortSide = centre < middle.y ? crossing(top, middle) : crossing(middle, bottom);
    return {std::min(longSide, shortSide), std::max(longSide, shortSide)};
}

Pixel Triangle::ColorAt(int x, int y) const {
    if (mFlatColor)
        return *mFlatColor;
    return FromChannels(
        [&](int c) { return std::clamp(int(Across(mColor[c], x, y).start) >> kFixedBits, 0, 255); });
}

void Triangle::Coordinates(int layer, int x, int y, int count, Fixed* u, Fixed* v) const {
    if (mAffine) {
        for (int i = 0; i < count; ++i) {
            u[i] = U(layer, x + i, y).start;
            v[i] = V(layer, x + i, y).start;
        }
        return;
    }

    const auto at = [row = double(y - mBounds.top)](const Plane<double>& plane, double column) {
        return plane.origin + plane.stepY * row + plane.stepX * column;
    };
    // Anything outside the texture is clamped anyway; this order of arguments also catches not-a-number.
    const auto toFixed = [](double value) { return Fixed(std::min(0x1p30, std::max(0.0, value))); };
    for (int i = 0; i < count; ++i) {
        const double column = x - mBounds.left + i;
        const double depth = 1 / at(mInverseDepth, column);
        u[i] = toFixed(at(mUOverDepth[layer], column) * depth);
        v[i] = toFixed(at(mVOverDepth[layer], column) * depth);
    }
}

} // namespace larkmead::d3d9
