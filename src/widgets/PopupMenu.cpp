/*
 * Starts the menu with its top at the lower screen edge and moves it in fractional updates until
 * it rests. The sign of the speed is the state: negative rises, positive settles back, zero is at
 * rest.
 */
#include "widgets/PopupMenu.h"

#include "render/Graphics.h"

namespace larkmead {

namespace {

constexpr float kRiseSpeed = -30;
constexpr int kOvershoot = 6;

} // namespace

// The target is the y that the base class has chosen, so it must be read before the body
// overwrites mY.
PopupMenu::PopupMenu(Image* background)
    : Menu(background, true, true), mSlidePosition(float(GetScreenRect().height)), mSlideSpeed(kRiseSpeed),
      mTargetY(mY) {
    mY = int(mSlidePosition);
    mClip = false;
}

void PopupMenu::AddedToManager(WidgetManager* manager) {
    Menu::AddedToManager(manager);
    mY = int(mSlidePosition);
    MarkDirty();
    if (mSlideSpeed != 0)
        OnSlideStart();
}

void PopupMenu::UpdateFractionSelf(float fraction) {
    if (mSlideSpeed == 0)
        return;
    // Before it moves, so that the strip it uncovers is repainted too.
    MarkDirtyFull();

    mSlidePosition += mSlideSpeed * fraction;
    if (mSlideSpeed < 0) {
        if (mSlidePosition <= mTargetY - kOvershoot) {
            mSlidePosition = float(mTargetY - kOvershoot);
            // Turns round at half the speed: -30 becomes 15, downward.
            mSlideSpeed /= -2;
        }
    } else if (mSlidePosition >= mTargetY) {
        mSlidePosition = float(mTargetY);
        mSlideSpeed = 0;
        OnSlideEnd();
    }
    mY = int(mSlidePosition);
    MarkDirtyFull();
}

void PopupMenu::Draw(Graphics* g) {
    // mY already holds the whole pixels, so only the rest is added: position 120.5 with mY 120
    // draws at 0.5.
    g->DrawImageFloat(mComponentImage, 0, mSlidePosition - mY);
}

} // namespace larkmead
