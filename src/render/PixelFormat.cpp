/*
 * Converts pixels between 32-bit ARGB and the device's formats, one value at a time for 16-bit
 * formats and by plain copying for the others.
 */
#include "render/PixelFormat.h"

#include "platform/d3d9/PixelFormat.h"

#include <algorithm>

namespace larkmead {

using d3d9::Format;

int GetBytesPerPixel(Format format) {
    return d3d9::Is16Bit(format) ? 2 : 4;
}

// `packed` needs room for as many values as there are pixels.
void PackPixels(std::span<const uint32_t> pixels, void* packed, Format format) {
    if (d3d9::Is16Bit(format))
        std::ranges::transform(pixels, static_cast<uint16_t*>(packed),
                               [format](uint32_t pixel) { return d3d9::Pack(format, pixel); });
    else
        std::ranges::copy(pixels, static_cast<uint32_t*>(packed));
}

void UnpackPixels(const void* packed, std::span<uint32_t> pixels, Format format) {
    if (d3d9::Is16Bit(format)) {
        std::ranges::transform(std::span(static_cast<const uint16_t*>(packed), pixels.size()), pixels.data(),
                               [format](uint16_t pixel) { return d3d9::Unpack(format, pixel); });
    } else {
        std::copy_n(static_cast<const uint32_t*>(packed), pixels.size(), pixels.data());
        d3d9::Quantize(format, pixels); // A format without alpha reads as opaque.
    }
}

// Channels are rounded down: 0x80FF8000 has alpha 128, so red 255 becomes 128, green 128 becomes
// 64, and the result is 0x80804000. Opaque pixels would not change, so they return early.
uint32_t PremultiplyPixel(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace larkmead
