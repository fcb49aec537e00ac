/*
 * Scrolls a row of belt tiles and moves the carried widgets by the same distance in each
 * fractional update, so they seem to stand on the belt. The constructor lines the widgets up and
 * fixes the loop length that later brings them round. Widgets are held by weak references, and one
 * that has gone is skipped.
 */
#include "cooking/ConveyorBelt.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Menu.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

ConveyorBelt::ConveyorBelt(double speed, std::vector<Carried> carried,
                           const std::map<std::wstring, int>& offsets)
    : PassiveWidget(0, 0, nullptr), mBeltImage(GetRequiredImage(L"conveyorbelt")),
      mRailImage(GetRequiredImage(L"conveyorbelt_rail")), mSpeed(speed), mCarried(std::move(carried)) {
    mScroll = -WidthOf(mBeltImage);
    // One pixel less than the image, so neighbouring tiles overlap by a pixel.
    mTileStep = WidthOf(mBeltImage) - 1;
    mHasAlpha = true;
    mMouseVisible = false;

    const Rect screen = GetScreenRect();
    const int railHeight = HeightOf(mRailImage);
    PlaceAt(0, screen.height - railHeight);
    mWidth = screen.width;
    mHeight = railHeight;

    for (size_t i = 0; i < mCarried.size(); ++i) {
        ActiveWidget* widget = mCarried[i].widget.Get();
        if (!widget)
            continue;
        const auto offset = offsets.find(mCarried[i].container);
        const int dy = offset == offsets.end() ? 0 : offset->second;
        // Centres lie at 100, -100, -300 and so on. A missing widget still uses up its place in
        // the queue.
        const double centreX = 100.0 - kSpacing * static_cast<double>(i);
        widget->SetExactPosition(centreX - widget->mWidth / 2,
                                 screen.height + dy - widget->mHeight / 2 - kRideHeight);
    }
    // At least one spacing more than the screen, so that a short queue also comes back out of
    // sight: on a screen 800 wide with three widgets the length is 1000, and x = 801 becomes -199.
    mLoopLength = std::max(static_cast<double>(kSpacing) * static_cast<double>(mCarried.size()),
                           static_cast<double>(mWidth + kSpacing));
}

ConveyorBelt::~ConveyorBelt() = default;

void ConveyorBelt::UpdateFractionSelf(float fraction) {
    PassiveWidget::UpdateFractionSelf(fraction);
    const double d = fraction * mSpeed;
    mScroll += d;
    // A tile step below a pixel would never bring the scroll back below 0.
    if (mScroll >= 0 && mTileStep >= 1)
        mScroll -= mTileStep * std::floor(mScroll / mTileStep + 1);
    for (Carried& carried : mCarried) {
        ActiveWidget* widget = carried.widget.Get();
        if (!widget)
            continue;
        widget->MarkDirtyFull();
        double x = widget->mExactX + d;
        if (x > mWidth)
            x -= mLoopLength;
        widget->SetExactPosition(x, widget->mExactY);
        widget->MarkDirty();
    }
    MarkDirty();
}

void ConveyorBelt::Draw(Graphics* g) {
    if (mBeltImage && mTileStep >= 1) {
        // Starting at or left of the screen's edge, the tiles leave no gap there.
        for (double x = mScroll; x < mWidth; x += mTileStep)
            g->DrawImageFloat(mBeltImage, static_cast<float>(x), static_cast<float>(mBeltY));
    }
    if (mRailImage)
        g->DrawImageStretched(mRailImage, 0, 0, mWidth, HeightOf(mRailImage));
}

} // namespace larkmead
