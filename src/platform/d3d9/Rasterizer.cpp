/*
 * Picks a kernel set and turns the primitives of a draw call into pixels. Draw stores the setup,
 * the fast mode and the scratch size first, because the other methods read them from the object.
 * Pairs of triangles are offered to TryDrawRectangle; what it declines is drawn as triangles, row
 * by row through the kernels in fast mode and pixel by pixel otherwise. Precision is reduced after
 * a triangle is blended.
 */
#include "platform/d3d9/Rasterizer.h"

#include "platform/d3d9/PixelFormat.h"

#include <cstdlib>
#include <string_view>

namespace larkmead::d3d9 {

// The environment is read once, at the first call. Unset, empty and "0" mean no; other values,
// even "00", mean yes.
bool IsPortableForced() {
    static const bool forced = [] {
        const char* value = std::getenv("LARKMEAD_PORTABLE");
        return value && *value && std::string_view(value) != "0";
    }();
    return forced;
}

// Forcing the portable path rules out AVX2 alone: SSSE3 kernels still come before the portable
// ones.
const Kernels& FastestKernels() {
    const Kernels* avx2 = IsPortableForced() ? nullptr : Avx2Kernels();
    const Kernels* ssse3 = Ssse3Kernels();
    return avx2 ? *avx2 : ssse3 ? *ssse3 : PortableKernels();
}

void Rasterizer::SetDrawPath(DrawPath path) {
    if (path == DrawPath::Fastest && IsPortableForced())
        path = DrawPath::Portable;
    // A kernel set the processor lacks is null, and its case falls through to the next slower one.
    switch (path) {
    case DrawPath::General:
        mKernels = nullptr;
        break;
    case DrawPath::Fastest:
        if ((mKernels = Avx2Kernels()))
            break;
        [[fallthrough]];
    case DrawPath::Portable:
        if ((mKernels = Ssse3Kernels()))
            break;
        [[fallthrough]];
    case DrawPath::Sse2:
        mKernels = &PortableKernels();
        break;
    }
}

std::optional<Rect> Rasterizer::Draw(const DrawSetup& setup, PrimitiveType type, int primitiveCount,
                                     VertexSequence vertices) {
    // An empty rectangle says that nothing was written, while nullopt says that the area is
    // unknown.
    if (IsEmpty(setup.clip))
        return Rect{};
    // Only the pointer is kept, so the setup must outlive the call.
    mSetup = &setup;
    // Blending over is most of what is drawn.
    mFastMode = !mKernels                                   ? std::nullopt
                : setup.blend == FactorsOf(BlendMode::Over) ? std::optional(BlendMode::Over)
                                                            : ModeOf(setup.blend);
    mWritten = {};
    // The clip lies inside the target, so no row is longer than its width; the padding takes the
    // whole vectors that kernels write.
    ReserveScratch(setup.targetWidth);

    // And most draws are one rectangle, given as a strip.
    if (type == PrimitiveType::TriangleStrip && primitiveCount == 2 && !vertices.indices && mFastMode) {
        const Vertex* v = vertices.vertices;
        if (TryDrawRectangle(v[0], v[1], v[2], v[3]))
            return mWritten;
        DrawTriangle(v[0], v[1], v[2]);
        DrawTriangle(v[1], v[2], v[3]);
        return std::nullopt;
    }
    return DrawPrimitives(type, primitiveCount, vertices);
}

std::optional<Rect> Rasterizer::DrawPrimitives(PrimitiveType type, int primitiveCount, VertexSequence vertices) {
    if (type == PrimitiveType::LineStrip) {
        for (int i = 0; i < primitiveCount; ++i)
            DrawLine(*vertices[i], *vertices[i + 1], i + 1 == primitiveCount);
        return std::nullopt;
    }

    // Triangle 2 has vertices 6, 7, 8 in a list, 2, 3, 4 in a strip and 0, 3, 4 in a fan.
    const auto corners = [type, vertices](std::size_t triangle) {
        const std::size_t first = type == PrimitiveType::TriangleList ? 3 * triangle : triangle;
        return std::array{vertices[type == PrimitiveType::TriangleFan ? 0 : first], vertices[first + 1],
                          vertices[first + 2]};
    };
    bool known = true;
    for (int i = 0; i < primitiveCount; ++i) {
        const auto [a, b, c] = corners(i);
        if (mFastMode && i + 1 < primitiveCount) {
            const auto next = corners(i + 1);
            // These are pointers, so the triangles must name the same vertices: 0, 1, 2 and 1, 2,
            // 3 can pair up, but equal copies cannot.
            if (next[0] == b && next[1] == c && TryDrawRectangle(*a, *b, *c, *next[2])) {
                ++i;
                continue;
            }
        }
        // One separate triangle makes the written area unknown for the whole call.
        known = false;
        DrawTriangle(*a, *b, *c);
    }
    return known ? std::optional(mWritten) : std::nullopt;
}

// All buffers grow together, which lets ReserveScratch judge them by the size of mColors.
void Rasterizer::GrowScratch(std::size_t size) {
    for (LayerScratch& scratch : mLayerScratch) {
        scratch.samples.resize(size);
        for (auto& row : scratch.mixedRows)
            row.resize(size);
    }
    for (auto* row : {&mProduct, &mU, &mV, &mColors})
        row->resize(size);
}

void Rasterizer::QuantizeArea(const Rect& area) const {
    for (int y = area.top; y < area.bottom; ++y)
        Quantize(mSetup->precision, {TargetAt(area.left, y), TargetAt(area.right, y)});
}

void Rasterizer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Triangle triangle({a, Layers()}, {b, Layers()}, {c, Layers()}, Layers());
    const Rect area = Intersect(triangle.Bounds(), mSetup->clip);
    if (IsEmpty(area))
        return;

    for (int y = area.top; y < area.bottom; ++y) {
        const Span covered = triangle.Covered(y);
        const int left = std::max(covered.left, area.left);
        const int right = std::min(covered.right, area.right);
        if (left >= right)
            continue;
        if (mFastMode) {
            DrawSpan(triangle, left, y, right - left);
        } else {
            for (int x = left; x < right; ++x)
                DrawPixel(triangle, x, y);
        }
    }
    // The area can include pixels the triangle missed. Those already reduced to this format come
    // through unchanged.
    ReducePrecision(area);
}

void Rasterizer::DrawPixel(const Triangle& triangle, int x, int y) const {
    // White is neutral in Modulate, so with no layers the vertex colour alone remains. Each
    // product is rounded, so DrawSpan must multiply in this same order: layers first, then colour.
    Pixel fragment = kWhite;
    for (int layer = 0; layer < mSetup->layerCount; ++layer) {
        Fixed u = 0;
        Fixed v = 0;
        triangle.Coordinates(layer, x, y, 1, &u, &v);
        fragment = Modulate(fragment, Sample(mSetup->layers[layer].sampler, u, v));
    }
    Pixel& dest = *TargetAt(x, y);
    dest = BlendPixel(mSetup->blend, Modulate(fragment, triangle.ColorAt(x, y)), dest);
}

void Rasterizer::DrawSpan(const Triangle& triangle, int x, int y, int count) {
    const Pixel* product = nullptr;
    for (int layer = 0; layer < mSetup->layerCount; ++layer) {
        const Sampler& sampler = mSetup->layers[layer].sampler;
        Pixel* samples = mLayerScratch[layer].samples.data();
        if (triangle.IsAffine()) {
            mKernels->sampleLine(sampler, triangle.U(layer, x, y), triangle.V(layer, x, y), count, samples);
        } else {
            triangle.Coordinates(layer, x, y, count, mU.data(), mV.data());
            mKernels->samplePoints(sampler, mU.data(), mV.data(), count, samples);
        }
        product = Accumulate(product, samples, count);
    }

    if (!triangle.FlatColor()) {
        for (int i = 0; i < count; ++i)
            mColors[i] = triangle.ColorAt(x + i, y);
        product = Accumulate(product, mColors.data(), count);
    }

    // Varying colours are already in the product, and white keeps them from being applied twice.
    const Pixel color = triangle.FlatColor().value_or(kWhite);
    if (product)
        mKernels->composite(*mFastMode, {TargetAt(x, y), 0, product, 0, count, 1}, color);
    else
        Fill({x, y, x + count, y + 1}, color);
}

// The first row is returned without a copy. From the third factor on, the product is both input
// and output of modulate.
const Pixel* Rasterizer::Accumulate(const Pixel* product, const Pixel* row, int count) {
    if (!product)
        return row;
    mKernels->modulate(product, row, count, mProduct.data());
    return mProduct.data();
}

void Rasterizer::Fill(const Rect& area, Pixel color) {
    const int width = area.right - area.left;
    std::fill_n(mColors.begin(), width, color);
    // The comparison holds exactly when alpha is 255: 0xFF000000 passes and 0xFEFFFFFF does not.
    const bool hidesTarget = *mFastMode != BlendMode::Add && color >= kAlphaBits;
    // A source stride of 0 repeats the one filled row down the area. The colour is already in that
    // row, hence white here.
    mKernels->composite(hidesTarget ? BlendMode::Copy : *mFastMode,
                        {TargetAt(area.left, area.top), mSetup->targetWidth, mColors.data(), 0, width,
                         area.bottom - area.top},
                        kWhite);
}

} // namespace larkmead::d3d9
