/*
 * Redraws the part of a surface that a change in the frame reaches, and returns the rectangle it
 * touched. Equal sizes go through a plain SDL blit. Otherwise Axis finds the view's columns and
 * rows that the change reaches, MixedRow blends single frame rows across to those columns, and
 * Scale blends pairs of them down into one output row at a time. Those rows land straight in a
 * matching target, else in mConverted, which is blitted last.
 */
#include "platform/os/FrameScaler.h"

#include <algorithm>
#include <cstring>

namespace larkmead::os {

namespace {

using d3d9::Fixed;
using d3d9::kFixedBits;
using d3d9::kFixedOne;

/// Where the pixels of the view along one axis sample the frame: the centre of each view pixel, in texels of
/// the frame, as a fixed starting point and step so that any part gives the numbers of the whole.
struct Axis {
    // Going from 100 to 200 pixels gives a step of 0.5 and an origin of -0.25, so view pixels 0, 1
    // and 2 sample at -0.25, 0.25 and 0.75.
    Axis(int size, int viewSize)
        : step((std::int64_t(size) << kFixedBits) / viewSize), origin(step / 2 - kFixedOne / 2) {}

    Fixed At(int viewPixel) const { return Fixed(origin + step * viewPixel); }

    /// The first view pixel that samples at `coordinate` or after it.
    int FirstAtOrAfter(std::int64_t coordinate) const {
        // The division rounds up: with step 0.5 and origin -0.25, coordinate 2 gives 4.5 and so 5,
        // which samples at 2.25.
        return coordinate <= origin ? 0 : int((coordinate - origin + step - 1) / step);
    }

    /// The view pixels whose filter reads any of the frame pixels first .. end - 1, and one more on either
    /// side.
    std::pair<int, int> Reaching(int first, int end, int viewSize) const {
        // A sample between two frame pixels reads both, so the reach starts after first - 1 and
        // stops before end. For frame pixel 2 alone at double size, the bounds 3 and 7 widen to 2
        // and 8.
        return {std::max(0, FirstAtOrAfter(std::int64_t(first - 1) << kFixedBits) - 1),
                std::min(viewSize, FirstAtOrAfter(std::int64_t(end) << kFixedBits) + 1)};
    }

    std::int64_t step;
    std::int64_t origin;
};

bool IsXrgb(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

FrameScaler::FrameScaler() : mKernels(d3d9::FastestKernels()) {}

const d3d9::WidePixel* FrameScaler::MixedRow(const Frame& frame, int row, d3d9::Ramp u, int count) {
    // Neighbouring rows differ in parity, so fetching row + 1 leaves the row that the caller still
    // holds intact.
    const int slot = row % 2;
    d3d9::WidePixel* mixed = mMixed[slot].data();
    // A slot is known by its row number alone, so frame, u and count must stay the same until
    // Scale resets mRowInSlot.
    if (mRowInSlot[slot] != row) {
        const int width = frame.size.width;
        d3d9::Sampler sampler{frame.pixels.data(), width, frame.size.height, d3d9::kWeightOne - 1};
        int samplerRow = row;
        // Other rows are followed in the buffer by the next row's first pixel; the last has
        // nothing after it, so a longer copy stands in as a one-row image.
        if (row == frame.size.height - 1) {
            std::copy_n(&frame.pixels[std::size_t(row) * width], width, mLastRow.begin());
            sampler.texels = mLastRow.data();
            sampler.height = 1;
            samplerRow = 0;
        }
        mKernels.mixAcross(sampler, samplerRow, u, count, mixed);
        mRowInSlot[slot] = row;
    }
    return mixed;
}

SDL_Rect FrameScaler::Scale(const Frame& frame, const Area& changed, SDL_Surface& target, const Area& view) {
    const auto [width, height] = frame.size;
    if (view.width <= 0 || view.height <= 0 || changed.width <= 0 || changed.height <= 0 ||
        frame.pixels.size() != std::size_t(width) * height || target.format->BytesPerPixel != 4)
        return {};
    if (view.width == width && view.height == height) {
        const SdlPointer<SDL_Surface, SDL_FreeSurface> picture(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(frame.pixels.data()), width, height, 32,
            width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888));
        SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
        SDL_Rect placed{view.x + changed.x, view.y + changed.y, changed.width, changed.height};
        // SDL clips the blit to the target and writes the rectangle that remained into placed.
        return picture && SDL_BlitSurface(picture.get(), &part, &target, &placed) == 0 ? placed : SDL_Rect{};
    }

    const Axis across(width, view.width);
    const Axis down(height, view.height);
    const auto [left, right] = across.Reaching(changed.x, changed.x + changed.width, view.width);
    const auto [top, bottom] = down.Reaching(changed.y, changed.y + changed.height, view.height);
    const int count = right - left;
    if (count <= 0 || bottom <= top)
        return {};

    const std::size_t rowSize = std::size_t(count) + d3d9::kScratchPadding;
    for (auto& mixed : mMixed)
        if (mixed.size() < rowSize)
            mixed.resize(rowSize);
    if (mRow.size() < rowSize)
        mRow.resize(rowSize);
    mLastRow.assign(std::size_t(width) + 1, 0);
    mRowInSlot = {-1, -1};

    // A target of another format gets the rows through a surface that SDL converts.
    SDL_Surface* rows = &target;
    SDL_Rect placed{view.x + left, view.y + top, count, bottom - top};
    SDL_Rect into = placed;
    if (!IsXrgb(target)) {
        // Made as large as the whole view, so that other parts of the same view fit without a new
        // surface.
        if (!mConverted || mConverted->w < count || mConverted->h < bottom - top)
            mConverted.reset(
                SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32, SDL_PIXELFORMAT_RGB888));
        if (!mConverted)
            return {};
        rows = mConverted.get();
        into = {0, 0, count, bottom - top};
    }
    if (SDL_MUSTLOCK(rows) && SDL_LockSurface(rows) != 0)
        return {};

    const d3d9::Ramp u{across.At(left), Fixed(across.step)};
    const d3d9::Sampler frameRows{frame.pixels.data(), width, height, d3d9::kWeightOne - 1};
    for (int y = top; y < bottom; ++y) {
        const d3d9::Tap row = frameRows.Row(down.At(y));
        const d3d9::WidePixel* upper = MixedRow(frame, row.index, u, count);
        // With a weight of 0 the lower row adds nothing, so index + 1, which may lie past the last
        // row, is not fetched.
        const d3d9::WidePixel* lower = row.weight == 0 ? upper : MixedRow(frame, row.index + 1, u, count);
        mKernels.mixDown(upper, lower, row.weight, count, mRow.data());
        auto* out = static_cast<uint8_t*>(rows->pixels) + std::ptrdiff_t(into.y + y - top) * rows->pitch;
        std::memcpy(out + std::size_t(into.x) * sizeof(uint32_t), mRow.data(), count * sizeof(uint32_t));
    }

    // SDL does not blit locked surfaces, so this must come before the blit.
    if (SDL_MUSTLOCK(rows))
        SDL_UnlockSurface(rows);
    if (rows != &target && SDL_BlitSurface(rows, &into, &target, &placed) != 0)
        return {};
    return placed;
}

} // namespace larkmead::os
