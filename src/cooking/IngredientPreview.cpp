/*
 * Shows a picture in one of three disguises: redrawn in blocks that grow finer, covered except for
 * a wandering hole, or hidden by tiles that fall away. PixelatedFood redraws into an image it owns
 * as its level climbs. Spotlight leaves the gliding to its child widget and picks a new move
 * whenever the child has stopped. ConcealedFood only adds up time, and Draw works out from it
 * where each tile is.
 */
#include "cooking/IngredientPreview.h"

#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMoveAttempts = 50;

/// A real number in [low, high).
double RandomBetween(double low, double high) {
    // The factor just below 1 keeps the result under `high` even when RandFloat returns its full
    // argument.
    return low + RandFloat(static_cast<float>(high - low)) * (1 - std::numeric_limits<float>::epsilon());
}

} // namespace

// The pixelated picture.

PixelatedFood::PixelatedFood(int x, int y, Image* source, int startLevel, int endLevel, int rate)
    : PassiveWidget(x, y, nullptr), mSource(source), mLevel(startLevel), mEndLevel(endLevel),
      // A rate of 0 would divide by zero in every update.
      mRate(std::max(rate, 1)) {
    mWidth = WidthOf(source);
    mHeight = HeightOf(source);
    mHasAlpha = true;
    Render();
}

PixelatedFood::~PixelatedFood() {
    // mImage points into mShownImage, which is destroyed before the base class, so it is cleared
    // here to leave the base destructor no dangling pointer.
    mImage = nullptr;
}

double PixelatedFood::GetFactor() const {
    if (mEndLevel <= 0)
        return 1;
    // Never sharper than the picture itself.
    return std::min(1.0, std::pow(static_cast<double>(mLevel) / mEndLevel, 4));
}

void PixelatedFood::Render() {
    if (!mSource || mWidth <= 0 || mHeight <= 0)
        return;
    const double factor = GetFactor();
    const int tinyWidth = std::max(1, static_cast<int>(factor * mWidth));
    const int tinyHeight = std::max(1, static_cast<int>(factor * mHeight));
    Image tiny;
    if (!tiny.Create(tinyWidth, tinyHeight))
        return;
    tiny.SetAlphaFlags(true, true);
    {
        Graphics g(&tiny);
        g.DrawImageStretched(mSource, 0, 0, tinyWidth, tinyHeight);
    }

    auto shown = std::make_unique<Image>();
    if (!shown->Create(mWidth, mHeight))
        return;
    shown->SetAlphaFlags(true, true);
    {
        Graphics g(shown.get());
        // Blocks, not a blur.
        g.SetLinearFilter(false);
        g.DrawImageStretched(&tiny, 0, 0, mWidth, mHeight);
    }
    // The old image is freed by this move, so mImage must be set again right after it. A failed
    // Create above returns earlier and leaves the former picture showing.
    mShownImage = std::move(shown);
    mImage = mShownImage.get();
    ++mRenderCount;
    mLastTinyWidth = tinyWidth;
    mLastTinyHeight = tinyHeight;
    MarkDirty();
}

void PixelatedFood::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    if (mLevel >= mEndLevel)
        return;
    ++mLevel;
    // Each redraw creates two images, so it happens only at multiples of the rate: from level 20
    // with a rate of 15, first at 30, then at 45.
    if (mLevel % mRate == 0)
        Render();
}

// The spotlight.

Spotlight::Spotlight(int centreX, int centreY, Image* picture, double speed)
    : PassiveWidget(centreX - WidthOf(picture) / 2, centreY - HeightOf(picture) / 2, picture), mSpeed(speed) {
    mWidth = WidthOf(picture);
    mHeight = HeightOf(picture);
    mHasAlpha = true;
    mHeading = RandomBetween(0, 2 * kPi);
    mLastWall = kNoWall;

    auto* spot = new DynamicWidget(0, 0, GetRequiredImage(L"spotlight"), 1);
    spot->mMouseVisible = false;
    AddWidget(spot);
    spot->SetClipRect(0, 0, mWidth, mHeight, false);
    mSpot = spot;

    const int spotWidth = spot->mWidth;
    const int spotHeight = spot->mHeight;
    const int q = spotWidth / 4;
    // The box limits the spot's position, not its edges, and keeps its middle near the picture's
    // middle. For a picture 200 wide and a spot 400 wide, q is 100 and x runs from -190 up to -10,
    // so the middle of the spot stays between 10 and 190. The box is square, as both sides come
    // from the spot's width.
    mBoxX = mWidth / 2 - q - spotWidth / 2 + 10;
    mBoxY = mHeight / 2 - q - spotHeight / 2 + 10;
    mBoxSize = 2 * q - 20;
    spot->MoveTo(mBoxX + Rand(mBoxSize), mBoxY + Rand(mBoxSize));
    ChooseMove();
}

void Spotlight::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    DynamicWidget* spot = mSpot.Get();
    if (spot && !spot->IsMoving())
        ChooseMove();
    MarkDirty();
}

void Spotlight::ChooseMove() {
    DynamicWidget* spot = mSpot.Get();
    if (!spot)
        return;
    // Bounced off the wall last reached. Kept only when a move is found.
    double heading = mHeading;
    // A side wall reverses the horizontal part of the heading, and the top or bottom wall the
    // vertical part. A heading of 0.3 that met the right wall becomes about 2.84.
    if (mLastWall == kLeftWall || mLastWall == kRightWall)
        heading = kPi - heading;
    else if (mLastWall == kTopWall || mLastWall == kBottomWall)
        heading = -heading;

    const double sign = Rand(2) == 0 ? 1 : -1;
    // The bounce is turned by 22.5 to 45 degrees to either side, so the path is not a plain
    // reflection.
    const double turn0 = sign * RandomBetween(kPi / 8, kPi / 4);
    double turn = turn0;
    const double px = spot->GetX();
    const double py = spot->GetY();
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        const double direction = heading + turn;
        const double c = std::cos(direction);
        const double s = std::sin(direction);
        // Distances along the direction to the four wall lines, in the order of the Wall enum; a
        // negative one lies behind the spot. From the middle of a box of 180 at direction 0.5,
        // right is about 103, bottom 188, and left and top are negative, so the right wall is
        // chosen as the nearest.
        const double distances[4] = {(mBoxX - px) / c, (mBoxY - py) / s, (mBoxX + mBoxSize - px) / c,
                                     (mBoxY + mBoxSize - py) / s};
        int chosen = kNoWall;
        for (int wall = 0; wall < 4; ++wall) {
            if (wall == mLastWall || !(distances[wall] > 0))
                continue;
            if (chosen == kNoWall || distances[wall] < distances[chosen])
                chosen = wall;
        }
        // The wall last reached must not lie ahead, so the spot moves away from it. One wall of
        // each facing pair must lie ahead, as it does for a path starting inside the box.
        const bool leavesLastWall = mLastWall == kNoWall || !(distances[mLastWall] > 0);
        const bool inside = (distances[0] > 0 || distances[2] > 0) && (distances[1] > 0 || distances[3] > 0);
        if (chosen != kNoWall && leavesLastWall && inside) {
            const double d = distances[chosen];
            spot->MoveTo(px, py, c * d, s * d, false, mSpeed, 0, 0, 1, 1);
            mLastWall = chosen;
            mHeading = direction;
            return;
        }
        // The first retry turns to about the opposite side, and later ones go on round the circle:
        // a turn0 of 0.5 gives 0.5, then about -0.5, -1.5 and so on. The small random part keeps
        // the tries from repeating the same angles.
        turn = turn - 2 * turn0 + RandomBetween(-0.05, 0.05);
    }
}

// The concealed picture.

ConcealedFood::ConcealedFood(int centreX, int centreY, Image* picture, int firstThreshold, int lastThreshold,
                             double speed)
    : PassiveWidget(centreX - WidthOf(picture) / 2, centreY - HeightOf(picture) / 2, picture),
      mTile(GetRequiredImage(L"concealedfood_tile")), mSpeed(speed) {
    mWidth = WidthOf(picture);
    mHeight = HeightOf(picture);
    mHasAlpha = true;
    mClip = true;
    // Thresholds are evenly spaced and stop one step short of the last: 100 and 600 give 100, 120
    // and so on up to 580. Shuffling them afterwards makes the order of the tiles random but keeps
    // the even rhythm.
    for (int i = 0; i < kTileCount; ++i)
        mThresholds.push_back(firstThreshold +
                              i * static_cast<double>(lastThreshold - firstThreshold) / kTileCount);
    Shuffle(mThresholds);
}

ConcealedFood::~ConcealedFood() = default;

void ConcealedFood::UpdateFractionSelf(float fraction) {
    PassiveWidget::UpdateFractionSelf(fraction);
    mElapsed += fraction;
    MarkDirty();
}

void ConcealedFood::Draw(Graphics* g) {
    if (mImage)
        g->DrawImage(mImage, 0, 0);
    if (!mTile)
        return;
    const int tileWidth = mTile->GetWidth();
    const int tileHeight = mTile->GetHeight();
    // Rows are drawn from the bottom up, so a sliding tile passes in front of the tiles below it.
    for (int r = kTilesPerSide - 1; r >= 0; --r) {
        for (int c = kTilesPerSide - 1; c >= 0; --c) {
            const double threshold = mThresholds[kTilesPerSide * r + c];
            // A tile's shift depends on elapsed time alone: with a threshold of 120, a speed of 2
            // and 150 elapsed it is 60 pixels down.
            const double slide = mElapsed > threshold ? (mElapsed - threshold) * mSpeed : 0;
            g->DrawImageFloat(mTile, static_cast<float>(c * tileWidth),
                              static_cast<float>(r * tileHeight + slide));
        }
    }
}

} // namespace larkmead
