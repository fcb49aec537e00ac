/*
 * Decodes the first picture of a GIF with giflib and places it on a canvas of the file's screen
 * size. Records are read up to that picture, its rows are gathered as palette indices, and the
 * indices are turned into pixels once the palette is ready. What the picture does not cover stays
 * transparent, as Allocate left it. Later pictures of an animation are not read.
 */
#include "platform/images/Codecs.h"

#include <gif_lib.h>

#include <array>
#include <memory>

namespace larkmead::images {

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Moves the view given to DGifOpen forward, so that view must outlive the handle. A short count
// tells giflib that the data has ended.
int ReadFromMemory(GifFileType* gif, GifByteType* output, int size) {
    return static_cast<int>(TakeBytes(*static_cast<std::string_view*>(gif->UserData), output, size));
}

// giflib has no text for a code that is not an error, which is what remains when the file ends
// properly without a picture.
std::string Describe(int errorCode) {
    const char* text = GifErrorString(errorCode);
    return text ? text : "the file holds no picture";
}

/// Reads up to the first picture and notes which of its colours is transparent.
bool FindFirstPicture(GifFileType& gif, int& transparentIndex) {
    GifRecordType record;
    while (DGifGetRecordType(&gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
        if (record == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(&gif) == GIF_OK;

        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(&gif, &code, &block) != GIF_OK)
            return false;
        GraphicsControlBlock control;
        // The first byte of a block is its length and the data follows. An extension without data
        // gives a null block.
        if (code == GRAPHICS_EXT_FUNC_CODE && block &&
            DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparentIndex = control.TransparentColor;
        // An extension can span several blocks, and they must be read to the last before the next
        // record can be.
        while (block) {
            if (DGifGetExtensionNext(&gif, &block) != GIF_OK)
                return false;
        }
    }
    return false;
}

/// The picture's rows in the order the file holds them.
std::vector<int> RowOrder(const GifImageDesc& picture) {
    using Passes = std::vector<std::pair<int, int>>;
    std::vector<int> rows;
    // An interlaced picture of 10 rows is stored as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (const auto& [first, step] :
         picture.Interlace ? Passes{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : Passes{{0, 1}}) {
        for (int y = first; y < picture.Height; y += step)
            rows.push_back(y);
    }
    return rows;
}

} // namespace

std::string DecodeGif(std::string_view bytes, Bitmap& bitmap) {
    int openError = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&bytes, ReadFromMemory, &openError));
    if (!gif)
        return Describe(openError);
    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (!FindFirstPicture(*gif, transparentIndex))
        return Describe(gif->Error);

    const GifImageDesc& picture = gif->Image;
    // The picture is checked by itself because an empty one could still lie on a canvas of good
    // size, and max_element below needs at least one index. The canvas grows to hold a picture
    // that sticks out: a screen 100 wide with a picture 20 wide at 90 becomes 110.
    if (!IsAcceptableSize(picture.Width, picture.Height) ||
        !Allocate(bitmap, std::max(gif->SWidth, picture.Left + picture.Width),
                  std::max(gif->SHeight, picture.Top + picture.Height)))
        return kSizeError;

    std::vector<GifPixelType> indices(static_cast<size_t>(picture.Width) * picture.Height);
    for (const int y : RowOrder(picture)) {
        if (DGifGetLine(gif.get(), indices.data() + static_cast<size_t>(y) * picture.Width, picture.Width) !=
            GIF_OK)
            return Describe(gif->Error);
    }

    const ColorMapObject* colours = picture.ColorMap ? picture.ColorMap : gif->SColorMap;
    // Indices beyond the file's colour map keep the value 0 and so come out transparent.
    std::array<uint32_t, 256> palette{};
    if (colours) {
        for (int i = 0; i < colours->ColorCount; ++i) {
            const GifColorType& colour = colours->Colors[i];
            palette[i] = PackPixel(colour.Red, colour.Green, colour.Blue);
        }
    } else {
        // A file may leave the colours to the reader: then they run from black to white over as many
        // entries as the picture needs, so that one of two colours is black and white.
        const int highest = *std::ranges::max_element(indices);
        // Rounds up to a full palette: a highest index of 5 gives 1, 3, then 7. With a last entry
        // of 3 the greys are 0, 85, 170 and 255.
        int last = 1;
        while (last < highest)
            last = last * 2 + 1;
        for (int i = 0; i <= last; ++i) {
            const uint32_t grey = i * 255 / last;
            palette[i] = PackPixel(grey, grey, grey);
        }
    }
    // Clears the alpha but keeps the colour. NO_TRANSPARENT_COLOR is negative and fails the test.
    if (transparentIndex >= 0 && transparentIndex < 256)
        palette[transparentIndex] &= 0x00FFFFFF;

    for (int y = 0; y < picture.Height; ++y) {
        const auto row = std::span(indices).subspan(static_cast<size_t>(y) * picture.Width, picture.Width);
        std::ranges::transform(row, RowOf(bitmap, picture.Top + y) + picture.Left,
                               [&](GifPixelType index) { return palette[index]; });
    }
    return {};
}

} // namespace larkmead::images
