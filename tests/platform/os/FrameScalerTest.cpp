/*
 * Checks that scaling a changed part of a frame gives the same pixels as scaling the whole frame,
 * and that a picture fills its view without touching the bars beside it. Both tests draw into SDL
 * surfaces in memory, so they need no window. The first scales one frame twice with the same
 * scaler, first whole and then in part, and compares the two surfaces inside the rectangle that
 * the second call returns.
 */
#include "platform/os/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace larkmead::os {
namespace {

using Surface = SdlPointer<SDL_Surface, SDL_FreeSurface>;

Surface MakeSurface(Size size) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888));
}

/// The largest difference of a channel between two surfaces in a rectangle.
int Difference(const SDL_Surface& a, const SDL_Surface& b, const SDL_Rect& area) {
    int most = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes and a pixel has 4 of them, so y * pitch / 4 is the row's first
        // pixel. Each surface uses its own pitch, because rows may be padded.
        const auto* first = static_cast<const uint32_t*>(a.pixels) + y * a.pitch / 4;
        const auto* second = static_cast<const uint32_t*>(b.pixels) + y * b.pitch / 4;
        for (int x = area.x; x < area.x + area.w; ++x)
            for (int shift = 0; shift < 24; shift += 8)
                most =
                    std::max(most, std::abs(int(first[x] >> shift & 0xFF) - int(second[x] >> shift & 0xFF)));
    }
    return most;
}

TEST(OsFrameScaler, ChangedPartsComeOutAsInTheWholeFrame) {
    // The default seed gives the same noise in every run, so a failure can be repeated. Noise also
    // makes neighbouring pixels differ, which a smooth picture might hide.
    std::mt19937 random;
    Frame frame{{80, 60}, std::vector<uint32_t>(80 * 60)};
    for (uint32_t& pixel : frame.pixels)
        pixel = random() & 0xFFFFFF;
    const struct {
        Size window;
        Area changed;
    } cases[] = {
        {{192, 108}, {0, 0, 80, 60}}, {{192, 108}, {0, 17, 80, 1}},  {{192, 108}, {0, 0, 1, 1}},
        {{192, 108}, {79, 55, 1, 5}}, {{192, 108}, {31, 20, 7, 21}}, {{80, 60}, {3, 3, 9, 6}},
        {{101, 77}, {40, 30, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " from " << c.changed.x
                                        << "," << c.changed.y);
        // A 4:3 view of full height in the middle: 192x108 gives a width of 144 at x = 24. For
        // 101x77 the width is 102 at x = 0, one column more than the window has.
        const Area view = {(c.window.width - c.window.height * 4 / 3) / 2, 0, c.window.height * 4 / 3,
                           c.window.height};
        FrameScaler scaler;
        const Surface whole = MakeSurface(c.window);
        ASSERT_GT(scaler.Scale(frame, {0, 0, 80, 60}, *whole, view).h, 0);

        const Surface part = MakeSurface(c.window);
        const SDL_Rect scaled = scaler.Scale(frame, c.changed, *part, view);
        // Rounds down: row 17 of 60 starts at 17 * 108 / 60 = 30. The scaler may return more than
        // this area, but not less.
        const auto toView = [](int at, int size, int viewSize) { return at * viewSize / size; };
        EXPECT_LE(scaled.x, view.x + toView(c.changed.x, 80, view.width));
        EXPECT_LE(scaled.y, view.y + toView(c.changed.y, 60, view.height));
        EXPECT_GE(scaled.x + scaled.w, view.x + toView(c.changed.x + c.changed.width, 80, view.width));
        EXPECT_GE(scaled.y + scaled.h, view.y + toView(c.changed.y + c.changed.height, 60, view.height));
        EXPECT_EQ(Difference(*part, *whole, scaled), 0);
    }
}

TEST(OsFrameScaler, OneColourFillsTheViewAndNothingElseOnEitherKindOfTarget) {
    const Frame frame{{80, 60}, std::vector<uint32_t>(80 * 60, 0x3366CC)};
    const Area view{20, 0, 144, 108};
    // The two formats hold red and blue in opposite places, so 0x3366CC must arrive as 0xCC6633 in
    // the second.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const Surface target(SDL_CreateRGBSurfaceWithFormat(0, 192, 108, 32, format));
        const SDL_Rect scaled = FrameScaler().Scale(frame, {0, 0, 80, 60}, *target, view);
        EXPECT_EQ(scaled.x, view.x);
        EXPECT_EQ(scaled.w, view.width);
        EXPECT_EQ(scaled.h, view.height);
        const Uint32 colour = SDL_MapRGB(target->format, 0x33, 0x66, 0xCC);
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 192; ++x) {
                const Uint32 pixel = static_cast<const uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
                const bool inView = x >= view.x && x < view.x + view.width;
                // The mask drops the top byte, which is alpha in one format and unused in the
                // other. Outside the view the surface must keep the zeros it was created with.
                ASSERT_EQ(pixel & 0xFFFFFF, inView ? colour & 0xFFFFFF : 0u) << x << "," << y;
            }
    }
}

} // namespace
} // namespace larkmead::os
