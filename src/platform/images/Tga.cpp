/*
 * Decodes a TGA picture in one pass over its bytes. DecodeTga makes a TgaReader for a single call
 * of Read, which takes header, palette and pixels in file order, since each number taken shortens
 * the shared mInput. Running out of input sets mTruncated, and nothing clears it, so Read can test
 * it at a few points instead of after each number. An empty result means success; otherwise it is
 * the error text.
 */
#include "platform/images/Codecs.h"

namespace larkmead::images {

namespace {

enum PixelKind { kColourMapped = 1, kTrueColour = 2, kGrey = 3 };

constexpr int kRunLengthFlag = 0x08;
constexpr int kAlphaBitsMask = 0x0F;
constexpr int kRightToLeftFlag = 0x10;
constexpr int kTopDownFlag = 0x20;
constexpr uint32_t kRepeatPacketFlag = 0x80;

class TgaReader {
public:
    explicit TgaReader(std::string_view bytes) : mInput(bytes) {}

    std::string Read(Bitmap& bitmap) {
        const uint32_t idLength = TakeNumber(8);
        const uint32_t hasPalette = TakeNumber(8);
        const uint32_t type = TakeNumber(8);
        mFirstIndex = TakeNumber(16);
        const uint32_t paletteLength = TakeNumber(16);
        const uint32_t paletteDepth = TakeNumber(8);
        TakeNumber(32); // Where on the screen the picture goes.
        const uint32_t width = TakeNumber(16);
        const uint32_t height = TakeNumber(16);
        mDepth = TakeNumber(8);
        mDescriptor = TakeNumber(8);
        // Type 10, for example, is 2 with the flag 8 set, so it becomes kTrueColour.
        mKind = type & ~kRunLengthFlag;

        // Only depths of up to 32 bits get past these tests, which TakeNumber needs because it
        // fills a 32-bit number.
        const bool knownPixels =
            mKind == kTrueColour
                ? IsColourDepth(mDepth)
                : (mKind == kGrey || (mKind == kColourMapped && hasPalette)) && (mDepth == 8 || mDepth == 16);
        if (!knownPixels || hasPalette > 1 || (hasPalette && !IsColourDepth(paletteDepth)))
            return "it is not a PNG, JPEG, GIF, TGA or JPEG 2000 file";

        for (uint32_t i = 0; i < idLength; ++i)
            TakeNumber(8);
        // A true-colour picture may carry a palette too. It is read all the same, because the
        // pixels start after it.
        for (uint32_t i = 0; hasPalette && i < paletteLength; ++i)
            mPalette.push_back(TakeColour(paletteDepth));

        if (!IsAcceptableSize(width, height))
            return kSizeError;
        // A header alone may claim a huge picture; the pixels must be there before room is made for them.
        if (mTruncated || mInput.size() < LeastPixelBytes(uint64_t{width} * height, type & kRunLengthFlag))
            return kTruncatedError;
        Allocate(bitmap, width, height);
        ReadPixels(bitmap.pixels, type & kRunLengthFlag);
        // For run-length coded pixels the size test above is only a lower bound, so the input can
        // still end early. The bitmap is then already allocated and partly filled.
        if (mTruncated)
            return kTruncatedError;
        TurnUpright(bitmap);
        return {};
    }

private:
    static bool IsColourDepth(uint32_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

    /// The fewest bytes that can hold that many pixels: one packet for each 128 of them when run-length
    /// coded.
    uint64_t LeastPixelBytes(uint64_t pixelCount, bool runLengthCoded) const {
        // 300 pixels of 24 bits take 900 bytes plain, but run-length coded perhaps only (300 +
        // 127) / 128 = 3 packets of 1 + 3 bytes, 12 in all. A depth of 15 rounds up to 2 bytes.
        const uint64_t pixelBytes = (mDepth + 7) / 8;
        return runLengthCoded ? (pixelCount + 127) / 128 * (1 + pixelBytes) : pixelCount * pixelBytes;
    }

    uint32_t TakeNumber(uint32_t bits) {
        const size_t size = (bits + 7) / 8;
        uint32_t number = 0;
        mTruncated |= TakeBytes(mInput, &number, size) != size;
        return number;
    }

    uint32_t TakeColour(uint32_t bits) {
        const uint32_t stored = TakeNumber(bits);
        if (bits >= 24)
            return bits == 32 ? stored : stored | PackPixel(0, 0, 0);
        // Stretches 5 bits to 8: 31 gives 255, and 16 gives 16 * 255 / 31 = 131.
        const auto channel = [&](int shift) { return (stored >> shift & 31) * 255 / 31; };
        // The top bit counts as alpha only when the descriptor declares alpha bits; otherwise the
        // colour is opaque.
        const bool transparent = bits == 16 && (mDescriptor & kAlphaBitsMask) && !(stored >> 15);
        return PackPixel(channel(10), channel(5), channel(0), transparent ? 0 : 255);
    }

    uint32_t TakePixel() {
        if (mKind == kTrueColour)
            return TakeColour(mDepth);
        const uint32_t stored = TakeNumber(mDepth);
        // The subtraction is unsigned: with a first index of 16, a stored 10 wraps to 4294967290,
        // fails the size test and gives 0, just as an index past the end does.
        if (mKind == kColourMapped)
            return stored - mFirstIndex < mPalette.size() ? mPalette[stored - mFirstIndex] : 0;
        const uint32_t grey = stored & 0xFF;
        return PackPixel(grey, grey, grey, mDepth == 16 ? stored >> 8 : 255);
    }

    void ReadPixels(std::span<uint32_t> pixels, bool runLengthCoded) {
        while (!pixels.empty() && !mTruncated) {
            const uint32_t packet = runLengthCoded ? TakeNumber(8) : 0;
            // 0x83 stands for 3 + 1 = 4 equal pixels and 0x03 for 4 separate ones; plain data
            // passes as packets of one pixel. A run may cross rows, and the last is cut to the
            // room left.
            const auto run = pixels.first(std::min<size_t>((packet & ~kRepeatPacketFlag) + 1, pixels.size()));
            if (packet & kRepeatPacketFlag)
                std::ranges::fill(run, TakePixel());
            else
                std::ranges::generate(run, [this] { return TakePixel(); });
            pixels = pixels.subspan(run.size());
        }
    }

    // Rows come bottom-up unless the flag says otherwise. Of 5 rows, 0 and 4 change places, then 1
    // and 3, and row 2 stays.
    void TurnUpright(Bitmap& bitmap) const {
        for (int y = 0; !(mDescriptor & kTopDownFlag) && y < bitmap.height / 2; ++y)
            std::swap_ranges(RowOf(bitmap, y), RowOf(bitmap, y + 1), RowOf(bitmap, bitmap.height - 1 - y));
        for (int y = 0; (mDescriptor & kRightToLeftFlag) && y < bitmap.height; ++y)
            std::reverse(RowOf(bitmap, y), RowOf(bitmap, y + 1));
    }

    std::string_view mInput;
    bool mTruncated = false;
    uint32_t mKind = 0;
    uint32_t mDepth = 0;
    uint32_t mDescriptor = 0;
    uint32_t mFirstIndex = 0;
    std::vector<uint32_t> mPalette;
};

} // namespace

std::string DecodeTga(std::string_view bytes, Bitmap& bitmap) {
    return TgaReader(bytes).Read(bitmap);
}

} // namespace larkmead::images
