/*
 * Paints the same scenes with pixman, as the rival to the device. One painter translates each draw
 * into a prepared composite call and replays the list. The other puts the glyphs into pixman's
 * glyph cache and draws them all with one call. Both let pixman write straight into a pixel vector
 * they own, which is also what `ReadPixels` returns.
 */
#include "Painters.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace larkmead::bench {
namespace {

using Image =
    std::unique_ptr<pixman_image_t, decltype([](pixman_image_t* image) { pixman_image_unref(image); })>;

// The image borrows the picture's pixels without copying them, so the picture must outlive it. The
// pictures passed here come from `Pictures()`, which keeps them until the program ends.
Image Wrap(const Picture& picture) {
    auto* pixels = const_cast<std::uint32_t*>(picture.pixels.data()); // only ever a source
    return Image(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height, pixels, picture.width * 4));
}

// Copying into an 8-bit alpha format drops the colour channels. With no buffer given, pixman
// allocates and owns the pixels.
Image AlphaOf(const Picture& picture) {
    Image alpha(pixman_image_create_bits(PIXMAN_a8, picture.width, picture.height, nullptr, 0));
    pixman_image_composite32(PIXMAN_OP_SRC, Wrap(picture).get(), nullptr, alpha.get(), 0, 0, 0, 0, 0, 0,
                             picture.width, picture.height);
    return alpha;
}

Image Solid(std::uint32_t argb) {
    // Widens 8 bits to 16 so that the ends of the range match: 0x80 becomes 0x8080 and 0xFF
    // becomes 0xFFFF. A plain shift would leave full alpha slightly below opaque.
    const auto channel = [argb](int shift) { return std::uint16_t((argb >> shift & 0xFF) * 0x101); };
    const pixman_color_t color{channel(16), channel(8), channel(0), channel(24)};
    return Image(pixman_image_create_solid_fill(&color));
}

/// The transform leads from the target to the picture.
Image Filtered(const Picture& picture, const pixman_f_transform& transform) {
    Image image = Wrap(picture);
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &transform);
    pixman_image_set_transform(image.get(), &fixed);
    pixman_image_set_filter(image.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return image;
}

/// Gives pixman each draw in the form it is fastest at: glyphs and masks are 8-bit alpha images, and all
/// images and transforms are set up beforehand.
class PixmanPainter : public Painter {
public:
    // `mTarget` is a view of the buffer of `mPixels`, so `mPixels` is declared first, to be built
    // before it and destroyed after it, and must never be resized.
    explicit PixmanPainter(const Scene& scene)
        : mPixels(std::size_t(scene.width) * scene.height),
          mTarget(pixman_image_create_bits(PIXMAN_a8r8g8b8, scene.width, scene.height, mPixels.data(),
                                           scene.width * 4)) {
        // The alpha images come before the calls, because `Prepare` takes pointers to them.
        for (const Picture& picture : Pictures())
            mAlphas.push_back(AlphaOf(picture));
        for (const Draw& draw : scene.draws)
            mCalls.push_back(Prepare(draw));
    }

    void Paint() override {
        for (const Call& call : mCalls)
            pixman_image_composite32(call.op, call.source.get(), call.mask, mTarget.get(), 0, 0, call.maskX,
                                     call.maskY, call.box.x, call.box.y, call.box.width, call.box.height);
    }

    std::vector<std::uint32_t> ReadPixels() const override { return mPixels; }

private:
    struct Call {
        pixman_op_t op;
        Image source;
        Box box;
        // Borrowed from `mAlphas`, while `source` is owned by the call.
        pixman_image_t* mask = nullptr;
        int maskX = 0;
        int maskY = 0;
    };

    Call Prepare(const Draw& draw) const {
        const Picture& picture = Pictures()[draw.picture];
        switch (draw.kind) {
        case Draw::Kind::Copy:
            return {PIXMAN_OP_SRC, Wrap(picture), draw.box};
        case Draw::Kind::Stretch:
            return PrepareStretch(picture, draw.box);
        case Draw::Kind::Additive:
            return {PIXMAN_OP_ADD, Wrap(picture), draw.box};
        case Draw::Kind::Masked:
            return {PIXMAN_OP_OVER, Wrap(picture), draw.box, mAlphas[draw.mask].get()};
        case Draw::Kind::Transformed:
            return PrepareTransformed(picture, draw);
        case Draw::Kind::Glyph:
            // The colour is the source and the sheet's alpha is the mask; `sourceX` and `sourceY`
            // pick the cell by moving the mask, not the source.
            return {PIXMAN_OP_OVER, Solid(draw.color), draw.box, mAlphas[draw.picture].get(),
                    draw.sourceX,   draw.sourceY};
        case Draw::Kind::Fill:
            return {PIXMAN_OP_OVER, Solid(draw.color), draw.box};
        case Draw::Kind::Sprite:
            break;
        }
        return {PIXMAN_OP_OVER, Wrap(picture), draw.box};
    }

    static Call PrepareStretch(const Picture& picture, const Box& box) {
        pixman_f_transform transform;
        // Picture pixels per target pixel: 800 columns stretched to 1440 give a step of about
        // 0.556.
        pixman_f_transform_init_scale(&transform, double(picture.width) / box.width,
                                      double(picture.height) / box.height);
        Image source = Filtered(picture, transform);
        // Filtering at the border reads beyond the picture. Repeating the edge pixels keeps the
        // border opaque; without it transparent black would be mixed in.
        pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
        return {PIXMAN_OP_SRC, std::move(source), box};
    }

    /// pixman has no quads; it composites the bounding box of the turned square.
    static Call PrepareTransformed(const Picture& picture, const Draw& draw) {
        const double cosine = std::cos(draw.angle);
        const double sine = std::sin(draw.angle);
        // Half the width serves both axes, so the picture must be square, as the sprites are.
        const double half = picture.width / 2.0;
        // Half the side of the box around the turned square. A sprite 64 wide at scale 1, turned
        // by 45 degrees, reaches 32 * 1.414 = 45.25, which makes `size` 91.
        const double reach = half * draw.scale * (std::abs(cosine) + std::abs(sine));
        const double centreX = draw.box.x + half;
        const double centreY = draw.box.y + half;
        const int size = int(2 * reach) + 1;
        const Box bounds{int(std::floor(centreX - reach)), int(std::floor(centreY - reach)), size, size};

        pixman_f_transform transform;
        // Each step is applied after the ones before it, so the order matters: move the centre to
        // the origin, turn back, undo the scale, move to the picture's centre. The target's centre
        // thus becomes (0, 0), stays there through turning and scaling, and ends at (`half`,
        // `half`).
        pixman_f_transform_init_translate(&transform, bounds.x - centreX, bounds.y - centreY);
        pixman_f_transform_rotate(&transform, nullptr, cosine, -sine);
        pixman_f_transform_scale(&transform, nullptr, 1 / draw.scale, 1 / draw.scale);
        pixman_f_transform_translate(&transform, nullptr, half, half);
        return {PIXMAN_OP_OVER, Filtered(picture, transform), bounds};
    }

    std::vector<std::uint32_t> mPixels;
    Image mTarget;
    std::vector<Image> mAlphas;
    std::vector<Call> mCalls;
};

/// Hands all glyphs of the scene to pixman at once, from its glyph cache, each straight onto the target.
class PixmanGlyphPainter : public Painter {
public:
    explicit PixmanGlyphPainter(const Scene& scene)
        : mPixels(std::size_t(scene.width) * scene.height),
          mTarget(pixman_image_create_bits(PIXMAN_a8r8g8b8, scene.width, scene.height, mPixels.data(),
                                           scene.width * 4)),
          mCache(pixman_glyph_cache_create()) {
        // The sheet is taken from the first draw, so the scene must not be empty and all its
        // glyphs must come from one picture.
        const Image sheet = AlphaOf(Pictures()[scene.draws.front().picture]);
        // pixman accepts new glyphs only while the cache is frozen.
        pixman_glyph_cache_freeze(mCache.get());
        for (const Draw& draw : scene.draws) {
            // One source serves the whole call, so the colour of the last draw applies to every
            // glyph; all must have the same one.
            mColor = draw.color;
            // One glyph for each cell and width.
            const std::uintptr_t cell =
                std::uintptr_t(draw.sourceY) << 20 | draw.sourceX << 8 | draw.box.width;
            // The fields stay apart while widths are below 256 and `sourceX` is below 4096. The
            // height is not part of the key, so draws of one cell and width must agree on it.
            const auto key = reinterpret_cast<void*>(cell + 1);
            const void* glyph = pixman_glyph_cache_lookup(mCache.get(), nullptr, key);
            if (!glyph) {
                Image cell(pixman_image_create_bits(PIXMAN_a8, draw.box.width, draw.box.height, nullptr, 0));
                pixman_image_composite32(PIXMAN_OP_SRC, sheet.get(), nullptr, cell.get(), draw.sourceX,
                                         draw.sourceY, 0, 0, 0, 0, draw.box.width, draw.box.height);
                // pixman keeps its own copy of the pixels, so `cell` may go at the end of the
                // block. With the origin at 0, 0 a glyph's position is its top left corner.
                glyph = pixman_glyph_cache_insert(mCache.get(), nullptr, key, 0, 0, cell.get());
            }
            mGlyphs.push_back({draw.box.x, draw.box.y, glyph});
        }
        // The pointers in `mGlyphs` are used after the thaw, when pixman may evict from a cache
        // grown too large. `DrawMaker` yields at most 96 cells in 5 widths, 480 glyphs.
        pixman_glyph_cache_thaw(mCache.get());
        mSource = Solid(mColor);
    }

    void Paint() override {
        pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, mSource.get(), mTarget.get(), 0, 0, 0, 0,
                                        mCache.get(), int(mGlyphs.size()), mGlyphs.data());
    }

    std::vector<std::uint32_t> ReadPixels() const override { return mPixels; }

private:
    using Cache =
        std::unique_ptr<pixman_glyph_cache_t,
                        decltype([](pixman_glyph_cache_t* cache) { pixman_glyph_cache_destroy(cache); })>;

    std::vector<std::uint32_t> mPixels;
    Image mTarget;
    Cache mCache;
    std::vector<pixman_glyph_t> mGlyphs;
    std::uint32_t mColor = 0;
    Image mSource;
};

} // namespace

std::unique_ptr<Painter> MakePixmanPainter(const Scene& scene) {
    return std::make_unique<PixmanPainter>(scene);
}

std::unique_ptr<Painter> MakePixmanGlyphPainter(const Scene& scene) {
    return std::make_unique<PixmanGlyphPainter>(scene);
}

} // namespace larkmead::bench
