#include "platform/d3d9/Rasterizer.h"

#include <cstddef>
#include <cstring>

#include <emmintrin.h>

namespace larkmead::d3d9 {
namespace {

/// Whether the corners are those of an upright rectangle of one colour and depth, with `a` and `b` on one
/// vertical side, and the textures lie upright in it too.
bool IsPlainRectangle(const GridVertex& a, const GridVertex& b, const GridVertex& c, const GridVertex& d) {
    const auto sameColumn = [](const GridVertex& p, const GridVertex& q) {
        return p.x == q.x && p.u[0] == q.u[0] && p.u[1] == q.u[1];
    };
    const auto sameRow = [](const GridVertex& p, const GridVertex& q) {
        return p.y == q.y && p.v[0] == q.v[0] && p.v[1] == q.v[1];
    };
    const auto likeFirst = [&a](const GridVertex& p) { return p.color == a.color && p.rhw == a.rhw; };
    return sameColumn(a, b) && sameColumn(c, d) && sameRow(a, c) && sameRow(b, d) && likeFirst(b) &&
           likeFirst(c) && likeFirst(d);
}

/// The same test on the vertices as given, with the coordinates of both stages whether they are used or
/// not. Values that are equal there are equal on the grid too, so when this holds the snapped corners need
/// not be compared.
[[gnu::always_inline]] inline bool IsPlainAsGiven(const Vertex& a, const Vertex& b, const Vertex& c,
                                                  const Vertex& d) {
    const auto sameColumn = [](const Vertex& p, const Vertex& q) {
        return p.x == q.x && p.tu0 == q.tu0 && p.tu1 == q.tu1;
    };
    const auto sameRow = [](const Vertex& p, const Vertex& q) {
        return p.y == q.y && p.tv0 == q.tv0 && p.tv1 == q.tv1;
    };
    const auto likeFirst = [&a](const Vertex& p) { return p.color == a.color && p.rhw == a.rhw; };
    return sameColumn(a, b) && sameColumn(c, d) && sameRow(a, c) && sameRow(b, d) && likeFirst(b) &&
           likeFirst(c) && likeFirst(d);
}

/// Whether `count` pixels show as many texels of a row, one for one.
bool IsOneToOne(const Sampler& sampler, Ramp u, int count) {
    return u.step == kFixedOne && int(u.start) >= 0 && sampler.Column(u.start).weight == 0 &&
           (int(u.start) >> kFixedBits) + count <= sampler.width;
}

/// Puts the corners on the grid as `GridVertex` does, position and the layer's coordinates, two values in
/// each vector with the very same steps. False when a value lies where `GridVertex` would clamp it, or where
/// `IsInRange` fails: the slower path sorts that out.
bool SnapForBlit(const Vertex& a, const Vertex& d, const Layer& layer, BlitCorner& p, BlitCorner& s) {
    static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float) &&
                  offsetof(Vertex, tv0) == offsetof(Vertex, tu0) + sizeof(float) &&
                  offsetof(Vertex, tv1) == offsetof(Vertex, tu1) + sizeof(float));
    constexpr double kLimit = GridVertex::kLimit;
    const auto pair = [](const float* first) {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first))));
    };
    const auto shifted = [](__m128d value) {
        return _mm_add_pd(_mm_mul_pd(value, _mm_set1_pd(kSubpixels)), _mm_set1_pd(kLimit + 0.5));
    };
    const auto inRange = [](__m128d shifted) {
        return _mm_and_pd(_mm_cmpge_pd(shifted, _mm_set1_pd(1)), _mm_cmplt_pd(shifted, _mm_set1_pd(2 * kLimit)));
    };
    const std::size_t coordinates = layer.stage == 0 ? offsetof(Vertex, tu0) : offsetof(Vertex, tu1);
    const auto texel = [coordinates](const Vertex& vertex) {
        return reinterpret_cast<const float*>(reinterpret_cast<const char*>(&vertex) + coordinates);
    };
    const __m128d size = _mm_cvtepi32_pd(_mm_setr_epi32(layer.sampler.width, layer.sampler.height, 0, 0));
    const __m128d aPosition = shifted(pair(&a.x));
    const __m128d aTexel = shifted(_mm_mul_pd(pair(texel(a)), size));
    const __m128d dPosition = shifted(pair(&d.x));
    const __m128d dTexel = shifted(_mm_mul_pd(pair(texel(d)), size));
    const __m128d all = _mm_and_pd(_mm_and_pd(inRange(aPosition), inRange(aTexel)),
                                   _mm_and_pd(inRange(dPosition), inRange(dTexel)));
    if (_mm_movemask_pd(all) != 3)
        return false;
    const auto corner = [](__m128d position, __m128d texel) {
        const __m128i snapped = _mm_sub_epi32(
            _mm_unpacklo_epi64(_mm_cvttpd_epi32(position), _mm_cvttpd_epi32(texel)),
            _mm_set1_epi32(GridVertex::kLimit));
        BlitCorner corner;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&corner), snapped);
        return corner;
    };
    static_assert(sizeof(BlitCorner) == 4 * sizeof(int));
    p = corner(aPosition, aTexel);
    s = corner(dPosition, dTexel);
    return true;
}

} // namespace

/// Gives the rows of one texture layer of a rectangle. Every row has the same columns, so a texel row that
/// was mixed across once serves all the pixel rows next to it.
class Rasterizer::RowFilter {
public:
    RowFilter(Rasterizer& owner, int layer, const Triangle& half, const Rect& area)
        : mKernels(*owner.mKernels), mSampler(owner.mSetup->layers[layer].sampler),
          mScratch(owner.mLayerScratch[layer]),
          mU(half.U(layer, area.left, area.top)), mV{half.V(layer, area.left, area.top).start,
                                                     half.VStepDown(layer)},
          mWidth(area.right - area.left), mColumnsAsTheyAre(IsOneToOne(mSampler, mU, mWidth)) {}

    const Pixel* Row(int y) {
        const Tap row = mSampler.Row(mV.At(y));
        if (mColumnsAsTheyAre && row.weight == 0)
            return mSampler.RowTexels(row.index) + mSampler.Column(mU.start).index;

        const WidePixel* top = MixedRow(row.index);
        const WidePixel* bottom = row.weight == 0 ? top : MixedRow(row.index + 1);
        mKernels.mixDown(top, bottom, row.weight, mWidth, mScratch.samples.data());
        return mScratch.samples.data();
    }

    /// The same written straight into a target row that is blended with nothing: a stretched background
    /// would otherwise be written twice.
    void CopyRow(int y, Pixel* out) {
        const Tap row = mSampler.Row(mV.At(y));
        if (mColumnsAsTheyAre && row.weight == 0) {
            std::memmove(out, mSampler.RowTexels(row.index) + mSampler.Column(mU.start).index,
                         mWidth * sizeof(Pixel));
            return;
        }
        const WidePixel* top = MixedRow(row.index);
        const WidePixel* bottom = row.weight == 0 ? top : MixedRow(row.index + 1);
        // Kernels write whole vectors, which may pass the end of a row, so the last few pixels go through
        // the scratch row. Every kernel set's vectors divide this.
        constexpr int kWhole = kScratchPadding;
        const int whole = mWidth / kWhole * kWhole;
        mKernels.mixDown(top, bottom, row.weight, whole, out);
        if (whole < mWidth) {
            mKernels.mixDown(top + whole, bottom + whole, row.weight, mWidth - whole,
                             mScratch.samples.data());
            std::memcpy(out + whole, mScratch.samples.data(), (mWidth - whole) * sizeof(Pixel));
        }
    }

private:
    const WidePixel* MixedRow(int row) {
        const int slot = row % 2;
        WidePixel* mixed = mScratch.mixedRows[slot].data();
        if (mRowInSlot[slot] != row) {
            mKernels.mixAcross(mSampler, row, mU, mWidth, mixed);
            mRowInSlot[slot] = row;
        }
        return mixed;
    }

    const Kernels& mKernels;
    const Sampler& mSampler;
    LayerScratch& mScratch;
    Ramp mU;
    Ramp mV;
    int mWidth;
    bool mColumnsAsTheyAre;
    std::array<int, 2> mRowInSlot = {-1, -1};
};

bool Rasterizer::TryDrawRectangle(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Most rectangles come exactly upright, and a blit needs only two opposite corners on the grid.
    const bool plainAsGiven = IsPlainAsGiven(a, b, c, d) || IsPlainAsGiven(a, c, b, d);
    bool blitTried = false;
    if (plainAsGiven && mSetup->layerCount == 1) {
        BlitCorner corner;
        BlitCorner opposite;
        blitTried = SnapForBlit(a, d, mSetup->layers[0], corner, opposite);
        if (blitTried && TryBlit(corner, opposite, a.color))
            return true;
    }
    return TryDrawRectangleOnGrid(a, b, c, d, plainAsGiven, blitTried);
}

bool Rasterizer::TryDrawRectangleOnGrid(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                                        bool plainAsGiven, bool blitTried) {
    const GridVertex p(a, Layers());
    const GridVertex s(d, Layers());
    std::optional<GridVertex> q;
    std::optional<GridVertex> r;
    if (!plainAsGiven) {
        q.emplace(b, Layers());
        r.emplace(c, Layers());
        if (!IsPlainRectangle(p, *q, *r, s) && !IsPlainRectangle(p, *r, *q, s))
            return false;
    }
    if (!blitTried && mSetup->layerCount == 1 && p.IsInRange() && s.IsInRange() &&
        TryBlit({p.x, p.y, p.u[0], p.v[0]}, {s.x, s.y, s.u[0], s.v[0]}, p.color))
        return true;

    // Either half has the bounds and the texture coordinates of the whole.
    if (!q) {
        q.emplace(b, Layers());
        r.emplace(c, Layers());
    }
    const Triangle half(p, *q, *r, Layers());
    if (!half.IsAffine())
        return false;
    const Rect area = Intersect(half.Bounds(), mSetup->clip);
    if (IsEmpty(area))
        return true;

    if (mSetup->layerCount == 0)
        Fill(area, a.color);
    else
        DrawTexturedRectangle(half, area);
    ReducePrecision(area);
    Wrote(area);
    return true;
}

bool Rasterizer::PlaceBlit(const BlitCorner& corner, const BlitCorner& opposite, Rect& area, int& column,
                           int& row) const {
    const int uOffset = corner.u - corner.x;
    const int vOffset = corner.v - corner.y;
    const bool unscaled = uOffset == opposite.u - opposite.x && vOffset == opposite.v - opposite.y;
    const auto hitsTexelCentres = [](int offset) { return (offset & (kSubpixels - 1)) == kSubpixels / 2; };
    if (!unscaled || !hitsTexelCentres(uOffset) || !hitsTexelCentres(vOffset))
        return false;

    const auto [left, right] = std::minmax(corner.x, opposite.x);
    const auto [top, bottom] = std::minmax(corner.y, opposite.y);
    area = Intersect({FirstPixel(left), FirstPixel(top), FirstPixel(right), FirstPixel(bottom)}, mSetup->clip);
    if (IsEmpty(area))
        return true;

    const Sampler& sampler = mSetup->layers[0].sampler;
    column = area.left + (uOffset >> kSubpixelBits);
    row = area.top + (vOffset >> kSubpixelBits);
    return column >= 0 && row >= 0 && column + (area.right - area.left) <= sampler.width &&
           row + (area.bottom - area.top) <= sampler.height;
}

Block Rasterizer::BlitBlock(const Rect& area, int column, int row) const {
    const Layer& layer = mSetup->layers[0];
    const Sampler& sampler = layer.sampler;
    return {TargetAt(area.left, area.top), mSetup->targetWidth, sampler.RowTexels(row) + column, sampler.width,
            area.right - area.left, area.bottom - area.top, layer.spans ? layer.spans + row : nullptr, column};
}

/// Most draws end here. For one as small as a glyph, setting up a triangle would cost as much as the pixels.
bool Rasterizer::TryBlit(const BlitCorner& corner, const BlitCorner& opposite, Pixel color) {
    Rect area;
    int column = 0;
    int row = 0;
    if (!PlaceBlit(corner, opposite, area, column, row))
        return false;
    if (IsEmpty(area))
        return true;
    mKernels->composite(*mFastMode, BlitBlock(area, column, row), color);
    ReducePrecision(area);
    Wrote(area);
    return true;
}

bool Rasterizer::PlanAddition(const DrawSetup& setup, const Vertex* v, BlockAddition& addition) {
    if (!mKernels || IsEmpty(setup.clip) || setup.layerCount != 1 || !setup.layers[0].spans ||
        setup.precision != Format::A8R8G8B8 || setup.blend != FactorsOf(BlendMode::Add))
        return false;
    const Vertex& a = v[0];
    const Vertex& d = v[3];
    if (!IsPlainAsGiven(a, v[1], v[2], d) && !IsPlainAsGiven(a, v[2], v[1], d))
        return false;
    mSetup = &setup;
    BlitCorner corner;
    BlitCorner opposite;
    Rect area;
    int column = 0;
    int row = 0;
    if (!SnapForBlit(a, d, setup.layers[0], corner, opposite) ||
        !PlaceBlit(corner, opposite, area, column, row))
        return false;
    addition.color = a.color;
    addition.block = IsEmpty(area) ? Block{} : BlitBlock(area, column, row);
    addition.area = IsEmpty(area) ? Rect{} : area;
    return true;
}

void Rasterizer::DrawAdditions(std::span<const BlockAddition> additions, int top, int bottom) {
    if (additions.size() == 1) {
        mKernels->composite(BlendMode::Add, additions.front().block, additions.front().color);
        return;
    }
    // Every addition that reaches into a band adds its rows there before the next band: those target rows
    // stay in the cache meanwhile rather than going to memory and back once for each addition.
    for (int band = top; band < bottom; band += kBandRows) {
        const int bandEnd = std::min(band + kBandRows, bottom);
        for (const BlockAddition& addition : additions) {
            const int first = std::max(band, addition.area.top);
            const int end = std::min(bandEnd, addition.area.top + addition.block.height);
            if (first >= end)
                continue;
            const int skipped = first - addition.area.top;
            Block part = addition.block;
            part.dest += skipped * part.destStride;
            part.source += skipped * part.sourceStride;
            part.sourceSpans += skipped;
            part.height = end - first;
            mKernels->composite(BlendMode::Add, part, addition.color);
        }
    }
}

void Rasterizer::DrawTexturedRectangle(const Triangle& half, const Rect& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const Pixel color = *half.FlatColor();

    RowFilter image(*this, 0, half, area);
    std::optional<RowFilter> mask;
    if (mSetup->layerCount > 1)
        mask.emplace(*this, 1, half, area);

    if (!mask && color == kWhite && *mFastMode == BlendMode::Copy) {
        for (int y = 0; y < height; ++y)
            image.CopyRow(y, TargetAt(area.left, area.top + y));
        return;
    }
    for (int y = 0; y < height; ++y) {
        const Pixel* row = mask ? Accumulate(image.Row(y), mask->Row(y), width) : image.Row(y);
        mKernels->composite(*mFastMode, {TargetAt(area.left, area.top + y), 0, row, 0, width, 1}, color);
    }
}

} // namespace larkmead::d3d9
