/*
 * Plays a number of salad tosses, each passing through the states of mState. NextToss arms an
 * upward flick, and OnPathCompleted answers it by sending a copy of the salad and the bowl upward.
 * UpdateSelf then brings the bowl back, while RemoveWidget notices that the flying copy is gone.
 * Whichever of these two comes later calls DropPieces, and UpdateSelf judges the falling pieces
 * until none is left and the next toss begins.
 */
#include "minigames/cutting/TossSalad.h"

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kSaladFrames = 4;
/// How far up the flick goes.
constexpr int kFlickLength = 150;
/// The catch band lies this far inside each side of the bowl.
constexpr int kCatchInset = 5;
/// The first piece's bottom starts this far above the screen.
constexpr int kFirstDropY = -100;
constexpr int kDropMargin = 20;

} // namespace

TossSalad::TossSalad(RecipeRun* run) : Minigame(run, true) {
    mFoodCount = GetIntAttribute(L"food-count");
    mTossesLeft = GetIntAttribute(L"tosses");
    mCatchY = GetParamInt(L"catch-y");
    mCatchRange = GetParamInt(L"catch-range");
    mMinSpacing = GetParamInt(L"min-spacing");
    mMaxSpacing = GetParamInt(L"max-spacing");
    mFallSpeed = GetParamFloat(L"speed");
    mTossSpeed = GetParamFloat(L"toss-speed");
    mTossHeight = GetParamInt(L"toss-height");
    const int bowlY = static_cast<int>(GetParamFloat(L"bowl-y"));

    mBowl = new DraggableWidget(mWidth / 2, bowlY, GetRequiredImage(L"bowl_back"), 0);
    // The bounds stay at least 1 wide even when the bowl is as wide as the play area.
    mBowl->mBounds = {0, bowlY, std::max(mWidth - mBowl->mWidth, 1), 1};
    mSalad = new DynamicWidget(0, 0, GetRequiredImage(L"toss_salad"), 1, kSaladFrames);
    mSalad->SetFrame(kSaladFrames - 1);
    mSalad->mMouseVisible = false;
    mBowl->AddWidget(mSalad);
    auto* front = new PassiveWidget(0, 0, GetRequiredImage(L"bowl_front"));
    front->mMouseVisible = false;
    mBowl->AddWidget(front);
    AddWidget(mBowl);

    const ScriptElements& parameters = mDefinition->parameters;
    for (size_t i = mParamIndex + 1; i < parameters.size(); ++i) {
        if (parameters[i].Tag() == L"food")
            mFoodImages.push_back(GetRequiredImage(parameters[i].Get(L"image")));
    }
    const int foods = static_cast<int>(mFoodImages.size());
    // With 3 foods, 2 tosses and a food count of 4 the bar holds 24 catches. This must come before
    // NextToss, which already takes one off mTossesLeft.
    SetProgressBarHud(true, foods * std::max(mTossesLeft, 0) * std::max(mFoodCount, 0));
    // With 3 foods and a count of 4 this is 12 / 4 + 1 = 4, so catches 4, 8 and 12 raise the salad
    // from frame 0 to 3. The added 1 keeps the threshold above zero when there are few pieces.
    mCatchesPerStage = foods * mFoodCount / kSaladFrames + 1;
    if (foods == 0 || mFoodCount <= 0)
        os::LogWarning(
            "minigames.xml: the salad-tossing step has no pieces to catch; it ends after its tosses");
    Shuffle(mFoodImages);
    NextToss();
}

TossSalad::~TossSalad() = default;

void TossSalad::NextToss() {
    // The count is tested before it drops: with 2 tosses, two calls start a toss and the third
    // finishes the step. A count of zero or less finishes it straight from the constructor.
    if (mTossesLeft-- <= 0) {
        if (!IsFinished())
            OnScriptFinished();
        return;
    }
    // The bowl can't be dragged again until DropPieces, so it stays on the flick path, which
    // starts at its centre.
    mBowl->mDragEnabled = false;
    const int x = mBowl->mX + mBowl->mWidth / 2;
    const int y = mBowl->mY + mBowl->mHeight / 2;
    AddWidget(new LinePath(x, y, x, y - kFlickLength, false, true, this));
    mState = kWaitingForFlick;
}

void TossSalad::OnPathCompleted(int /*pathId*/) {
    if (mState != kWaitingForFlick)
        return;
    // The salad's position is relative to the bowl, so the two are added to place the copy in the
    // minigame. It takes the current frame, so a salad only partly refilled flies off just as full
    // as it looks.
    mFlyingSalad = new DynamicWidget(mBowl->mX + mSalad->mX, mBowl->mY + mSalad->mY, mSalad->mImage, 1);
    mFlyingSalad->SetFrame(mSalad->GetFrame());
    mFlyingSalad->mMouseVisible = false;
    AddWidget(mFlyingSalad);
    mFlyingSalad->MoveTo(kKeep, kKeep, 0, -mHeight, true, mTossSpeed);
    mSaladGone = false;
    mSalad->SetFrame(0);
    mCaughtInStage = 0;
    mBowl->GlideTo(kKeep, kKeep, 0, -mTossHeight, false, mTossSpeed);
    mState = kBowlRising;
}

void TossSalad::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    // After the base call the pointer is only compared, not followed. The null test keeps a null
    // argument from matching when no salad is flying.
    if (widget != mFlyingSalad || !mFlyingSalad)
        return;
    mFlyingSalad = nullptr;
    mSaladGone = true;
    // The salad may leave before the bowl has come down (a high jump): then the pieces wait for the bowl.
    if (mState == kBowlSettling)
        DropPieces();
}

// Each round holds every food once in a fresh order. Pieces are stacked upward by moving y: the
// first piece's bottom is at -100, and after a spacing of 60 the next one's is at -160, so they
// arrive one after another.
void TossSalad::DropPieces() {
    int y = kFirstDropY;
    for (int round = 0; round < mFoodCount; ++round) {
        Shuffle(mFoodImages);
        for (Image* image : mFoodImages) {
            const int width = image ? image->GetWidth() : 0;
            const int height = image ? image->GetHeight() : 0;
            auto* piece =
                new DynamicWidget(RandRange(kDropMargin, mWidth - width - kDropMargin), y - height, image, 1);
            piece->mMouseVisible = false;
            piece->MoveTo(kKeep, mHeight, 0, 0, false, mFallSpeed);
            AddWidget(piece);
            mFallingPieces.push_back(piece);
            y -= RandRange(mMinSpacing, mMaxSpacing);
        }
    }
    mBowl->mDragEnabled = true;
    mState = kPiecesFalling;
}

void TossSalad::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mIntroRunning || IsFinished())
        return;
    if (mState == kBowlRising && !mBowl->IsGliding()) {
        // The bowl comes down at half the speed it went up.
        mBowl->GlideTo(kKeep, kKeep, 0, mTossHeight, false, mTossSpeed / 2);
        mState = kBowlSettling;
        if (mSaladGone)
            DropPieces();
        return;
    }
    if (mState != kPiecesFalling)
        return;
    // A bowl at x 100 and 200 wide catches centres from 105 up to, but not including, 295.
    const int left = mBowl->mX + kCatchInset;
    const int right = left + mBowl->mWidth - 2 * kCatchInset;
    const int top = mBowl->mY + mCatchY;
    const int bottom = top + mCatchRange;
    for (auto it = mFallingPieces.begin(); it != mFallingPieces.end();) {
        DynamicWidget* piece = it->Get();
        if (!piece) {
            it = mFallingPieces.erase(it);
            continue;
        }
        const int centre = piece->mX + piece->mWidth / 2;
        const int pieceBottom = piece->GetScaledBottom();
        // A catch needs an update that finds the piece's bottom inside the band, so catch-range
        // has to be larger than the distance a piece falls between two updates.
        if (centre >= left && centre < right && pieceBottom >= top && pieceBottom < bottom) {
            AddSuccess();
            piece->RemoveFromParent();
            it = mFallingPieces.erase(it);
            if (++mCaughtInStage >= mCatchesPerStage) {
                mCaughtInStage = 0;
                mSalad->SetFrame(std::min(mSalad->GetFrame() + 1, kSaladFrames - 1));
            }
        } else if (piece->mY >= mHeight) {
            AddMistake();
            piece->RemoveFromParent();
            it = mFallingPieces.erase(it);
        } else {
            ++it;
        }
    }
    if (mFallingPieces.empty())
        NextToss();
}

} // namespace larkmead
