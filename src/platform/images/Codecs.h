#pragma once

#include "platform/images/ImageFile.h"

#include <algorithm>
#include <bit>

// What the decoders of the single formats share. Not for use outside this folder.
namespace larkmead::images {

static_assert(std::endian::native == std::endian::little, "the codecs treat a pixel as the bytes B, G, R, A");

/// Each fills the bitmap and returns an empty text, or says what is wrong with the file.
std::string DecodePng(std::string_view bytes, Bitmap& bitmap);
std::string DecodeJpeg(std::string_view bytes, Bitmap& bitmap);
std::string DecodeGif(std::string_view bytes, Bitmap& bitmap);
std::string DecodeTga(std::string_view bytes, Bitmap& bitmap);
std::string DecodeJpeg2000(std::string_view bytes, Bitmap& bitmap);

constexpr std::string_view kJpeg2000StreamSignature = "\xFF\x4F\xFF\x51";

constexpr const char* kTruncatedError = "the file ends too early";
constexpr const char* kSizeError = "the image is empty or too large";

constexpr bool IsAcceptableSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

inline bool HasSize(std::span<const uint32_t> pixels, int width, int height) {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height;
}

/// Makes the bitmap a transparent one of that size; false when the size is not acceptable.
inline bool Allocate(Bitmap& bitmap, int64_t width, int64_t height) {
    if (!IsAcceptableSize(width, height))
        return false;
    bitmap = {static_cast<int>(width), static_cast<int>(height), std::vector<uint32_t>(width * height)};
    return true;
}

inline uint32_t* RowOf(Bitmap& bitmap, size_t y) {
    return bitmap.pixels.data() + y * bitmap.width;
}

constexpr uint32_t PackPixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

/// Moves up to `size` bytes from the front of `input` to `output` and says how many there were.
inline size_t TakeBytes(std::string_view& input, void* output, size_t size) {
    const size_t count = input.copy(static_cast<char*>(output), size);
    input.remove_prefix(count);
    return count;
}

} // namespace larkmead::images
