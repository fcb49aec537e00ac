#pragma once

#include "platform/d3d9/Types.h"

#include <cstdint>
#include <set>

namespace larkmead {

/// The textures the device can make.
struct TextureLimits {
    static constexpr int kMaxTileSize = 1024;
    static constexpr int kAnyAspectRatio = 65536;

    /// No format is supported yet.
    static TextureLimits FromCaps(const d3d9::Caps& caps);

    int minWidth = 2;
    int minHeight = 2;
    int maxWidth = kMaxTileSize;
    int maxHeight = kMaxTileSize;
    int maxAspectRatio = kAnyAspectRatio;
    bool powerOfTwo = false;
    std::set<d3d9::Format> formats;
};

/// Turns the size of what a tile has to cover into a size the device accepts. An ordinary tile may come out
/// smaller, to waste less memory; a remainder tile covers all of it. `flags` are `TextureFlag` bits.
void ChooseTextureSize(int& width, int& height, bool remainder, const TextureLimits& limits, uint32_t flags);

} // namespace larkmead
