#pragma once

#include "platform/os/Video.h"
#include "platform/os/Window.h"

#include <SDL.h>

namespace larkmead::os {

/// Scales the part of a frame that changed into the part of a surface that shows the frame, with (nearly) the
/// pixels that scaling the whole frame would give there, so that the rest needs no work.
class FrameScaler {
public:
    /// Returns the part of the target that changed; empty on a failure.
    SDL_Rect Scale(const Frame& frame, const Area& changed, SDL_Surface& target, const Area& view);

private:
    SdlPointer<SDL_Surface, SDL_FreeSurface> mScratch;
};

} // namespace larkmead::os
