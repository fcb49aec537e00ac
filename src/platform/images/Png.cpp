/*
 * Decodes PNG row by row with libpng and encodes it with the library's simplified interface. While
 * decoding, an error does not return but jumps out of libpng into ReadPixels. That is why
 * DecodePng holds the error text and the library's structures: they outlast the jump and are
 * released in one place.
 */
#include "platform/images/Codecs.h"

#include <png.h>

namespace larkmead::images {

namespace {

// libpng does not allow an error handler to return. The message is copied before the jump, and a
// text that is not empty marks the failure.
void KeepErrorAndJump(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Without a handler libpng would print its warnings to stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep output, size_t size) {
    if (TakeBytes(*static_cast<std::string_view*>(png_get_io_ptr(png)), output, size) != size)
        png_error(png, kTruncatedError);
}

/// An error jumps back to the top, so nothing in here may need a destructor.
void ReadPixels(png_structp png, png_infop info, Bitmap& bitmap) {
    if (setjmp(png_jmpbuf(png)))
        return;

    png_read_info(png, info);
    if (!Allocate(bitmap, png_get_image_width(png, info), png_get_image_height(png, info)))
        png_error(png, kSizeError);

    // Whatever the file holds becomes four bytes B, G, R, A: palettes and low depths are expanded,
    // 16 bits scaled to 8, grey spread to three channels, and opaque alpha added where there is
    // none.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Must come before png_read_update_info. It gives 7 passes for an interlaced file, else 1.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // Later passes fill in pixels between the earlier ones, so they must get the same rows again.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < bitmap.height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(RowOf(bitmap, y)), nullptr);
    }
}

} // namespace

std::string DecodePng(std::string_view bytes, Bitmap& bitmap) {
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, KeepErrorAndJump, IgnoreWarning);
    // Gives null for a null `png` too, so the one test below covers both.
    png_infop info = png_create_info_struct(png);
    if (info) {
        png_set_read_fn(png, &bytes, ReadFromMemory);
        // Only the pixels matter; texts and colour profiles could ask for any amount of memory.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        ReadPixels(png, info, bitmap);
    } else {
        error = "out of memory";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return error;
}

std::string EncodePng(std::span<const uint32_t> pixels, int width, int height) {
    if (!HasSize(pixels, width, height))
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;

    // An upper bound; the write below sets `size` to the bytes really used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, false, pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

} // namespace larkmead::images
