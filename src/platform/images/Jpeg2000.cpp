/*
 * Decodes JPEG 2000 with OpenJPEG, both as a bare code stream and in its JP2 container. The
 * library reads through callbacks over the bytes in memory; the header is checked against the size
 * limits before the samples are decoded. Components may differ in resolution, depth and sign, so
 * each pixel is put together by looking up and scaling one value per component.
 */
#include "platform/images/Codecs.h"

#include "platform/text/Strings.h"

#include <openjpeg.h>

#include <memory>

namespace larkmead::images {

namespace {

constexpr uint32_t kMaxComponents = 4;
// Samples are 32-bit signed integers, so 31 bits is the deepest whose full unsigned range fits.
constexpr uint32_t kMaxPrecision = 31;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// `rest` is the tail of `whole`, so the reading position is the difference of their lengths.
struct Input {
    std::string_view whole;
    std::string_view rest;

    // The end is a valid position; a refused move leaves the input where it was.
    bool MoveTo(int64_t position) {
        if (position < 0 || position > std::ssize(whole))
            return false;
        rest = whole.substr(position);
        return true;
    }
};

// The stream keeps the address of the input, which must therefore outlive it and stay in place.
Owned<opj_stream_t> OpenStream(Input& input) {
    Owned<opj_stream_t> stream(opj_stream_default_create(OPJ_TRUE), opj_stream_destroy);
    opj_stream_set_user_data(stream.get(), &input, nullptr);
    opj_stream_set_user_data_length(stream.get(), input.whole.size());
    opj_stream_set_read_function(stream.get(), [](void* output, OPJ_SIZE_T size, void* data) {
        const size_t count = TakeBytes(static_cast<Input*>(data)->rest, output, size);
        // OpenJPEG takes -1, not 0, as the end of the data.
        return count > 0 ? count : static_cast<OPJ_SIZE_T>(-1);
    });
    opj_stream_set_skip_function(stream.get(), [](OPJ_OFF_T distance, void* data) -> OPJ_OFF_T {
        auto& from = *static_cast<Input*>(data);
        // With 100 bytes of which 60 are left, the position is 40, and skipping 10 moves to 50.
        return from.MoveTo(std::ssize(from.whole) - std::ssize(from.rest) + distance) ? distance : -1;
    });
    opj_stream_set_seek_function(stream.get(), [](OPJ_OFF_T position, void* data) -> OPJ_BOOL {
        return static_cast<Input*>(data)->MoveTo(position);
    });
    return stream;
}

// ValueAt relies on this: it divides by dx and dy, takes 1 from w and h, and divides by a range
// that would be 0 at a precision of 0.
bool IsUsable(const opj_image_comp_t& component) {
    return component.data && component.w > 0 && component.h > 0 && component.dx > 0 && component.dy > 0 &&
           component.prec > 0 && component.prec <= kMaxPrecision;
}

/// A component's value at a pixel, as 0 to 255.
int ValueAt(const opj_image_comp_t& component, uint32_t x, uint32_t y) {
    // A component at half resolution (dx = 2) gives pixels 6 and 7 the same column 3. The limit
    // keeps the last pixels inside a component that is smaller than the image.
    const size_t column = std::min(x / component.dx, component.w - 1);
    const size_t row = std::min(y / component.dy, component.h - 1);
    const int64_t range = int64_t{1} << component.prec;
    // Signed samples are shifted to start at 0: with 8 bits, -128 becomes 0. A 12-bit 2048 gives
    // 2048 * 255 / 4095 = 127.
    const int64_t value = component.data[row * component.w + column] + (component.sgnd ? range / 2 : 0);
    return static_cast<int>(std::clamp<int64_t>(value * 255 / (range - 1), 0, 255));
}

uint32_t PixelAt(const opj_image_t& image, uint32_t x, uint32_t y) {
    const auto value = [&](uint32_t index) { return ValueAt(image.comps[index], x, y); };
    // One or two components mean grey, three or four mean colour; the one after the colours is
    // taken as alpha.
    const uint32_t colourCount = image.numcomps < 3 ? 1 : 3;
    const int alpha = image.numcomps > colourCount ? value(colourCount) : 255;
    const int first = value(0);
    if (colourCount == 1)
        return PackPixel(first, first, first, alpha);
    if (image.color_space != OPJ_CLRSPC_SYCC)
        return PackPixel(first, value(1), value(2), alpha);

    // Both colour differences are centred on 128. With a brightness of 100 and a redness of 100,
    // red is 100 + 140.2, rounded to 240.
    const int blueness = value(1) - 128;
    const int redness = value(2) - 128;
    const auto channel = [&](double offset) {
        return std::clamp(static_cast<int>(first + offset + 0.5), 0, 255);
    };
    return PackPixel(channel(1.402 * redness), channel(-0.344 * blueness - 0.714 * redness),
                     channel(1.772 * blueness), alpha);
}

} // namespace

std::string DecodeJpeg2000(std::string_view bytes, Bitmap& bitmap) {
    // Stands when the library fails without a message; otherwise the handler below replaces it.
    std::string error = "the file is damaged";
    Input input{bytes, bytes};
    const Owned<opj_stream_t> stream = OpenStream(input);
    const Owned<opj_codec_t> codec(
        opj_create_decompress(bytes.starts_with(kJpeg2000StreamSignature) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2),
        opj_destroy_codec);
    opj_set_error_handler(
        codec.get(),
        [](const char* message, void* kept) { *static_cast<std::string*>(kept) = text::Trim(message); },
        &error);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* header = nullptr;
    const bool hasHeader =
        opj_setup_decoder(codec.get(), &parameters) && opj_read_header(stream.get(), codec.get(), &header);
    // Owned before the result is looked at, so that a header left by a failed read is freed too.
    const Owned<opj_image_t> image(header, opj_image_destroy);
    if (!hasHeader)
        return error;
    if (image->numcomps > kMaxComponents || !Allocate(bitmap, image->x1 - image->x0, image->y1 - image->y0))
        return kSizeError;

    if (!opj_decode(codec.get(), stream.get(), image.get()) ||
        !opj_end_decompress(codec.get(), stream.get()) || image->numcomps == 0 ||
        !std::all_of(image->comps, image->comps + image->numcomps, IsUsable))
        return error;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            RowOf(bitmap, y)[x] = PixelAt(*image, x, y);
    }
    return {};
}

} // namespace larkmead::images
