#pragma once

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Kernels.h"
#include "platform/d3d9/Triangle.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace larkmead::d3d9 {

constexpr Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

constexpr bool IsEmpty(const Rect& rect) {
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

/// The smallest rectangle that holds both; an empty one adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// The device's state boiled down to what one draw call needs.
struct DrawSetup {
    Pixel* target = nullptr;
    int targetWidth = 0;
    /// What drawn pixels are reduced to.
    Format precision = Format::A8R8G8B8;
    /// Lies inside the target.
    Rect clip;
    BlendFactors blend;
    std::array<Layer, kTextureStageCount> layers;
    int layerCount = 0;
    bool antialiasedLines = false;
};

/// The vertices of a draw call in the order it names them.
struct VertexSequence {
    const Vertex* vertices;
    const std::uint16_t* indices; ///< May be null.

    const Vertex* operator[](std::size_t i) const { return vertices + (indices ? indices[i] : i); }
};

/// A corner of a rectangle in subpixels, and the coordinates of the one texture layer there in subtexels.
struct BlitCorner {
    int x;
    int y;
    int u;
    int v;
};

/// An additive blit of a texture whose pixels outside its spans are 0, as the kernels would be given it.
struct BlockAddition {
    Block block; ///< Has spans.
    Pixel color;
    /// The target pixels that it adds to; empty for a blit that draws nothing.
    Rect area;
};

/// Turns primitives into pixels.
///
/// The general path works out one pixel of one triangle at a time and is the definition of what is drawn.
/// Two fast paths give the same pixels through the kernels: one takes a triangle row by row, the other takes
/// two triangles that make an upright rectangle of one colour, which is most of what a 2D game draws.
class Rasterizer {
public:
    Rasterizer() { SetDrawPath(DrawPath::Fastest); }

    void SetDrawPath(DrawPath path);
    /// Also gives the pixels that the draw may have written, when it knows them without another look at the
    /// vertices: it does for upright rectangles, which most draws are, and not for other triangles or lines.
    std::optional<Rect> Draw(const DrawSetup& setup, PrimitiveType type, int primitiveCount,
                             VertexSequence vertices);

    /// Whether the strip of two triangles is a blit that `Draw` would add as one block of a texture with
    /// spans into a target of full precision, and that block. The block stays valid while the target and
    /// the texture are neither written nor let go.
    bool PlanAddition(const DrawSetup& setup, const Vertex* vertices, BlockAddition& addition);
    /// Adds the blocks, which go into one target, in their order: the pixels of adding them one by one.
    /// `top` and `bottom` bound their rows.
    void DrawAdditions(std::span<const BlockAddition> additions, int top, int bottom);

private:
    /// Rows of the target that `DrawAdditions` adds to at a time.
    static constexpr int kBandRows = 16;

    /// Row buffers for one texture layer.
    struct LayerScratch {
        std::vector<Pixel> samples;
        std::array<std::vector<WidePixel>, 2> mixedRows;
    };

    class RowFilter;

    void ReserveScratch(int width) {
        if (mColors.size() < std::size_t(width) + kScratchPadding)
            GrowScratch(std::size_t(width) + kScratchPadding);
    }
    void GrowScratch(std::size_t size);
    std::span<const Layer> Layers() const { return {mSetup->layers.data(), std::size_t(mSetup->layerCount)}; }
    Pixel* TargetAt(int x, int y) const {
        return mSetup->target + std::ptrdiff_t(y) * mSetup->targetWidth + x;
    }
    void ReducePrecision(const Rect& area) const {
        if (mSetup->precision != Format::A8R8G8B8)
            QuantizeArea(area);
    }
    void QuantizeArea(const Rect& area) const;

    /// What `Draw` does with anything but one rectangle.
    std::optional<Rect> DrawPrimitives(PrimitiveType type, int primitiveCount, VertexSequence vertices);

    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void DrawPixel(const Triangle& triangle, int x, int y) const;
    void DrawSpan(const Triangle& triangle, int x, int y, int count);
    /// Multiplies a row into the product so far, which is null at first, and returns the new product.
    const Pixel* Accumulate(const Pixel* product, const Pixel* row, int count);
    /// Blends a rectangle of one colour.
    void Fill(const Rect& area, Pixel color);

    /// False when the triangles a, b, c and b, c, d are not an upright rectangle of one colour.
    bool TryDrawRectangle(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Its way for all but the plainest blits: whether the vertices are plain as given, and whether that
    /// blit was tried already.
    [[gnu::noinline]] bool TryDrawRectangleOnGrid(const Vertex& a, const Vertex& b, const Vertex& c,
                                                  const Vertex& d, bool plainAsGiven, bool blitTried);
    /// Where a blit between opposite corners of such a rectangle lies (clipped), and the texel at its first
    /// pixel: false unless it shows its one texture texel for pixel. An empty area draws nothing.
    bool PlaceBlit(const BlitCorner& corner, const BlitCorner& opposite, Rect& area, int& column,
                   int& row) const;
    Block BlitBlock(const Rect& area, int column, int row) const;
    /// The same for opposite corners of such a rectangle, if it shows its one texture texel for pixel.
    bool TryBlit(const BlitCorner& corner, const BlitCorner& opposite, Pixel color);
    /// Notes pixels that a rectangle drew into.
    void Wrote(const Rect& area) { mWritten = Union(mWritten, area); }
    void DrawTexturedRectangle(const Triangle& half, const Rect& area);

    void DrawLine(const Vertex& from, const Vertex& to, bool endsStrip) const;

    /// Null for the general path.
    const Kernels* mKernels = nullptr;

    // Of the running draw call.
    const DrawSetup* mSetup = nullptr;
    /// Set when the fast paths can be taken.
    std::optional<BlendMode> mFastMode;
    /// What the rectangles of the running draw call drew into.
    Rect mWritten;

    std::array<LayerScratch, kTextureStageCount> mLayerScratch;
    std::vector<Pixel> mColors;
    std::vector<Pixel> mProduct;
    std::vector<Fixed> mU;
    std::vector<Fixed> mV;
};

} // namespace larkmead::d3d9
