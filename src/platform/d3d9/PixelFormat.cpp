/*
 * Converts pixels between 32 bits and the two 16-bit layouts with shifts and masks. Quantize works
 * in place: it sends each pixel through Pack and Unpack for a 16-bit format, sets alpha for
 * X8R8G8B8 and leaves pixels alone for other formats.
 */
#include "platform/d3d9/PixelFormat.h"

namespace larkmead::d3d9 {

std::uint16_t Pack(Format format, Pixel pixel) {
    if (format == Format::R5G6B5)
        return std::uint16_t((pixel >> 8 & 0xF800) | (pixel >> 5 & 0x07E0) | (pixel >> 3 & 0x001F));
    return std::uint16_t((pixel >> 16 & 0xF000) | (pixel >> 12 & 0x0F00) | (pixel >> 8 & 0x00F0) |
                         (pixel >> 4 & 0x000F));
}

Pixel Unpack(Format format, std::uint16_t packed) {
    if (format == Format::A4R4G4B4)
        return FromChannels([packed](int c) { return (packed >> 4 * c & 0xF) * 0x11; });

    // A 5-bit 0x10 becomes 0x80 | 0x04 = 0x84, and 0x1F becomes 0xFF.
    const auto widen = [packed](int shift, int bits) {
        const Pixel value = packed >> shift & ((1 << bits) - 1);
        return value << (8 - bits) | value >> (2 * bits - 8);
    };
    return kAlphaBits | widen(11, 5) << 16 | widen(5, 6) << 8 | widen(0, 5);
}

void Quantize(Format format, std::span<Pixel> pixels) {
    if (format == Format::X8R8G8B8) {
        for (Pixel& pixel : pixels)
            pixel |= kAlphaBits;
    } else if (Is16Bit(format)) {
        for (Pixel& pixel : pixels)
            pixel = Unpack(format, Pack(format, pixel));
    }
}

} // namespace larkmead::d3d9
