/*
 * Covers an image with a grid of textures and keeps them in step with its pixels. Ensure compares
 * the image with what the last build recorded and calls Build when they differ. Build fetches the
 * pixels, picks a format, lays out new tiles if the size, format or flags changed, and fills them
 * by a copy on the device or by an upload. ReadPixels goes the other way, from tiles to pixels,
 * and GetTile gives drawing code the texture coordinates for one tile's share of a rectangle.
 */
#include "render/TextureSet.h"

#include "render/D3DError.h"
#include "render/Image.h"
#include "render/PixelFormat.h"

#include <algorithm>

namespace larkmead {

using d3d9::Format;

namespace {

/// Opaque images up to this size stay in 32 bits.
constexpr int kMaxSideKeptExact = 32;

// The shorter side decides whether an opaque image may go to 16 bits: 200 by 100 can become
// R5G6B5, while 200 by 32 goes on to the A4R4G4B4 test and otherwise keeps 32 bits.
Format ChooseFormat(Image& image, const TextureLimits& limits) {
    const uint32_t flags = image.GetTextureFlags();
    image.ComputeAlphaFlags();

    Format format = Format::A8R8G8B8;
    if (flags & kTextureRenderTarget)
        format = image.GetSurfaceFormat(); // The device copies only within one format.
    else if (image.IsOpaque() && std::min(image.GetWidth(), image.GetHeight()) > kMaxSideKeptExact &&
             !(flags & kTextureNever565) && limits.formats.contains(Format::R5G6B5))
        format = Format::R5G6B5;
    else if ((flags & kTexturePrefer4444) && limits.formats.contains(Format::A4R4G4B4))
        format = Format::A4R4G4B4;
    return limits.formats.contains(format) ? format : Format::A4R4G4B4;
}

// Where a tile is larger than its part of the image, both ways of filling it repeat the last column and row
// once, so that filtering at the image's edge picks up nothing else.

bool CopyImageToTexture(const TextureSet::Tile& tile, const uint32_t* bits, int imageWidth, const Rect& area,
                        Format format) {
    d3d9::LockedRect rows;
    if (CheckD3DError(tile.texture->LockRect(rows), "CopyImageToTexture::LockRect"))
        return false;
    // Goes one row past the area where the tile has room. An area 44 rows high in a tile of 64
    // writes 45 rows, and the last one reads image row 43 of the area again.
    for (int y = 0; y < std::min(area.height + 1, tile.height); ++y) {
        // The size_t type makes the offset below a size_t product, which an int could overflow for
        // a large image.
        const size_t imageRow = area.y + std::min(y, area.height - 1);
        const std::span pixels(bits + imageRow * imageWidth + area.x, area.width);
        std::byte* row = rows.Row<std::byte>(y);
        PackPixels(pixels, row, format);
        if (area.width < tile.width)
            PackPixels(pixels.last(1), row + area.width * GetBytesPerPixel(format), format);
    }
    return !CheckD3DError(tile.texture->UnlockRect(), "CopyImageToTexture::UnlockRect");
}

bool CopySurfaceToTexture(d3d9::Device& device, const TextureSet::Tile& tile, const d3d9::Surface& surface,
                          const Rect& area) {
    const auto copy = [&](int fromX, int fromY, int toX, int toY, int width, int height) {
        const d3d9::Rect from{fromX, fromY, fromX + width, fromY + height};
        const d3d9::Rect to{toX, toY, toX + width, toY + height};
        // A strip that would fall outside the tile counts as copied: the area already reaches that
        // edge, so there is nothing to repeat.
        const bool fits = to.right <= tile.width && to.bottom <= tile.height;
        return !fits ||
               !CheckD3DError(device.StretchRect(surface, from, *tile.texture->GetSurfaceLevel(), to),
                              "StretchRect");
    };
    const int lastX = area.x + area.width - 1;
    const int lastY = area.y + area.height - 1;
    // First the area itself, then its last column to the right, its last row below, and its last
    // pixel in the corner. For an area of 44 by 20 in a tile of 64 by 32, these extras land at x
    // 44, at y 20 and at (44, 20).
    return copy(area.x, area.y, 0, 0, area.width, area.height) &&
           copy(lastX, area.y, area.width, 0, 1, area.height) &&
           copy(area.x, lastY, 0, area.height, area.width, 1) &&
           copy(lastX, lastY, area.width, area.height, 1, 1);
}

} // namespace

bool TextureSet::Ensure(Image& image, d3d9::Device& device, const TextureLimits& limits) {
    // An Unknown format stands for a set that was not built or whose build failed, and forces a
    // build even if the counts agree.
    const bool current = mFormat != Format::Unknown && mBuiltChangeCount == image.GetChangeCount() &&
                         !image.IsTargetNewer() && mFlags == image.GetTextureFlags();
    return current || Build(image, device, limits);
}

bool TextureSet::Build(Image& image, d3d9::Device& device, const TextureLimits& limits) {
    const uint32_t flags = image.GetTextureFlags();
    // Once made, such a tile stays as it is, because the image draws into the very surface that
    // the tile holds.
    if ((flags & kTextureSurfaceIsTile) && !mTiles.empty())
        return true;

    // The pixels are fetched first: they decide the format, and may have to come out of the old tiles.
    const d3d9::SurfacePtr surface = flags & kTextureRenderTarget ? image.GetSurface() : nullptr;
    // A surface in a format that the device cannot use for textures is not copied directly; its
    // pixels come through GetBits instead.
    const bool copyOnDevice = surface && limits.formats.contains(surface->GetDesc().format);
    const uint32_t* bits = copyOnDevice ? nullptr : image.GetBits();
    if (!copyOnDevice && !bits)
        return false;

    const Format format = ChooseFormat(image, limits);
    bool built = true;
    // If none of these changed, the textures are kept and just filled again.
    if (mBuiltWidth != image.GetWidth() || mBuiltHeight != image.GetHeight() || mFormat != format ||
        mFlags != flags) {
        ReleaseTiles();
        // Set after ReleaseTiles, which resets the whole object, and before Layout and
        // CreateTextures, which read them.
        mFormat = format;
        mFlags = flags;
        Layout(image, limits);
        built = CreateTextures(device);
    }
    built = built && (copyOnDevice ? CopyTiles(device, *surface) : UploadTiles(bits));

    mBuiltChangeCount = image.GetChangeCount();
    // Makes the next Ensure build again, so tiles that are missing or half filled do not pass as
    // current.
    if (!built)
        mFormat = Format::Unknown;
    return built;
}

void TextureSet::ReleaseTiles() {
    *this = TextureSet();
}

// For power-of-two textures without flags, an image of 300 by 200 gets ordinary tiles of 256 by
// 256. The 44 columns left over get a tile 64 wide, so the grid has two columns and one row: 256
// by 256 and 64 by 256.
void TextureSet::Layout(const Image& image, const TextureLimits& limits) {
    mBuiltWidth = mTileWidth = image.GetWidth();
    mBuiltHeight = mTileHeight = image.GetHeight();
    ChooseTextureSize(mTileWidth, mTileHeight, false, limits, mFlags);

    const auto remainderTile = [&](int width, int height) {
        ChooseTextureSize(width, height, true, limits, mFlags);
        return Tile{nullptr, width, height};
    };
    const Tile ordinary{nullptr, mTileWidth, mTileHeight};
    const int restWidth = mBuiltWidth % mTileWidth;
    const int restHeight = mBuiltHeight % mTileHeight;
    const Tile right = restWidth > 0 ? remainderTile(restWidth, mTileHeight) : ordinary;
    const Tile bottom = restHeight > 0 ? remainderTile(mTileWidth, restHeight) : ordinary;
    // Takes its width from the right column and its height from the bottom row, so that it fits
    // both.
    const Tile corner = remainderTile(right.width, bottom.height);

    mColumns = (mBuiltWidth + mTileWidth - 1) / mTileWidth;
    mRows = (mBuiltHeight + mTileHeight - 1) / mTileHeight;
    for (int row = 0; row < mRows; ++row) {
        const bool lastRow = row == mRows - 1;
        // Tiles are appended, so the list must be empty here; Build releases the old ones first.
        mTiles.insert(mTiles.end(), mColumns - 1, lastRow ? bottom : ordinary);
        mTiles.push_back(lastRow ? corner : right);
    }
}

// Stops at the first failure and leaves the later textures null. Build then marks the set as not
// built.
bool TextureSet::CreateTextures(d3d9::Device& device) {
    const auto usage = mFlags & kTextureRenderTarget ? d3d9::Usage::RenderTarget : d3d9::Usage::None;
    for (Tile& tile : mTiles) {
        if (d3d9::Failed(device.CreateTexture(tile.width, tile.height, usage, mFormat, tile.texture)))
            return false;
        // Counts up from zero, since ReleaseTiles has reset the total.
        mByteTotal += tile.width * tile.height * GetBytesPerPixel(mFormat);
    }
    return true;
}

bool TextureSet::CopyTiles(d3d9::Device& device, const d3d9::Surface& surface) {
    for (size_t i = 0; i < mTiles.size(); ++i) {
        if (!CopySurfaceToTexture(device, mTiles[i], surface, GetTileArea(i)))
            return false;
    }
    return true;
}

bool TextureSet::UploadTiles(const uint32_t* bits) {
    for (size_t i = 0; i < mTiles.size(); ++i) {
        if (!CopyImageToTexture(mTiles[i], bits, mBuiltWidth, GetTileArea(i), mFormat))
            return false;
    }
    return true;
}

bool TextureSet::CanRestore(const Image& image) const {
    return mFormat != Format::Unknown && !(mFlags & kTextureRenderTarget) && !image.IsTargetNewer() &&
           mBuiltChangeCount == image.GetChangeCount();
}

// The buffer must hold the built width times the built height in pixels. A failed lock ends the
// work with the earlier tiles already written.
bool TextureSet::ReadPixels(uint32_t* bits) const {
    for (size_t i = 0; i < mTiles.size(); ++i) {
        d3d9::Texture& texture = *mTiles[i].texture;
        d3d9::LockedRect rows;
        if (CheckD3DError(texture.LockRect(rows, d3d9::LockMode::ReadOnly), "RecoverBits::LockRect"))
            return false;
        // Reading just the area skips the repeated column and row at the image's edge.
        const Rect area = GetTileArea(i);
        for (int y = 0; y < area.height; ++y) {
            const std::span pixels(bits + size_t(area.y + y) * mBuiltWidth + area.x, area.width);
            UnpackPixels(rows.Row<std::byte>(y), pixels, mFormat);
        }
        CheckD3DError(texture.UnlockRect(), "RecoverBits::UnlockRect");
    }
    return true;
}

// Tiles of the last column and row hold less than a full step. In an image 300 wide with steps of
// 256, tile 1 starts at 256 and holds 44 columns.
Rect TextureSet::GetTileArea(size_t tile) const {
    const int x = int(tile % mColumns) * mTileWidth;
    const int y = int(tile / mColumns) * mTileHeight;
    return {x, y, std::min(mTileWidth, mBuiltWidth - x), std::min(mTileHeight, mBuiltHeight - y)};
}

TextureSet::Piece TextureSet::GetTile(const FRect& source) const {
    // The index comes from the top-left corner alone; what reaches beyond this tile is cut off
    // below.
    const size_t index = int(source.x) / mTileWidth + size_t(int(source.y) / mTileHeight) * mColumns;
    const Tile& tile = mTiles[index];
    const Rect area = GetTileArea(index);
    const FRect part = source.Intersection(FRect(area));
    const double left = part.x - area.x;
    const double top = part.y - area.y;
    // Coordinates are fractions of the texture, not of the area in it: 44 columns in a texture 64
    // wide end at 0.6875.
    return {index,
            part,
            float(left / tile.width),
            float(top / tile.height),
            float((left + part.width) / tile.width),
            float((top + part.height) / tile.height)};
}

} // namespace larkmead
