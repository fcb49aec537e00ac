#pragma once

#include "render/Image.h"
#include "render/SysFont.h"

#include <cstdint>
#include <optional>
#include <string>

namespace larkmead {

/// The developer's little box in the corner of the screen: the frame rate, or any other short text.
class FrameRateOverlay {
public:
    explicit FrameRateOverlay(AppBase* app);

    /// Counts a frame, and shows the rate anew once a second.
    void CountFrame();
    /// The next frame shows 0 and starts a new measurement.
    void Reset() { mStartTick.reset(); }
    void SetText(const std::wstring& text);

    /// Whether the picture has changed since it was last drawn.
    bool IsDirty() const { return mDirty; }
    void DrawOnto(Image* screen);

private:
    SysFont mFont;
    Image mImage;
    std::wstring mText;
    bool mDirty = false;
    int mFrames = 0;
    std::optional<uint32_t> mStartTick;
};

} // namespace larkmead
