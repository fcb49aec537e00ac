#include "platform/os/FrameScaler.h"

#include <algorithm>
#include <numeric>

namespace larkmead::os {

namespace {

/// Where a stretch of pixels along one axis of the frame lands in the view. Pieces of `step` pixels land on
/// whole pixels of the view; a piece more on either side gives the filter the neighbours that it would have
/// in the whole frame, and only the pixels between are kept.
struct Stretch {
    Stretch(int first, int end, int size, int viewSize) : size(size), viewSize(viewSize) {
        const int step = size / std::gcd(size, viewSize);
        scaledFirst = std::max(0, first / step * step - step);
        scaledEnd = std::min(size, (end + step - 1) / step * step + step);
        keptFirst = scaledFirst == 0 ? 0 : scaledFirst + step;
        keptEnd = scaledEnd == size ? size : scaledEnd - step;
    }

    int ToView(int at) const { return at * viewSize / size; }

    int size;
    int viewSize;
    int scaledFirst, scaledEnd;
    int keptFirst, keptEnd;
};

} // namespace

SDL_Rect FrameScaler::Scale(const Frame& frame, const Area& changed, SDL_Surface& target, const Area& view) {
    const auto [width, height] = frame.size;
    const SdlPointer<SDL_Surface, SDL_FreeSurface> picture(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), width, height, 32,
        width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888));
    if (!picture || view.width <= 0 || view.height <= 0 || changed.width <= 0 || changed.height <= 0)
        return {};
    if (view.width == width && view.height == height) {
        SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
        SDL_Rect placed{view.x + changed.x, view.y + changed.y, changed.width, changed.height};
        return SDL_BlitSurface(picture.get(), &part, &target, &placed) == 0 ? placed : SDL_Rect{};
    }

    const Stretch across(changed.x, changed.x + changed.width, width, view.width);
    const Stretch down(changed.y, changed.y + changed.height, height, view.height);
    const int scratchWidth = across.ToView(across.scaledEnd) - across.ToView(across.scaledFirst);
    const int scratchHeight = down.ToView(down.scaledEnd) - down.ToView(down.scaledFirst);
    if (!mScratch || mScratch->w < scratchWidth || mScratch->h < scratchHeight) {
        mScratch.reset(
            SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32, SDL_PIXELFORMAT_RGB888));
        if (!mScratch)
            return {};
    }
    SDL_Rect source{across.scaledFirst, down.scaledFirst, across.scaledEnd - across.scaledFirst,
                    down.scaledEnd - down.scaledFirst};
    SDL_Rect scaled{0, 0, scratchWidth, scratchHeight};
    if (SDL_SoftStretchLinear(picture.get(), &source, mScratch.get(), &scaled) != 0)
        return {};
    SDL_Rect kept{across.ToView(across.keptFirst) - across.ToView(across.scaledFirst),
                  down.ToView(down.keptFirst) - down.ToView(down.scaledFirst),
                  across.ToView(across.keptEnd) - across.ToView(across.keptFirst),
                  down.ToView(down.keptEnd) - down.ToView(down.keptFirst)};
    SDL_Rect placed{view.x + across.ToView(across.keptFirst), view.y + down.ToView(down.keptFirst), kept.w,
                    kept.h};
    return SDL_BlitSurface(mScratch.get(), &kept, &target, &placed) == 0 ? placed : SDL_Rect{};
}

} // namespace larkmead::os
