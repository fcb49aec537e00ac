#pragma once

#include "platform/d3d9/PixelMath.h"

#include <span>

namespace larkmead::d3d9 {

constexpr bool Is16Bit(Format format) {
    return format == Format::R5G6B5 || format == Format::A4R4G4B4;
}

/// For the two 16-bit formats. Packing keeps each channel's top bits; unpacking repeats them below, so
/// that white stays white.
std::uint16_t Pack(Format format, Pixel pixel);
Pixel Unpack(Format format, std::uint16_t packed);

/// Replaces each pixel by what a surface of that format would give back for it.
void Quantize(Format format, std::span<Pixel> pixels);

} // namespace larkmead::d3d9
