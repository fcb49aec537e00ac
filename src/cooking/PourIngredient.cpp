/*
 * Draws two short kitchen effects that remove themselves: a stream falling from a cup, and a
 * shaker moving to and fro. UpdateFractionSelf moves the stream and notes its landing; the owner
 * must poll CheckLanded, since Draw shows the splash only after that call has reported the
 * landing.
 */
#include "cooking/PourIngredient.h"

#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

Image* WithColumns(Image* image, int columns) {
    if (image)
        image->SetColumns(columns);
    return image;
}

} // namespace

PourIngredient::PourIngredient(int x, int y, const std::wstring& cupImageName, int streamX,
                               int streamStartTop, const std::wstring& food, double fallSpeed, int landingY,
                               bool splash)
    : PassiveWidget(x, y, LookupImage(cupImageName)),
      mStreamImage(WithColumns(LookupImage(L"measuringcup_" + food + L"_pour"), 2)), mStreamX(streamX),
      mStreamTop(streamStartTop), mBottom(landingY - y), mFallSpeed(fallSpeed) {
    if (splash)
        mSplashImage = WithColumns(LookupImage(food + L"_splash"), 2);
    // The stream and the splash are drawn below the cup, down to the landing line.
    int width = mWidth;
    if (mStreamImage)
        width = std::max(width, mStreamX + mStreamImage->GetFrameWidth());
    if (mSplashImage)
        width = std::max(width, mStreamX + (mStreamImage ? mStreamImage->GetFrameWidth() : 0) / 2 +
                                    mSplashImage->GetFrameWidth() / 2);
    Resize(mX, mY, width, std::max(mHeight, mBottom));
}

bool PourIngredient::CheckLanded() {
    if (mLandingState != kLanded)
        return false;
    mLandingState = kLandingReported;
    MarkDirty();
    return true;
}

void PourIngredient::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    if (mSplashImage) {
        // Two splash frames give a count from 0 to 19, which Draw divides by 10 to pick the frame.
        mSplashFrameCounter = (mSplashFrameCounter + 1) % (mSplashImage->GetColumns() * 10);
        MarkDirty();
    }
}

void PourIngredient::UpdateFractionSelf(float fraction) {
    PassiveWidget::UpdateFractionSelf(fraction);
    mFlickerTimer += fraction;
    if (mFlickerTimer > 14)
        mFlickerTimer = 0;
    mStreamTop += fraction * mFallSpeed;
    // A missing stream image still lands, as a stream one pixel high.
    const int streamHeight = mStreamImage ? std::max(mStreamImage->GetHeight(), 1) : 1;
    // The stream has landed when its lower edge passes the line: with mBottom 200 and a stream 50
    // high, that is at a top of 151.
    if (mLandingState == kFalling && mBottom - int(std::trunc(mStreamTop)) < streamHeight)
        mLandingState = kLanded;
    MarkDirty();
    if (mStreamTop >= mBottom && !mPendingRemoval)
        RemoveFromParent();
}

void PourIngredient::Draw(Graphics* g) {
    PassiveWidget::Draw(g);
    const int top = int(std::trunc(mStreamTop));
    int celWidth = 0;
    if (mStreamImage) {
        celWidth = mStreamImage->GetFrameWidth();
        const int cel = mFlickerTimer < 7 ? 0 : 1;
        // The part below the landing line is cut off: with mBottom 200 and a top of 170, just 30
        // of 50 rows show.
        const int height = std::min(mBottom - top, mStreamImage->GetHeight());
        if (height > 0)
            g->DrawImagePart(mStreamImage, mStreamX, top, Rect(cel * celWidth, 0, celWidth, height));
    }
    if (mSplashImage && mLandingState == kLandingReported) {
        const int frame = mSplashFrameCounter / 10;
        g->DrawImageFrame(mSplashImage, mStreamX + celWidth / 2 - mSplashImage->GetFrameWidth() / 2,
                          mBottom - mSplashImage->GetFrameHeight(), frame);
    }
}

ShakeIngredient::ShakeIngredient(int x, int y, const std::wstring& food)
    : PassiveWidget(x, y, LookupImage(L"pour_" + food)) {
    if (gGameApp)
        gGameApp->PlaySoundByName(L"saltshaker");
}

void ShakeIngredient::UpdateFractionSelf(float fraction) {
    PassiveWidget::UpdateFractionSelf(fraction);
    mTurnTimer += fraction;
    // A negative velocity moves the shaker left and down, a positive one right and up.
    const double step = fraction * mVelocity;
    // Marked before and after the move, so that both the old and the new place are repainted.
    MarkDirtyFull();
    PlaceAt(GetX() + step, GetY() - step);
    MarkDirty();
    // With a fraction of 1 per call, a leg takes 21 calls and moves 16.8 pixels along each axis.
    // The six legs alternate, so the shaker ends about where it began.
    if (mTurnTimer > 20) {
        ++mTurnCount;
        mVelocity = -mVelocity;
        mTurnTimer = 0;
        if (mTurnCount >= kTurns && !mPendingRemoval)
            RemoveFromParent();
    }
}

} // namespace larkmead
