#include "render/PixelFormat.h"

#include <algorithm>

namespace larkmead {

using d3d9::Format;

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

uint16_t Pack565(uint32_t p) {
    return (p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F);
}

uint16_t Pack4444(uint32_t p) {
    return (p >> 16 & 0xF000) | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F);
}

uint32_t Unpack565(uint32_t d) {
    const uint32_t high = (d & 0xF800) << 8 | (d & 0x07E0) << 5 | (d & 0x001F) << 3;
    return kOpaque | high | (high >> 5 & 0x070007) | (high >> 6 & 0x000300);
}

uint32_t Unpack4444(uint32_t d) {
    const uint32_t high = (d & 0xF000) << 16 | (d & 0x0F00) << 12 | (d & 0x00F0) << 8 | (d & 0x000F) << 4;
    return high | high >> 4;
}

} // namespace

int GetBytesPerPixel(Format format) {
    return format == Format::R5G6B5 || format == Format::A4R4G4B4 ? 2 : 4;
}

void PackPixels(std::span<const uint32_t> pixels, void* packed, Format format) {
    if (format == Format::R5G6B5)
        std::ranges::transform(pixels, static_cast<uint16_t*>(packed), Pack565);
    else if (format == Format::A4R4G4B4)
        std::ranges::transform(pixels, static_cast<uint16_t*>(packed), Pack4444);
    else
        std::ranges::copy(pixels, static_cast<uint32_t*>(packed));
}

void UnpackPixels(const void* packed, std::span<uint32_t> pixels, Format format) {
    if (GetBytesPerPixel(format) == 2) {
        const std::span source(static_cast<const uint16_t*>(packed), pixels.size());
        std::ranges::transform(source, pixels.data(), format == Format::R5G6B5 ? Unpack565 : Unpack4444);
        return;
    }
    const std::span source(static_cast<const uint32_t*>(packed), pixels.size());
    if (format == Format::X8R8G8B8)
        std::ranges::transform(source, pixels.data(), [](uint32_t pixel) { return pixel | kOpaque; });
    else
        std::ranges::copy(source, pixels.data());
}

uint32_t PremultiplyPixel(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace larkmead
