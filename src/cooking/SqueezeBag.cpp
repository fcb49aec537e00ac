/*
 * Turns a squeeze amount into what a bag shows. The first form picks one of the image's columns by
 * the amount; the second switches between two frames and toggles its two child pictures. Images
 * are cut into columns before the base widget is built, because it takes its size from them.
 */
#include "cooking/SqueezeBag.h"

#include "platform/os/Numeric.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <algorithm>

namespace larkmead {

namespace {

/// The image, its frame grid cut into that many columns first, so that the bag takes one frame's size.
Image* WithColumns(Image* image, int columns) {
    if (image)
        image->SetColumns(columns);
    return image;
}

} // namespace

SqueezeBag::SqueezeBag(int x, int y, Image* image, int offsetX, int offsetY)
    : ActiveWidget(x, y, WithColumns(image, 3), -1), mBagOffsetX(offsetX), mBagOffsetY(offsetY) {
    mHitByRectangle = false;
}

SqueezeBag::SqueezeBag(int x, int y, Image* image, int offsetX, int offsetY, Image* restImage, int restX,
                       int restY, Image* flowImage, int flowX, int flowY)
    : ActiveWidget(x, y, WithColumns(image, 2), -1), mSecondForm(true), mBagOffsetX(offsetX),
      mBagOffsetY(offsetY) {
    mHitByRectangle = false;
    auto* rest = new PassiveWidget(restX, restY, restImage);
    AddWidget(rest);
    mRestWidget = rest;
    auto* flow = new DynamicWidget(flowX, flowY, flowImage, 1, 2);
    flow->CycleFrames(10, 0, FrameCycle::kForward, 0, -1);
    AddWidget(flow);
    mFlowWidget = flow;
    // Comes last, since it needs both children in place: it shows the resting picture and hides
    // the flow.
    SetSqueeze(0);
}

SqueezeBag::~SqueezeBag() = default;

void SqueezeBag::Draw(Graphics* g) {
    g->DrawImageFrame(mUpImage, 0, 0, mSqueezeFrame);
}

void SqueezeBag::PlaceAt(int x, int y) {
    Move(x + mBagOffsetX, y + mBagOffsetY);
}

bool SqueezeBag::SetSqueeze(double amount) {
    const bool squeezed = amount > 0;
    if (mSecondForm) {
        if (PassiveWidget* rest = mRestWidget)
            rest->SetVisible(amount == 0);
        if (DynamicWidget* flow = mFlowWidget)
            flow->SetVisible(squeezed);
        mSqueezeFrame = squeezed ? 1 : 0;
    } else {
        // A pressure below 0 draws the relaxed bag.
        const int columns = mUpImage ? mUpImage->GetColumns() : 1;
        // With three columns, 0.2 gives frame 0, 0.5 gives 1, and 1.0 gives 3, which is clamped to
        // 2. So a light squeeze returns true while the relaxed frame is still drawn.
        mSqueezeFrame = std::clamp(TruncateToInt(columns * amount), 0, columns - 1);
    }
    mFrame = mSqueezeFrame;
    MarkDirty();
    return squeezed;
}

FadeWidget::FadeWidget(int x, int y, Image* image, int delayTicks, int fadeTicks)
    : DynamicWidget(x, y, image, 1) {
    // Queued before the fade so that the picture holds first. With 20 fade ticks the fade step is
    // 0.05; the test for 0 also avoids a division by zero.
    AddDelay(delayTicks);
    if (fadeTicks > 0)
        FadeTo(0, 1.0 / fadeTicks, true);
    else
        mRemoveWhenDone = true;
}

} // namespace larkmead
