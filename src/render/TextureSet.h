#pragma once

#include "platform/d3d9/Device.h"
#include "render/DrawCommands.h"
#include "render/QuadCache.h"
#include "render/TextureLimits.h"

#include <span>
#include <vector>

namespace larkmead {

class Image;

/// The grid of textures that covers an image. Everything here needs the device lock.
class TextureSet {
public:
    struct Tile {
        d3d9::TexturePtr texture; ///< Null when it could not be made.
        int width = 0;
        int height = 0;
    };

    /// The part of a source rectangle that lies in one tile.
    struct Piece {
        size_t tile = 0;
        FRect source;
        float leftU = 0;
        float topV = 0;
        float rightU = 0;
        float bottomV = 0;
    };

    /// Row by row.
    const std::vector<Tile>& GetTiles() const { return mTiles; }
    int GetColumns() const { return mColumns; }
    int GetRows() const { return mRows; }

    /// `Unknown` until the set is built.
    d3d9::Format GetFormat() const { return mFormat; }
    int GetByteTotal() const { return mByteTotal; }

    /// Builds the tiles unless they are current. False when a texture could not be made.
    bool Ensure(Image& image, d3d9::Device& device, const TextureLimits& limits);
    bool Build(Image& image, d3d9::Device& device, const TextureLimits& limits);
    void ReleaseTiles();

    /// Whether `ReadPixels` would give the image's present pixels.
    bool CanRestore(const Image& image) const;
    bool ReadPixels(uint32_t* bits) const;

    /// The part of a rectangle that lies in the tile under its top-left corner, which must be in the image.
    Piece GetTile(const FRect& source) const;

    // Colours are device colours. What lies outside the image is left out of a source rectangle.
    void DrawQuads(d3d9::Device& device, float x, float y, const FRect& source, uint32_t color) const;
    void DrawCachedQuads(d3d9::Device& device, QuadCache& cache, float x, float y, const FRect& source) const;

    /// The mask must be a single tile, here and in `DrawMaskedBatch`.
    void DrawMasked(d3d9::Device& device, const TextureSet& mask, const MaskedBatchDrawCommand& draw) const;
    void DrawMatrix(d3d9::Device& device, const Matrix4& matrix, const Matrix4& screenMatrix,
                    const FRect& source, uint32_t color, float x, float y, bool centred) const;
    void DrawBatch(d3d9::Device& device, std::span<const BatchDrawCommand> commands,
                   const Matrix4& screenMatrix) const;
    void DrawMaskedBatch(d3d9::Device& device, const TextureSet& mask,
                         std::span<const MaskedBatchDrawCommand> commands) const;
    void DrawTriangles(d3d9::Device& device, std::span<const Triangle> triangles, uint32_t color, float x,
                       float y) const;

private:
    void Layout(const Image& image, const TextureLimits& limits);
    bool CreateTextures(d3d9::Device& device);
    bool CopyTiles(d3d9::Device& device, const d3d9::Surface& surface);
    bool UploadTiles(const uint32_t* bits);

    /// The image pixels that a tile holds.
    Rect GetTileArea(size_t tile) const;

    template <typename Visit>
    void ForEachPiece(const FRect& source, Visit visit) const;
    void DrawTriangleOverTiles(d3d9::Device& device, std::span<const TexturedVertex, 3> triangle) const;

    std::vector<Tile> mTiles;
    int mBuiltWidth = 0;
    int mBuiltHeight = 0;
    int mBuiltChangeCount = 0;
    int mColumns = 0;
    int mRows = 0;
    int mTileWidth = 64; ///< The last column and row have sizes of their own.
    int mTileHeight = 64;
    int mByteTotal = 0;
    d3d9::Format mFormat = d3d9::Format::Unknown;
    uint32_t mFlags = 0;
};

} // namespace larkmead
