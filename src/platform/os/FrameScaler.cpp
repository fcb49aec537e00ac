#include "platform/os/FrameScaler.h"

#include <algorithm>
#include <numeric>

namespace larkmead::os {

SDL_Rect FrameScaler::Scale(const Frame& frame, int firstRow, int endRow, SDL_Surface& target,
                            const Area& view) {
    const auto [width, height] = frame.size;
    const SdlPointer<SDL_Surface, SDL_FreeSurface> picture(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), width, height, 32,
        width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888));
    if (!picture || view.width <= 0 || view.height <= 0)
        return {};
    if (view.width == width && view.height == height) {
        const SDL_Rect rows{0, firstRow, width, endRow - firstRow};
        SDL_Rect placed{view.x, view.y + firstRow, width, endRow - firstRow};
        return SDL_BlitSurface(picture.get(), &rows, &target, &placed) == 0 ? placed : SDL_Rect{};
    }

    // Bands of `step` rows land on whole rows of the view. A band more on either side gives the filter the
    // neighbours that it would have in the whole frame; only the rows between are kept.
    const int divisor = std::gcd(height, view.height);
    const int step = height / divisor;
    const auto toView = [&](int row) { return row * view.height / height; };
    const int first = std::max(0, firstRow / step * step - step);
    const int end = std::min(height, (endRow + step - 1) / step * step + step);
    const int keptFirst = first == 0 ? 0 : first + step;
    const int keptEnd = end == height ? height : end - step;

    const int scratchHeight = toView(end) - toView(first);
    if (!mScratch || mScratch->w != view.width || mScratch->h < scratchHeight) {
        mScratch.reset(SDL_CreateRGBSurfaceWithFormat(0, view.width, std::max(scratchHeight, view.height), 32,
                                                      SDL_PIXELFORMAT_RGB888));
        if (!mScratch)
            return {};
    }
    SDL_Rect source{0, first, width, end - first};
    SDL_Rect scaled{0, 0, view.width, scratchHeight};
    if (SDL_SoftStretchLinear(picture.get(), &source, mScratch.get(), &scaled) != 0)
        return {};
    SDL_Rect kept{0, toView(keptFirst) - toView(first), view.width, toView(keptEnd) - toView(keptFirst)};
    SDL_Rect placed{view.x, view.y + toView(keptFirst), view.width, kept.h};
    return SDL_BlitSurface(mScratch.get(), &kept, &target, &placed) == 0 ? placed : SDL_Rect{};
}

} // namespace larkmead::os
