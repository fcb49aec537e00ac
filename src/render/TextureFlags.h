#pragma once

#include <cstdint>

namespace larkmead {

/// How an image wants its texture tiles made.
enum TextureFlag : uint32_t {
    kTextureMinSubdivide = 0x01,  ///< As few tiles as possible, even if that wastes memory.
    kTextureUse64x64 = 0x02,      ///< Every tile is 64 by 64.
    kTexturePrefer4444 = 0x04,    ///< 16 bits are enough.
    kTextureNever565 = 0x08,      ///< Keeps 32 bits even when the image is opaque.
    kTextureRenderTarget = 0x10,  ///< Often drawn into: the tiles are filled on the device.
    kTextureSurfaceIsTile = 0x20, ///< The image's surface is its only tile, so there is nothing to fill.
};

} // namespace larkmead
