/*
 * Places a button by its alignment, remembers its home, and draws and hit-tests the single image
 * frame that `mFrame` selects. The exact position is kept as doubles beside the whole-pixel one.
 */
#include "widgets/ActiveWidget.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Motion.h"

namespace larkmead {

ActiveWidget::ActiveWidget(int x, int y, Image* image, int alignment)
    : mHomePosition{ToCoordinate(x), ToCoordinate(y)} {
    if (image) {
        mWidth = image->GetFrameWidth();
        mHeight = image->GetFrameHeight();
    }
    // For x = 100 and a width of 40, alignments -1, 0 and 1 put the left edge at 100, 80 and 60.
    SetExactPosition(mHomePosition.x - (alignment + 1) * mWidth / 2, mHomePosition.y);
    mUpImage = mOverImage = mDownImage = image;
    mSoundsOn = false;
    mHasAlpha = true;
    mClip = false;
}

void ActiveWidget::Draw(Graphics* g) {
    g->DrawImageFrame(mUpImage, 0, 0, mFrame);
}

bool ActiveWidget::IsPointVisible(int x, int y) {
    if (mHitByRectangle || !mUpImage)
        return ButtonWidget::IsPointVisible(x, y);
    // The bounds check comes first, so that a point outside this frame cannot hit the pixels of a
    // neighbouring one.
    const Rect frame = mUpImage->GetFrameRect(mFrame);
    return Rect(0, 0, frame.width, frame.height).Contains(x, y) &&
           IsImagePixelVisible(frame.x + x, frame.y + y);
}

void ActiveWidget::OnMouseDown(int x, int y, int clickCode) {
    if (mBringToFront && mParent)
        mParent->BringToFront(this);
    ButtonWidget::OnMouseDown(x, y, clickCode);
}

void ActiveWidget::ReturnHome() {
    Move(mHomePosition.x, mHomePosition.y);
}

void ActiveWidget::SetExactPosition(double x, double y) {
    mExactX = x;
    mExactY = y;
    mX = ToCoordinate(x);
    mY = ToCoordinate(y);
}

} // namespace larkmead
