// Life cycle, the image and the two updates.
#include "widgets/DynamicWidget.h"

#include "render/Image.h"

#include <cmath>
#include <utility>

namespace larkmead {

namespace {

constexpr double kSlowestVelocity = 0.001;

DynamicWidget::Census gCensus;

// The grid is written into the image itself, so whatever else draws that image sees it too. Counts
// are capped at the size in pixels: 50 columns on an image 32 wide become 32.
Image* WithFrameGrid(Image* image, int columns, int rows) {
    if (image && columns != 0)
        image->SetColumns(std::min(columns, image->GetWidth()));
    if (image && rows != 0)
        image->SetRows(std::min(rows, image->GetHeight()));
    return image;
}

double Decayed(double velocity, double factor) {
    velocity *= factor;
    // Repeated factors below 1 would otherwise leave a tiny speed that keeps IsMoving true for
    // long. 0.0015 halved is 0.00075, which becomes 0.
    return std::abs(velocity) < kSlowestVelocity ? 0 : velocity;
}

} // namespace

DynamicWidget::DynamicWidget(int x, int y, Image* image, double opacity, int columns, int rows)
    : PassiveWidget(x, y, WithFrameGrid(image, columns, rows)) {
    mOpacity.value = std::abs(opacity);
    ++gCensus.widgets;
}

DynamicWidget::~DynamicWidget() {
    ReportRemoval();
    DeleteOwnedImage();
    --gCensus.widgets;
}

const DynamicWidget::Census& DynamicWidget::GetCensus() {
    return gCensus;
}

void DynamicWidget::OnRemovedFromParent(WidgetContainer* parent) {
    ReportRemoval();
    PassiveWidget::OnRemovedFromParent(parent);
}

void DynamicWidget::ReportRemoval() {
    // Both removal and destruction come here. Clearing the listener before the call means that it
    // is told only once.
    if (RemovalListener* listener = std::exchange(mRemovalListener, nullptr))
        listener->OnWidgetRemoved(mId);
}

void DynamicWidget::TakeImageOwnership() {
    if (!mImage || OwnsImage())
        return;
    // After ReplaceImage an earlier image may still be held, and its pixels must leave the census
    // before the new ones are added.
    DeleteOwnedImage();
    mOwnedImage.reset(mImage);
    mOwnedPixels = 1LL * mImage->GetWidth() * mImage->GetHeight();
    gCensus.ownedPixels += mOwnedPixels;
}

bool DynamicWidget::OwnsImage() const {
    return mImage && mImage == mOwnedImage.get();
}

void DynamicWidget::DeleteOwnedImage() {
    mOwnedImage.reset();
    // Subtracts the count noted when the image was taken, so the census balances even if the image
    // has changed size since.
    gCensus.ownedPixels -= std::exchange(mOwnedPixels, 0);
}

void DynamicWidget::ReplaceImage(Image* image) {
    const int width = image ? image->GetFrameWidth() : 0;
    const int height = image ? image->GetFrameHeight() : 0;
    // Half the difference in size keeps the centre in place: going from 100 to 60 wide moves the
    // left edge by 20. The target and circle centre shift equally, so running motions stay
    // aligned.
    const int dx = ((mImage ? mImage->GetFrameWidth() : 0) - width) / 2;
    const int dy = ((mImage ? mImage->GetFrameHeight() : 0) - height) / 2;
    Move(mX + dx, mY + dy);
    mTarget = {mTarget.x + dx, mTarget.y + dy};
    mCircle.center = {mCircle.center.x + dx, mCircle.center.y + dy};
    mWidth = width;
    mHeight = height;
    mImage = image;
    MarkDirty();
}

bool DynamicWidget::IsMoving() const {
    return mVelocity != FPoint{} || mAcceleration != FPoint{} || (mRotationSpeed != 0 && !mSpinning) ||
           mCircle.speed != 0 || mOpacity.speed != 0 || mSaturation.speed != 0 || mLuminance.speed != 0 ||
           mScaleX.speed != 0 || mScaleY.speed != 0 || mShearX.IsMoving() || mShearY.IsMoving() ||
           mFrames.cyclesLeft != 0 || mMaskFrames.cyclesLeft != 0;
}

void DynamicWidget::UpdateSelf() {
    // A hold does not stop the blinking, frame cycles and decay below.
    if (mHoldCounter > 0)
        --mHoldCounter;
    UpdateBlink();
    if (mFrames.Update())
        MarkDirty();
    if (mMaskFrames.Update())
        MarkDirty();
    mVelocity = {Decayed(mVelocity.x, mDecay.x), Decayed(mVelocity.y, mDecay.y)};
    mShearX.Decay(mShearDecay);
    mShearY.Decay(mShearDecay);
}

void DynamicWidget::UpdateFractionSelf(float fraction) {
    // Runs before the hold is tested, so pulsing, bobbing and swaying go on during a delay.
    AdvanceOscillators(fraction);
    if (mHoldCounter > 0)
        return;
    if (mRemoveWhenDone && !IsMoving())
        RemoveFromParent();
    // Comes before the second test because an endless spin does not count as moving.
    AdvanceRotation(fraction);
    if (!IsMoving())
        return;

    AdvanceGlide(fraction);
    AdvanceCircle(fraction);
    for (Fader* fader : {&mOpacity, &mSaturation, &mLuminance})
        fader->Advance(fraction);
    // Tested before advancing, since an axis that ends in this step still needs its transform
    // rebuilt.
    if (mScaleX.speed != 0 || mScaleY.speed != 0 || mShearX.IsMoving() || mShearY.IsMoving()) {
        mScaleX.Advance(fraction);
        mScaleY.Advance(fraction);
        mShearX.Advance(fraction);
        mShearY.Advance(fraction);
        mTransformStale = true;
    }
    MarkDirty();
}

} // namespace larkmead
