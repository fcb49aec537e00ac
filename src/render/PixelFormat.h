#pragma once

#include "platform/d3d9/Types.h"

#include <cstdint>
#include <span>

// Between an image's 0xAARRGGBB pixels and the formats of textures and surfaces.
namespace larkmead {

int GetBytesPerPixel(d3d9::Format format);

void PackPixels(std::span<const uint32_t> pixels, void* packed, d3d9::Format format);

/// Short channels are widened so that their full value comes back as 255.
void UnpackPixels(const void* packed, std::span<uint32_t> pixels, d3d9::Format format);

uint32_t PremultiplyPixel(uint32_t pixel);

} // namespace larkmead
