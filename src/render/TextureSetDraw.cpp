// Drawing rectangles of an image, tile by tile.

#include "platform/os/Numeric.h"
#include "render/D3DError.h"
#include "render/TextureSet.h"

#include <algorithm>
#include <limits>

namespace larkmead {

using d3d9::PrimitiveType;
using Piece = TextureSet::Piece;

namespace {

constexpr int kImageStage = 0;
constexpr int kMaskStage = 1;
constexpr int kTrianglesPerQuad = 2;

// Corners are numbered down the left side and then down the right: 0 top left, 1 bottom left, 2
// top right, 3 bottom right. Triangle strips and the index pattern in QuadBatch rely on this
// order.
bool IsRightCorner(size_t corner) {
    return corner >= 2;
}

bool IsBottomCorner(size_t corner) {
    return corner % 2 == 1;
}

/// The piece's quad when the top-left corner of the whole source lands at (x, y).
Quad PlacePiece(const Piece& piece, const FRect& source, float x, float y, uint32_t color) {
    // A piece keeps its distance from the source's corner. If the source starts at 250 and is
    // drawn at x 100, the piece that starts at 256 is placed at 106.
    Quad quad = MakeQuad(float(x + (piece.source.x - source.x)), float(y + (piece.source.y - source.y)),
                         float(piece.source.width), float(piece.source.height), color);
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        quad[corner].tu0 = IsRightCorner(corner) ? piece.rightU : piece.leftU;
        quad[corner].tv0 = IsBottomCorner(corner) ? piece.bottomV : piece.topV;
    }
    return quad;
}

/// The piece's quad when the source goes through a matrix whose origin lands at (x, y).
Quad ProjectPiece(const Piece& piece, const FRect& source, const PlaneProjection& projection, float x,
                  float y, bool centred, uint32_t color) {
    // The origin belongs to the whole source and not to the piece, so the pieces of one source
    // turn and scale about the same point and stay joined.
    const double originX = source.x + (centred ? source.width / 2 : 0);
    const double originY = source.y + (centred ? source.height / 2 : 0);
    // This supplies the colour and the texture coordinates; the positions are replaced in the
    // loop.
    Quad quad = PlacePiece(piece, source, 0, 0, color);
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        const double cornerX = piece.source.x + (IsRightCorner(corner) ? piece.source.width : 0);
        const double cornerY = piece.source.y + (IsBottomCorner(corner) ? piece.source.height : 0);
        const Vector4 point = projection.Project(float(cornerX - originX), float(cornerY - originY));
        // Direct3D 9 puts pixel centres at whole coordinates and texel centres at halves, so the
        // half pixel comes off to line the two up.
        quad[corner].x = point.x + x - kHalfPixel;
        quad[corner].y = point.y + y - kHalfPixel;
        quad[corner].z = point.z;
        quad[corner].rhw = point.w;
    }
    return quad;
}

// Adds a second pair of texture coordinates to an ordinary quad. They are divided by the size of
// the mask's texture, which can be larger than the mask image itself: a part that ends at 44 in a
// texture 64 wide ends at 0.6875.
Quad MaskPiece(const Piece& piece, const MaskedBatchDrawCommand& draw, const TextureSet::Tile& mask) {
    Quad quad = PlacePiece(piece, draw.source, draw.x, draw.y, draw.color.ToDeviceColor());
    const FRect part = draw.GetMaskPart(piece.source);
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        quad[corner].tu1 = float((part.x + (IsRightCorner(corner) ? part.width : 0)) / mask.width);
        quad[corner].tv1 = float((part.y + (IsBottomCorner(corner) ? part.height : 0)) / mask.height);
    }
    return quad;
}

void DrawQuad(d3d9::Device& device, const TextureSet::Tile& tile, const Quad& quad, const char* textureLabel,
              const char* drawLabel) {
    CheckD3DError(device.SetTexture(kImageStage, tile.texture), textureLabel);
    CheckD3DError(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, kTrianglesPerQuad, quad), drawLabel);
}

/// Keeps a mask in the second texture stage while it lives.
class BoundMask {
public:
    BoundMask(d3d9::Device& device, const TextureSet::Tile& mask) : mDevice(device) {
        device.SetTexture(kMaskStage, mask.texture);
    }
    // Empties the stage again, so that the mask does not stay bound for later draws.
    ~BoundMask() { CheckD3DError(mDevice.SetTexture(kMaskStage, nullptr), "SetTexture NULL"); }

private:
    d3d9::Device& mDevice;
};

/// Collects quads and draws them with one indexed call for each tile.
class QuadBatch {
public:
    // The expected number of quads just sizes the reservation. A draw that spans several tiles
    // adds more, and the vector then grows as usual.
    QuadBatch(d3d9::Device& device, std::span<const TextureSet::Tile> tiles, size_t expectedQuads)
        : mDevice(device), mTiles(tiles), mIndices(tiles.size()) {
        mVertices.reserve(std::min(expectedQuads * Quad().size(), kMaxVertices));
    }

    void Add(size_t tile, const Quad& quad) {
        // Draws what has gathered when four more vertices would no longer fit, which happens after
        // 16384 quads. Adding can therefore reach the device before the final Draw, so textures
        // and state must be in place before the first Add.
        if (mVertices.size() + quad.size() > kMaxVertices)
            Draw();
        // Two triangles share the edge between corners 1 and 2. With 8 vertices already stored,
        // the indices are 8, 9, 10, 9, 10 and 11. They count from the present size, so they must
        // be made before the vertices are inserted.
        for (int corner : {0, 1, 2, 1, 2, 3})
            mIndices[tile].push_back(uint16_t(mVertices.size() + corner));
        mVertices.insert(mVertices.end(), quad.begin(), quad.end());
    }

    // Quads of one tile keep the order in which they were added, but the tiles are drawn one after
    // another, so quads of different tiles may be drawn in another order than they came.
    void Draw() {
        for (size_t tile = 0; tile < mTiles.size(); ++tile) {
            std::vector<uint16_t>& indices = mIndices[tile];
            if (indices.empty())
                continue;
            CheckD3DError(mDevice.SetTexture(kImageStage, mTiles[tile].texture), "SetTexture");
            CheckD3DError(mDevice.DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, int(indices.size() / 3),
                                                         indices, mVertices),
                          "DrawIndexedPrimitiveUP");
            indices.clear();
        }
        // The vertices are shared by the calls for the different tiles, so they can go only after
        // the loop. The index lists are empty by then too, and the batch can be filled again.
        mVertices.clear();
    }

private:
    // Indices have 16 bits and reach up to 65535, which makes 65536 vertices.
    static constexpr size_t kMaxVertices = size_t(std::numeric_limits<uint16_t>::max()) + 1;

    d3d9::Device& mDevice;
    std::span<const TextureSet::Tile> mTiles;
    std::vector<TexturedVertex> mVertices;
    std::vector<std::vector<uint16_t>> mIndices;
};

} // namespace

// Cuts the source to the image and visits its pieces row by row, from left to right. A source that
// lies wholly outside the image gives no visits.
template <typename Visit>
void TextureSet::ForEachPiece(const FRect& source, Visit visit) const {
    const FRect inside = source.Intersection(FRect(0, 0, mBuiltWidth, mBuiltHeight));
    if (inside.IsEmpty())
        return;
    // Capped once more, so that rounding in the sum cannot lead past the last tile.
    const double right = std::min<double>(inside.x + inside.width, mBuiltWidth);
    const double bottom = std::min<double>(inside.y + inside.height, mBuiltHeight);
    // Each step goes to the next tile boundary, not a tile's width ahead. With tiles 256 wide and
    // a source from 250 to 300, the pieces start at 250 and 256 and are 6 and 44 wide.
    for (double y = inside.y; y < bottom; y = (int(y) / mTileHeight + 1) * mTileHeight) {
        // GetTile is given the rest of the rectangle and trims it to the tile under its corner.
        for (double x = inside.x; x < right; x = (int(x) / mTileWidth + 1) * mTileWidth)
            visit(GetTile({x, y, right - x, bottom - y}));
    }
}

void TextureSet::DrawQuads(d3d9::Device& device, float x, float y, const FRect& source,
                           uint32_t color) const {
    ForEachPiece(source, [&](const Piece& piece) {
        DrawQuad(device, mTiles[piece.tile], PlacePiece(piece, source, x, y, color), "SetTexture",
                 "DrawPrimitive (Tri)");
    });
}

void TextureSet::DrawCachedQuads(d3d9::Device& device, QuadCache& cache, float x, float y,
                                 const FRect& source) const {
    ForEachPiece(source, [&](const Piece& piece) {
        const Quad quad = PlacePiece(piece, source, x, y, kWhite.ToDeviceColor());
        // Position and size go in as whole pixels, so quads that differ by less than that can have
        // the same key. The colour is left out because the quads here are always white.
        const QuadCache::Key key{{TruncateToInt(quad[0].x + kHalfPixel),
                                  TruncateToInt(quad[0].y + kHalfPixel), int(piece.source.width),
                                  int(piece.source.height)},
                                 {piece.leftU, piece.topV, piece.rightU, piece.bottomV}};
        const QuadCache::Entry* entry = cache.FindOrAdd(device, key, quad);
        if (!entry) {
            // Without a cache entry the piece is drawn from its own vertices. The return leaves
            // just this visit, and the remaining pieces still follow.
            DrawQuad(device, mTiles[piece.tile], quad, "SetTexture", "DrawPrimitive (Tri)");
            return;
        }
        // The stream starts at the entry's first vertex, which is why the draw below begins at 0.
        CheckD3DError(device.SetStreamSource(entry->buffer, entry->firstVertex), "SetStreamSource");
        CheckD3DError(device.SetTexture(kImageStage, mTiles[piece.tile].texture), "SetTexture");
        CheckD3DError(device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, kTrianglesPerQuad),
                      "DrawPrimitive (Tri)");
    });
}

void TextureSet::DrawMasked(d3d9::Device& device, const TextureSet& mask,
                            const MaskedBatchDrawCommand& draw) const {
    const Tile& maskTile = mask.mTiles.front();
    // Lives to the end of the function, so the mask stays bound for each piece.
    const BoundMask boundMask(device, maskTile);
    ForEachPiece(draw.source, [&](const Piece& piece) {
        DrawQuad(device, mTiles[piece.tile], MaskPiece(piece, draw, maskTile), "SetTexture gTexture",
                 "DrawPrimitive (Tri) 1");
    });
}

void TextureSet::DrawMatrix(d3d9::Device& device, const Matrix4& matrix, const Matrix4& screenMatrix,
                            const FRect& source, uint32_t color, float x, float y, bool centred) const {
    // Made once, as the pieces share both matrices.
    const PlaneProjection projection(matrix, screenMatrix);
    ForEachPiece(source, [&](const Piece& piece) {
        DrawQuad(device, mTiles[piece.tile], ProjectPiece(piece, source, projection, x, y, centred, color),
                 "SetTexture gTexture", "DrawPrimitive (Tri) 3");
    });
}

void TextureSet::DrawBatch(d3d9::Device& device, std::span<const BatchDrawCommand> commands,
                           const Matrix4& screenMatrix) const {
    QuadBatch batch(device, mTiles, commands.size());
    for (const BatchDrawCommand& draw : commands) {
        const uint32_t color = draw.color.ToDeviceColor();
        ForEachPiece(draw.source, [&](const Piece& piece) {
            // For a simple draw, x and y give the top-left corner. For a draw with a matrix they
            // give the place of the source's centre, since the centred argument is true.
            batch.Add(piece.tile, draw.simple ? PlacePiece(piece, draw.source, draw.x, draw.y, color)
                                              : ProjectPiece(piece, draw.source, {draw.matrix, screenMatrix},
                                                             draw.x, draw.y, true, color));
        });
    }
    // Quads still waiting are lost without this call, as the batch does not draw when it is
    // destroyed.
    batch.Draw();
}

void TextureSet::DrawMaskedBatch(d3d9::Device& device, const TextureSet& mask,
                                 std::span<const MaskedBatchDrawCommand> commands) const {
    const Tile& maskTile = mask.mTiles.front();
    // Bound before the first Add, which may already draw when the batch is full, and released
    // after the last Draw.
    const BoundMask boundMask(device, maskTile);
    QuadBatch batch(device, mTiles, commands.size());
    for (const MaskedBatchDrawCommand& draw : commands)
        ForEachPiece(draw.source,
                     [&](const Piece& piece) { batch.Add(piece.tile, MaskPiece(piece, draw, maskTile)); });
    batch.Draw();
}

} // namespace larkmead
