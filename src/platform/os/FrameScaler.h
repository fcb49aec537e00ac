#pragma once

#include "platform/d3d9/Kernels.h"
#include "platform/os/Video.h"
#include "platform/os/Window.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace larkmead::os {

/// Scales the part of a frame that changed into the part of a surface that shows the frame, bilinearly, with
/// the pixels that scaling the whole frame gives there, so that the rest needs no work. Each pixel of the
/// view is worked out from its own position, whatever part is asked for.
class FrameScaler {
public:
    FrameScaler();

    /// Returns the part of the target that changed; empty on a failure.
    SDL_Rect Scale(const Frame& frame, const Area& changed, SDL_Surface& target, const Area& view);

private:
    /// A frame row mixed across to the columns of the view that are scaled.
    const d3d9::WidePixel* MixedRow(const Frame& frame, int row, d3d9::Ramp u, int count);

    const d3d9::Kernels& mKernels;
    std::array<std::vector<d3d9::WidePixel>, 2> mMixed;
    std::array<int, 2> mRowInSlot{};
    std::vector<uint32_t> mRow;
    /// The frame's last row with a pixel after it, which the filter reads with a weight of 0.
    std::vector<uint32_t> mLastRow;
    /// Rows on their way to a target of another pixel format.
    SdlPointer<SDL_Surface, SDL_FreeSurface> mConverted;
};

} // namespace larkmead::os
