#include "platform/images/Codecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <jerror.h>

namespace larkmead::images {

namespace {

constexpr int kQuality = 90;

/// Makes the library jump to `landing` where it would end the process or carry on with made-up pixels.
struct ErrorHandler : jpeg_error_mgr {
    ErrorHandler() {
        jpeg_std_error(this);
        error_exit = Fail;
        emit_message = [](j_common_ptr codec, int level) {
            const int code = codec->err->msg_code;
            if (level < 0 && code != JWRN_EXTRANEOUS_DATA && code != JWRN_JFIF_MAJOR &&
                code != JWRN_ADOBE_XFORM)
                Fail(codec);
        };
    }

    static void Fail(j_common_ptr codec) {
        auto* self = static_cast<ErrorHandler*>(codec->err);
        self->format_message(codec, self->message);
        std::longjmp(self->landing, 1);
    }

    std::jmp_buf landing;
    char message[JMSG_LENGTH_MAX] = {};
};

/// Adobe's programs store CMYK inverted (0 is full ink) and mark the file as theirs; others store it as it
/// is.
void CmykToBgra(std::span<uint32_t> pixels, bool isInverted) {
    for (uint32_t& pixel : pixels) {
        const auto* ink = reinterpret_cast<const uint8_t*>(&pixel);
        const auto light = [&](int channel) -> uint32_t {
            return isInverted ? ink[channel] : 255 - ink[channel];
        };
        const uint32_t black = light(3);
        pixel = PackPixel(light(0) * black / 255, light(1) * black / 255, light(2) * black / 255);
    }
}

// An error jumps back to the top of these two, so nothing in them may need a destructor.

const char* ReadPixels(jpeg_decompress_struct& codec, ErrorHandler& errors, const std::string_view& bytes,
                       Bitmap& bitmap) {
    if (setjmp(errors.landing))
        return errors.message;

    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&codec, TRUE);
    if (!Allocate(bitmap, codec.image_width, codec.image_height))
        return kSizeError;

    // The library turns CMYK into nothing else, so it hands over C, M, Y and K and they are turned into
    // B, G, R and opaque alpha in place.
    const bool isCmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&codec);
    while (codec.output_scanline < codec.output_height) {
        uint32_t* pixels = RowOf(bitmap, codec.output_scanline);
        auto row = reinterpret_cast<JSAMPROW>(pixels);
        jpeg_read_scanlines(&codec, &row, 1);
        if (isCmyk)
            CmykToBgra(std::span(pixels, bitmap.width), codec.saw_Adobe_marker);
    }
    return "";
}

struct Output {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

bool WritePixels(jpeg_compress_struct& codec, ErrorHandler& errors, const uint32_t* pixels, int width,
                 int height, Output& output) {
    if (setjmp(errors.landing))
        return false;

    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &output.bytes, &output.size);
    codec.image_width = width;
    codec.image_height = height;
    codec.input_components = sizeof(uint32_t);
    codec.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, kQuality, TRUE);

    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        const uint32_t* first = pixels + static_cast<size_t>(codec.next_scanline) * width;
        auto row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(first));
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
}

} // namespace

std::string DecodeJpeg(std::string_view bytes, Bitmap& bitmap) {
    ErrorHandler errors;
    jpeg_decompress_struct codec{};
    codec.err = &errors;
    const std::string error = ReadPixels(codec, errors, bytes, bitmap);
    jpeg_destroy_decompress(&codec);
    return error;
}

std::string EncodeJpeg(std::span<const uint32_t> pixels, int width, int height) {
    if (!HasSize(pixels, width, height))
        return {};
    ErrorHandler errors;
    jpeg_compress_struct codec{};
    codec.err = &errors;
    Output output;
    std::string bytes;
    if (WritePixels(codec, errors, pixels.data(), width, height, output))
        bytes.assign(output.bytes, output.bytes + output.size);
    jpeg_destroy_compress(&codec);
    std::free(output.bytes);
    return bytes;
}

} // namespace larkmead::images
