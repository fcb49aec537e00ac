/*
 * Draws a pot in cross-section and a measuring cup, each showing its contents by cropping one
 * picture to a level from 0 to 1. Amounts added to the pot wait in mPending until UpdateSelf moves
 * them into mLevel step by step, so the level that is drawn and measured lags behind what was
 * poured. The cup's level changes at once. The target line is picked at random when the pot is
 * made, and nothing here compares the level with it.
 */
#include "cooking/FillablePot.h"

#include "platform/os/Log.h"
#include "platform/os/Numeric.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

/// The pot's inner floor and walls, in its own coordinates.
constexpr int kFloorY = 156;
constexpr int kWall = 29;

} // namespace

FillablePot::FillablePot(int x, int y, const std::wstring& content, const std::wstring& food,
                         int contentOffset)
    : PassiveWidget(x, y, GetRequiredImage(L"pot_side_exterior")), mExterior(mImage),
      mInterior(GetRequiredImage(L"pot_side_interior")),
      mContentImage(GetRequiredImage(L"potside_" + content)), mContentOffset(contentOffset) {
    if (!food.empty())
        mFoodImage = GetRequiredImage(L"potside_" + food);
    if (content == L"water") {
        mSurfaceImage = GetRequiredImage(L"potside_" + content + L"_top");
        if (mSurfaceImage)
            mSurfaceImage->SetColumns(2);
    }

    // The line lies a little above what already lies in the pot, or between a half and nine tenths.
    const int contentHeight = GetContentHeight();
    const double lowest =
        mFoodImage && contentHeight > 0 ? double(mFoodImage->GetHeight() + 5) / contentHeight : 0.5;
    // For contents 100 pixels high, food 45 high gives a range of 0.5 to 0.9 and food 87 high
    // gives 0.92 to 0.97. Food 97 high needs 1.02 but can have only 1.0, so the warning is logged
    // and the target becomes 1.0.
    const double highest = std::clamp(lowest + 0.05, 0.9, 1.0);
    if (lowest > highest)
        os::LogWarningOnce("The food \"" + text::ToUtf8(food) + "\" stands higher in the pot than its " +
                           text::ToUtf8(content) + " can rise");
    // A food too tall for the pot puts the line at the brim, where the pot can still be filled to it.
    mTarget = std::min(lowest, 1.0) + RandFloat(float(std::max(0.0, highest - lowest)));
}

FillablePot::~FillablePot() = default;

int FillablePot::GetContentHeight() const {
    return mContentImage ? mContentImage->GetHeight() : 0;
}

void FillablePot::AddPendingLevel(double amount) {
    mPending += amount;
}

int FillablePot::GetBottomY() const {
    return mY + kFloorY;
}

int FillablePot::GetSurfaceY() const {
    // The offset lowers the surface just as it lowers the target line in Draw, so the two meet
    // when level equals target: contents 100 high, a level of 0.5 and an offset of 10 put both 40
    // pixels above the floor.
    const double height = GetContentHeight() * mLevel - mContentOffset;
    return height <= 0 ? GetBottomY() : GetBottomY() - TruncateToInt(height);
}

bool FillablePot::IsAboveOpening(int x, int y, int width) const {
    return y < mY && x > mX + kWall && x + width < mX + mWidth - kWall;
}

void FillablePot::UpdateSelf() {
    // With two columns the timer runs from 0 to 29, and Draw divides it by 15, so each frame holds
    // for 15 updates.
    if (mSurfaceImage)
        mSurfaceFrameTimer = (mSurfaceFrameTimer + 1) % (mSurfaceImage->GetColumns() * 15);
    if (mPending > 0) {
        // A twentieth of the rest moves per update, but at least 0.01 so that the pouring ends,
        // and at most what is left so that mPending stops at exactly 0. From 0.5 the first step is
        // 0.025; below 0.2 each step is 0.01 until the remainder.
        const double step = std::min(std::max(mPending / 20, 0.01), mPending);
        mPending -= step;
        // What would rise past the brim is dropped, though it is still taken from mPending.
        mLevel = std::min(mLevel + step, 1.0);
    }
    MarkDirty();
}

void FillablePot::Draw(Graphics* g) {
    g->DrawImage(mInterior, 0, 0);
    if (mFoodImage)
        g->DrawImage(mFoodImage, kWall, kFloorY - mFoodImage->GetHeight());
    if (mLevel > 0 && mContentImage) {
        const int height = TruncateToInt(GetContentHeight() * mLevel);
        // The top rows of the picture are drawn so that they end at the floor; the surface rises
        // without stretching the picture.
        g->DrawImagePart(mContentImage, kWall, kFloorY - height,
                         Rect(0, 0, mContentImage->GetWidth(), height));
        if (mSurfaceImage)
            g->DrawImageFrame(mSurfaceImage, kWall, kFloorY - height, mSurfaceFrameTimer / 15);
    }
    const int lineY = TruncateToInt(kFloorY - GetContentHeight() * mTarget + mContentOffset);
    g->SetColor(Color(0, 255, 0));
    g->DrawLine(kWall, lineY, mWidth - kWall, lineY);
    g->DrawImage(mExterior, 0, 0);
}

Beaker::Beaker(int x, int y, const std::wstring& content)
    : DraggableWidget(x, y, GetRequiredImage(L"measuringcup_clear"), -1),
      mContentImage(GetRequiredImage(L"measuringcup_" + content)) {}

Beaker::~Beaker() = default;

void Beaker::AddLevel(double amount) {
    mLevel = std::min(mLevel + amount, 1.0);
    MarkDirty();
}

void Beaker::ReturnHome() {
    DraggableWidget::ReturnHome();
    mLevel = 0;
    MarkDirty();
}

void Beaker::Draw(Graphics* g) {
    if (mLevel > 0 && mContentImage) {
        const int height = mContentImage->GetHeight();
        // Here the bottom rows are kept instead: a picture 80 high at level 0.25 starts at row 60
        // and shows its last 20 rows. The cup is drawn afterwards, in front of its contents.
        const int top = TruncateToInt((1 - mLevel) * height);
        g->DrawImagePart(mContentImage, 3, top + 4, Rect(0, top, mContentImage->GetWidth(), height - top));
    }
    DraggableWidget::Draw(g);
}

} // namespace larkmead
