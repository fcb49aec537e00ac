/*
 * Makes the pictures and the draw lists that the painters share. `Pictures` paints its set by
 * formula once, on first use. `MakeScenes` fills its scenes from a single `DrawMaker`, whose
 * random generator has a fixed seed, so each run draws the same things in the same places. Adding
 * or moving a random draw therefore changes everything made after it.
 */
#include "Scenes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace larkmead::bench {
namespace {

// These indices must match the order in which `Pictures` adds its pictures.
constexpr int kBackground = 0;
constexpr int kGlyphSheet = 1;
constexpr int kMask = 2;
constexpr int kFirstSprite = 3;
constexpr int kSpriteCount = 16;
constexpr int kGlyphCell = 16;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphRows = 6;
/// Holds the biggest sprite.
constexpr int kSmallTarget = 256;

std::uint32_t Premultiplied(int alpha, int red, int green, int blue) {
    // Channels wrap at 256, so a caller may pass a bare coordinate: 300 counts as 44. Alpha is not
    // wrapped and must be 0 to 255. At alpha 128 a red of 40 is stored as 20.
    const auto scaled = [alpha](int channel) { return std::uint32_t((channel & 0xFF) * alpha / 255); };
    return std::uint32_t(alpha) << 24 | scaled(red) << 16 | scaled(green) << 8 | scaled(blue);
}

template <typename Function>
Picture Paint(int width, int height, Function pixelAt) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(pixelAt(x, y));
    return picture;
}

/// Like game art: an opaque body, a soft edge and empty corners.
Picture PaintSprite(int size) {
    // Distance is 1 at the rim. Alpha is full up to 0.8 of the radius and then falls in a straight
    // line: at 0.9 it is 127, and beyond the rim the clamp makes it 0.
    return Paint(size, size, [radius = size / 2.0](int x, int y) {
        const double distance = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
        return Premultiplied(int(255 * std::clamp((1 - distance) * 5, 0.0, 1.0)), 3 * x, 2 * y, x + y);
    });
}

class DrawMaker {
public:
    Draw Sprite(Draw::Kind kind) {
        const int picture = Between(kFirstSprite, kFirstSprite + kSpriteCount - 1);
        const int size = Pictures()[picture].width;
        return {.kind = kind, .box = Somewhere(size, size), .picture = picture, .mask = kMask};
    }

    Draw Transformed() {
        // The box is placed for the unscaled sprite, so the drawn shape can reach past the screen:
        // a side of 256 at 1.5 becomes 384. Painters have to clip it.
        Draw draw = Sprite(Draw::Kind::Transformed);
        draw.scale = Between(50, 150) / 100.0;
        draw.angle = Between(1, 359) * std::numbers::pi / 180;
        return draw;
    }

    Draw Glyph() {
        return {.kind = Draw::Kind::Glyph,
                .box = Somewhere(Between(10, 14), kGlyphCell),
                .picture = kGlyphSheet,
                .sourceX = Between(0, kGlyphColumns - 1) * kGlyphCell,
                .sourceY = Between(0, kGlyphRows - 1) * kGlyphCell,
                .color = Premultiplied(255, 250, 200, 60)};
    }

    Draw Fill() {
        // Drawn in a statement of its own because the order in which function arguments are
        // evaluated is not fixed; two random calls in one argument list could swap their values
        // between compilers.
        const int width = Between(50, 400);
        return {.kind = Draw::Kind::Fill,
                .box = Somewhere(width, Between(20, 200)),
                .color = Premultiplied(Between(0, 1) ? 255 : 128, 40, 90, 160)};
    }

private:
    // Both ends are included: for 10 to 14 the remainder is 0 to 4. The standard fixes the output
    // of `mt19937`, so the numbers are the same with every library, which
    // `uniform_int_distribution` would not promise.
    int Between(int low, int high) { return low + int(mRandom() % unsigned(high - low + 1)); }

    // Keeps the box wholly on the screen, which requires that it is no bigger than the screen.
    Box Somewhere(int width, int height) {
        return {Between(0, kScreenWidth - width), Between(0, kScreenHeight - height), width, height};
    }

    std::mt19937 mRandom;
};

} // namespace

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> made;
        made.push_back(
            Paint(kScreenWidth, kScreenHeight, [](int x, int y) { return Premultiplied(255, x, y, x ^ y); }));
        made.push_back(Paint(kGlyphColumns * kGlyphCell, kGlyphRows * kGlyphCell, [](int x, int y) {
            // Doubling and clamping turns the waves into solid strokes with narrow soft edges;
            // negative values become clear gaps.
            const double ink = 2 * std::sin(x * 0.9 + y * 0.2) * std::cos(y * 0.5);
            return Premultiplied(int(255 * std::clamp(ink, 0.0, 1.0)), 255, 255, 255);
        }));
        made.push_back(
            Paint(256, 256, [](int x, int y) { return Premultiplied((x + y) / 2, 255, 255, 255); }));
        // Sizes run evenly from 64 to 256 in whole numbers: the second sprite is 64 + 192 / 15 =
        // 76 wide.
        for (int i = 0; i < kSpriteCount; ++i)
            made.push_back(PaintSprite(64 + i * (256 - 64) / (kSpriteCount - 1)));
        return made;
    }();
    return pictures;
}

std::vector<Scene> MakeScenes() {
    using enum Draw::Kind;
    DrawMaker make;
    // Takes the list by value and returns the longer one, so `frame` can be passed in and assigned
    // again.
    const auto add = [](std::vector<Draw> draws, int count, auto makeOne) {
        std::generate_n(std::back_inserter(draws), count, makeOne);
        return draws;
    };
    const auto sprite = [&] { return make.Sprite(Sprite); };
    const auto transformed = [&] { return make.Transformed(); };
    const auto glyph = [&] { return make.Glyph(); };

    const Draw copy{.kind = Copy, .box = {0, 0, kScreenWidth, kScreenHeight}, .picture = kBackground};
    std::vector<Draw> frame = add({copy}, 150, sprite);
    frame = add(frame, 30, transformed);
    frame = add(frame, 400, glyph);
    frame = add(frame, 10, [&] { return make.Fill(); });

    std::vector<Scene> scenes = {
        {"1 full-screen copy", {copy}},
        {"2 blended sprites", add({}, 300, sprite)},
        {"3 turned sprites", add({}, 100, transformed)},
        {"4 glyphs", add({}, 2000, glyph)},
        {"5 typical frame", frame},
        {"stretch to 1080 rows",
         {{.kind = Stretch, .box = {240, 0, 1440, 1080}, .picture = kBackground}},
         1920,
         1080},
        {"masked sprites", add({}, 100, [&] { return make.Sprite(Masked); })},
        {"additive sprites", add({}, 100, [&] { return make.Sprite(Additive); })},
    };
    // The same draws all at one corner of a target small enough for the target and the sprites to fit the
    // nearer caches together: how much of the time above is spent waiting for memory.
    Scene inCache{"additive sprites in L2", scenes.back().draws, kSmallTarget, kSmallTarget};
    // These draws were copied from the scene at the end of the list, so the additive one has to
    // stay last there. At 0, 0 even the biggest sprite, 256 wide, just fits the target.
    for (Draw& draw : inCache.draws)
        draw.box.x = draw.box.y = 0;
    scenes.push_back(std::move(inCache));
    return scenes;
}

} // namespace larkmead::bench
