/*
 * Blends, cuts and measures images pixel by pixel through their raw bits. The stamping code clips
 * to the canvas and converts straight-alpha stamps on the way, while the layer functions walk
 * several buffers with one index and so insist on equal sizes. Layers are rebuilt from an
 * untouched source on each call, so repeated calls lose no colour. Functions that write into an
 * image's bits finish by marking them changed, and those that judge a step return alpha sums or a
 * flag.
 */
#include "cooking/Compositing.h"

#include "render/Image.h"

#include <algorithm>

namespace larkmead::compositing {

namespace {

constexpr uint32_t Alpha(uint32_t pixel) {
    return pixel >> 24;
}
constexpr uint32_t Channel(uint32_t pixel, int shift) {
    return pixel >> shift & 0xFF;
}

/// a x b / 255, rounded.
constexpr uint32_t Scale(uint32_t a, uint32_t b) {
    // The 128 rounds, and adding t >> 8 turns the division by 256 into one by 255. For 255 x 255,
    // t is 65153, and (65153 + 254) >> 8 gives 255 again, so full alpha loses nothing.
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

uint32_t Premultiplied(uint32_t pixel) {
    const uint32_t a = Alpha(pixel);
    if (a == 255)
        return pixel;
    // Half-transparent pure red, 0x80FF0000, becomes 0x80800000.
    return a << 24 | Scale(Channel(pixel, 16), a) << 16 | Scale(Channel(pixel, 8), a) << 8 |
           Scale(pixel & 0xFF, a);
}

/// Calls `blend(canvasPixel, stampPixel)` for every pixel where the stamp at (x, y) lies over the canvas.
template <typename Blend>
void ForOverlap(Image& canvas, Image& stamp, int x, int y, Blend blend) {
    uint32_t* to = canvas.GetBits();
    const uint32_t* from = stamp.GetBits();
    if (!to || !from)
        return;
    // The overlap is in canvas coordinates. Subtracting x and y below turns it into stamp
    // coordinates: a stamp placed at x = -3 is read from its column 3 on.
    const Rect area = Rect(0, 0, canvas.GetWidth(), canvas.GetHeight())
                          .Intersection(Rect(x, y, stamp.GetWidth(), stamp.GetHeight()));
    if (area.IsEmpty())
        return;
    // A straight-alpha stamp is converted pixel by pixel as it is read, so the stamp itself stays
    // unchanged and `blend` can count on premultiplied input.
    const bool premultiplied = stamp.IsPremultiplied();
    for (int row = area.y; row < area.y + area.height; ++row) {
        uint32_t* target = to + static_cast<size_t>(row) * canvas.GetWidth() + area.x;
        const uint32_t* source = from + static_cast<size_t>(row - y) * stamp.GetWidth() + (area.x - x);
        for (int i = 0; i < area.width; ++i)
            target[i] = blend(target[i], premultiplied ? source[i] : Premultiplied(source[i]));
    }
    canvas.MarkBitsChanged();
}

bool SameSize(Image& a, Image& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

} // namespace

void StampOver(Image& canvas, Image& stamp, int x, int y) {
    ForOverlap(canvas, stamp, x, y, [](uint32_t d, uint32_t s) {
        // A black stamp pixel of alpha 64 keeps 191 parts of the canvas: white goes to 191 in each
        // colour, then to 143 at the second stamp, while the alpha stays at 64 + 191 = 255.
        const uint32_t keep = 255 - Alpha(s);
        if (keep == 255)
            return d;
        if (keep == 0)
            return s;
        uint32_t out = 0;
        // Alpha goes through the same sum as the colours. The cap at 255 keeps a channel from
        // carrying over into the next one.
        for (int shift = 0; shift < 32; shift += 8)
            out |= std::min<uint32_t>(255, Channel(s, shift) + Scale(Channel(d, shift), keep)) << shift;
        return out;
    });
}

std::unique_ptr<Image> MakeFilled(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Image>();
    // When the image can't be created, the caller still gets an object, not null, but without the
    // fill.
    if (image->Create(width, height)) {
        std::ranges::fill(image->GetPixels(), argb);
        image->MarkBitsChanged();
    }
    return image;
}

std::unique_ptr<Image> CopyRect(Image& source, const Rect& rect) {
    auto copy = std::make_unique<Image>();
    copy->SetPremultiplied(source.IsPremultiplied());
    if (!copy->Create(rect.width, rect.height))
        return copy;
    const uint32_t* from = source.GetBits();
    uint32_t* to = copy->GetBits();
    // Only the part inside the source is copied, and it keeps its place within the rectangle: with
    // rect.x = -5, source column 0 lands in column 5 of the copy.
    const Rect area = Rect(0, 0, source.GetWidth(), source.GetHeight()).Intersection(rect);
    if (from && to && !area.IsEmpty()) {
        for (int row = area.y; row < area.y + area.height; ++row)
            std::copy_n(from + static_cast<size_t>(row) * source.GetWidth() + area.x, area.width,
                        to + static_cast<size_t>(row - rect.y) * rect.width + (area.x - rect.x));
    }
    copy->MarkBitsChanged();
    return copy;
}

int64_t SumAlpha(Image& image) {
    // 64 bits, because an opaque image of 4096 x 4096 already sums to 4278190080, too much for a
    // signed 32-bit number.
    int64_t sum = 0;
    for (const uint32_t pixel : image.GetPixels())
        sum += Alpha(pixel);
    return sum;
}

namespace {

/// 2^24 / a, rounded up, for dividing by an alpha with a multiplication.
struct Reciprocals {
    // Entry 0 stays 0 and is never used, since WithAlpha returns early for a pixel whose own alpha
    // is 0.
    uint32_t of[256] = {};
    constexpr Reciprocals() {
        for (uint32_t a = 1; a < 256; ++a)
            of[a] = ((1u << 24) + a - 1) / a;
    }
};
constexpr Reciprocals kReciprocals;

} // namespace

uint32_t WithAlpha(uint32_t pixel, int alpha) {
    const uint32_t own = Alpha(pixel);
    if (alpha <= 0)
        return 0;
    // Alpha can only go down here. Raising it would need colour detail that premultiplying has
    // already rounded away.
    if (static_cast<uint32_t>(alpha) >= own)
        return pixel;
    // channel x alpha / own, rounded; the products stay below 2^16, where the reciprocal is exact enough.
    const uint64_t reciprocal = kReciprocals.of[own];
    // Adding own / 2 rounds to nearest. Taking 0x80402000 to alpha 64 turns channel 64 into (64 x
    // 64 + 64) / 128 = 32, and the whole pixel into 0x40201000.
    const auto scaled = [&](int shift) {
        return static_cast<uint32_t>(((Channel(pixel, shift) * alpha + own / 2) * reciprocal) >> 24);
    };
    return static_cast<uint32_t>(alpha) << 24 | scaled(16) << 16 | scaled(8) << 8 | scaled(0);
}

int64_t RevealLayer(Image& layer, Image& source, Image& canvas, Coverage coverage, bool invert) {
    // One index runs through all three buffers, so unequal sizes would read or write out of
    // bounds. The 0 returned then looks the same as a layer with nothing covered.
    if (!SameSize(layer, source) || !SameSize(layer, canvas))
        return 0;
    uint32_t* shown = layer.GetBits();
    const uint32_t* from = source.GetBits();
    const uint32_t* marks = canvas.GetBits();
    if (!shown || !from || !marks)
        return 0;
    const bool premultiplied = source.IsPremultiplied();
    const size_t count = static_cast<size_t>(layer.GetWidth()) * layer.GetHeight();
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = from[i];
        const int own = static_cast<int>(Alpha(pixel));
        if (own == 0) {
            shown[i] = 0;
            continue;
        }
        // Untouched white gives 0 covered, and a mark that brought blue down to 191 gives 64.
        // Inverted, the same pixel gives 191.
        int covered = coverage == Coverage::kDarkened ? 255 - static_cast<int>(marks[i] & 0xFF)
                                                      : static_cast<int>(Alpha(marks[i]));
        if (invert)
            covered = 255 - covered;
        const int alpha = std::min(own, covered);
        // A premultiplied colour has to shrink along with its alpha. A straight one only needs its
        // alpha byte replaced.
        shown[i] =
            premultiplied ? WithAlpha(pixel, alpha) : (pixel & 0xFFFFFF) | static_cast<uint32_t>(alpha) << 24;
        sum += alpha;
    }
    layer.MarkBitsChanged();
    return sum;
}

bool Punch(Image& sheet, Image& hole, int x, int y) {
    uint32_t* to = sheet.GetBits();
    const uint32_t* from = hole.GetBits();
    if (!to || !from)
        return false;
    const Rect placed(x, y, hole.GetWidth(), hole.GetHeight());
    const Rect area = Rect(0, 0, sheet.GetWidth(), sheet.GetHeight()).Intersection(placed);
    bool bad = false;
    // Opaque hole pixels that stick out beyond the sheet cut into nothing.
    for (int row = 0; row < hole.GetHeight() && !bad; ++row) {
        for (int column = 0; column < hole.GetWidth(); ++column) {
            // This scan runs over the whole hole, also where it misses the sheet, so a hole placed
            // entirely outside can still report true although nothing is cut.
            if (!area.Contains(x + column, y + row) && Alpha(from[row * hole.GetWidth() + column]) == 255) {
                bad = true;
                break;
            }
        }
    }
    if (area.IsEmpty())
        return bad;
    const bool premultiplied = sheet.IsPremultiplied();
    for (int row = area.y; row < area.y + area.height; ++row) {
        uint32_t* target = to + static_cast<size_t>(row) * sheet.GetWidth() + area.x;
        const uint32_t* source = from + static_cast<size_t>(row - y) * hole.GetWidth() + (area.x - x);
        for (int i = 0; i < area.width; ++i) {
            const uint32_t own = Alpha(target[i]);
            const uint32_t cut = Alpha(source[i]);
            // Tested before this pixel is cut, so it sees only what earlier punches removed.
            if (own == 0 && cut == 255)
                bad = true;
            // This works on bits, not as a product: an opaque sheet pixel under a hole alpha of
            // 128 keeps 127, under 255 it keeps 0, and under 0 it stays whole.
            const uint32_t left = own & ~cut & 0xFF;
            if (left == own)
                continue;
            target[i] = premultiplied ? WithAlpha(target[i], static_cast<int>(left))
                                      : (target[i] & 0xFFFFFF) | left << 24;
        }
    }
    sheet.MarkBitsChanged();
    return bad;
}

BrowningSums Brown(Image* const sources[4], Image* const layers[3], Image& heatMap) {
    BrowningSums sums;
    for (int i = 0; i < 4; ++i) {
        // There are four sources but only three layers, hence the i < 3. On any mismatch both sums
        // come back as 0 and no layer is touched.
        if (!sources[i] || !SameSize(*sources[i], heatMap) ||
            (i < 3 && (!layers[i] || !SameSize(*layers[i], heatMap))))
            return sums;
    }
    const uint32_t* heat = heatMap.GetBits();
    const uint32_t* custard = sources[0]->GetBits();
    const uint32_t* looks[3] = {sources[1]->GetBits(), sources[2]->GetBits(), sources[3]->GetBits()};
    uint32_t* shown[3] = {layers[0]->GetBits(), layers[1]->GetBits(), layers[2]->GetBits()};
    if (!heat || !custard || !looks[0] || !looks[1] || !looks[2] || !shown[0] || !shown[1] || !shown[2])
        return sums;
    const size_t count = static_cast<size_t>(heatMap.GetWidth()) * heatMap.GetHeight();
    for (size_t i = 0; i < count; ++i) {
        const int a = static_cast<int>(Alpha(custard[i]));
        // Capping the heat at the custard's alpha keeps clear pixels around the custard from
        // browning or counting.
        const int h = std::min(a, 255 - static_cast<int>(heat[i] & 0xFF));
        const int light = std::min(a, 5 * h);
        // Each ramp starts from 0 at its threshold, as 5 x 85 - 425 = 0. On opaque custard, heat
        // 100 gives light 255, browned 75 and burnt 0; heat 180 gives browned 255 and burnt 50, so
        // a burnt pixel counts in both sums.
        const int browned = std::min(a, h < 85 ? 0 : 5 * h - 425);
        const int burnt = std::min(a, h < 170 ? 0 : 5 * h - 850);
        shown[0][i] = WithAlpha(looks[0][i], light);
        shown[1][i] = WithAlpha(looks[1][i], browned);
        shown[2][i] = WithAlpha(looks[2][i], burnt);
        sums.browned += browned;
        sums.burnt += burnt;
    }
    for (Image* layer : {layers[0], layers[1], layers[2]})
        layer->MarkBitsChanged();
    return sums;
}

} // namespace larkmead::compositing
