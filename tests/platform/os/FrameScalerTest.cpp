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

/// The largest difference of a channel between two rows.
int Difference(const SDL_Surface& a, const SDL_Surface& b, int y) {
    const auto* first = static_cast<const uint32_t*>(a.pixels) + y * a.pitch / 4;
    const auto* second = static_cast<const uint32_t*>(b.pixels) + y * b.pitch / 4;
    int most = 0;
    for (int x = 0; x < a.w; ++x)
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int(first[x] >> shift & 0xFF) - int(second[x] >> shift & 0xFF)));
    return most;
}

TEST(OsFrameScaler, ChangedRowsComeOutAsInTheWholeFrame) {
    std::mt19937 random;
    Frame frame{{80, 60}, std::vector<uint32_t>(80 * 60)};
    for (uint32_t& pixel : frame.pixels)
        pixel = random() & 0xFFFFFF;
    const struct {
        Size window;
        int first, end;
    } cases[] = {{{192, 108}, 0, 60},  {{192, 108}, 17, 18}, {{192, 108}, 0, 1}, {{192, 108}, 55, 60},
                 {{192, 108}, 20, 41}, {{80, 60}, 3, 9},     {{101, 77}, 30, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " rows " << c.first);
        const Area view = {(c.window.width - c.window.height * 4 / 3) / 2, 0, c.window.height * 4 / 3,
                           c.window.height};
        FrameScaler scaler;
        const Surface whole = MakeSurface(c.window);
        ASSERT_GT(scaler.Scale(frame, 0, 60, *whole, view).h, 0);

        const Surface part = MakeSurface(c.window);
        const SDL_Rect changed = scaler.Scale(frame, c.first, c.end, *part, view);
        EXPECT_LE(changed.y, view.y + c.first * view.height / 60);
        EXPECT_GE(changed.y + changed.h, (c.end * view.height + 59) / 60);
        // SDL's filter steps through a part in steps rounded a little differently from those of the whole.
        for (int y = changed.y; y < changed.y + changed.h; ++y)
            ASSERT_LE(Difference(*part, *whole, y), 2) << "row " << y;
    }
}

} // namespace
} // namespace larkmead::os
