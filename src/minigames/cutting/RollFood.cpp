/*
 * Runs pieces of food through a coating in two lanes until the scripted count is used up. Each
 * piece is a small state machine of its own: it waits for a stroke, rolls, and either waits again
 * or leaves. The step polls its two slots every update, counts a piece when it starts to leave and
 * puts a new one into the slot while any are left. When none are left, the removal of the last
 * piece ends the step.
 */
#include "minigames/cutting/RollFood.h"

#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <cstdlib>

namespace larkmead {

namespace {

constexpr int kFrameRate = 33;
// Both limits are pixels from the press point: 50 sideways is enough, and 40 up or down is still
// allowed.
constexpr int kMinimumStroke = 50;
constexpr int kMaximumDrift = 40;

} // namespace

// The piece.

RollableFood::RollableFood(int x, int y, Image* image) : DynamicWidget(x, y, image, 1, kFrames) {
    mMouseVisible = true;
    ShowArrow();
}

RollableFood::~RollableFood() = default;

void RollableFood::ShowArrow() {
    const int w = mWidth;
    const int h = mHeight / 2;
    // In the middle the arrow spans both directions, 75 pixels each way. To one side it points
    // back towards the start, since a further roll outwards would be refused.
    if (mSide == 0)
        LinePath::BuildArrowImage(w / 2 - 75, h, w / 2 + 75, h, true, mArrowImage, mArrowTransform,
                                  L"directionalarrow");
    else if (mSide < 0)
        LinePath::BuildArrowImage(w / 2, h, w / 2 + 120, h, false, mArrowImage, mArrowTransform,
                                  L"directionalarrow");
    else
        LinePath::BuildArrowImage(w / 2, h, w / 2 - 120, h, false, mArrowImage, mArrowTransform,
                                  L"directionalarrow");
    // Strokes are accepted from here on, so this must not be called before a roll has ended.
    mState = kWaiting;
}

void RollableFood::OnMouseDown(int x, int y, int clickCode) {
    DynamicWidget::OnMouseDown(x, y, clickCode);
    mPressPoint = {x, y};
}

void RollableFood::OnMouseDrag(int x, int y) {
    DynamicWidget::OnMouseDrag(x, y);
    // One drag sends many events; leaving the waiting state at the first valid one keeps the rest
    // from starting more rolls.
    if (mState != kWaiting)
        return;
    // Distance is taken from the press, which a roll does not reset.
    const int dx = x - mPressPoint.x;
    if (std::abs(dx) < kMinimumStroke || std::abs(y - mPressPoint.y) > kMaximumDrift)
        return;
    int move = 0;
    // From the middle both directions are open; from a side only the way back is. With mSide at 0
    // a stroke of -60 rolls the piece 100 pixels left and makes mSide -1, after which another
    // leftward stroke does nothing and a rightward one returns it to 0.
    if (dx < 0 && mSide >= 0) {
        mSide -= 1;
        move = -kRollDistance;
    } else if (dx > 0 && mSide <= 0) {
        mSide += 1;
        move = kRollDistance;
    } else {
        return;
    }
    MoveTo(mX, mY, move, 0, false, 1);
    CycleFrames(kFrameRate, 0, FrameCycle::kForward, 0, -1, kFrameRate / 2);
    Bob(2.5, 66.66666666666667, false, false);
    const bool left = move < 0;
    // The image is flipped only when the direction differs from the last one, because a flip on
    // every roll would undo itself.
    if (left != mMirrored) {
        Flip(false);
        mMirrored = left;
    }
    mRollsLeft -= 1;
    mState = kRolling;
}

void RollableFood::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (mState != kRolling || IsMoving())
        return;
    // The roll is over, so the bobbing and the frame cycle started with it are stopped.
    Bob(0, 1);
    CycleFrames(0, 0);
    if (mRollsLeft > 0) {
        ShowArrow();
        return;
    }
    // The fourth roll has been used. The piece goes up until its whole height is above the top
    // edge.
    MoveTo(mX, -mHeight, 0, 0, true, kAutoSpeed);
    mState = kLeaving;
}

bool RollableFood::CheckRolledAway() {
    if (mState != kLeaving)
        return false;
    // Moving on to kCounted is what makes the answer true only once, though the step asks on every
    // update.
    mState = kCounted;
    return true;
}

void RollableFood::Draw(Graphics* g) {
    DynamicWidget::Draw(g);
    // A new piece is already waiting while it slides in, so the test for movement holds back its
    // arrow until it arrives.
    if (mState == kWaiting && !IsMoving() && mArrowImage && CurrentMinigame && CurrentMinigame->IsPlaying())
        g->DrawImageTransformed(mArrowImage.get(), mArrowTransform);
}

// The step.

RollFood::RollFood(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mPiecesLeft = ParseInt(step.Get(L"count"));
    // The total is passed on before the pieces placed below are subtracted. From then on
    // mPiecesLeft counts those not yet on the sheet: a count of 5 leaves 3 after construction.
    SetProgressBarHud(true, mPiecesLeft);

    Image* sheetImage = GetParamImage(L"sheet");
    const int sheetWidth = sheetImage ? sheetImage->GetWidth() : 0;
    const int sheetHeight = sheetImage ? sheetImage->GetHeight() : 0;
    mSheet =
        new PassiveWidget(mWidth / 2 - sheetWidth / 2, GetPlayAreaCenterY() - sheetHeight / 2, sheetImage);
    AddWidget(mSheet);
    mUpperLaneY = mSheet->mY + GetParamInt(L"top-y");
    mLowerLaneY = mSheet->mY + GetParamInt(L"bottom-y");

    Image* coatingImage = GetRequiredImage(step.Get(L"coating"));
    const int coatingWidth = coatingImage ? coatingImage->GetWidth() : 0;
    const int coatingHeight = coatingImage ? coatingImage->GetHeight() : 0;
    mCoating = new PassiveWidget(mSheet->mX + sheetWidth / 2 - coatingWidth / 2,
                                 mSheet->mY + sheetHeight / 2 - coatingHeight / 2, coatingImage);
    AddWidget(mCoating);

    mFoodImage = GetRequiredImage(step.Get(L"food"));
    // The columns must be set before the frame width is read, as the pieces are centred by the
    // width of one frame.
    if (mFoodImage)
        mFoodImage->SetColumns(RollableFood::kFrames);
    const int frameWidth = mFoodImage ? mFoodImage->GetFrameWidth() : 0;
    // With fewer than two pieces only the lanes that have one are filled.
    if (mPiecesLeft > 0) {
        mUpperPiece = new RollableFood(mWidth / 2 - frameWidth / 2, mUpperLaneY, mFoodImage);
        AddWidget(mUpperPiece);
        --mPiecesLeft;
    }
    if (mPiecesLeft > 0) {
        mLowerPiece = new RollableFood(mWidth / 2 - frameWidth / 2, mLowerLaneY, mFoodImage);
        AddWidget(mLowerPiece);
        --mPiecesLeft;
    }
}

RollFood::~RollFood() = default;

void RollFood::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    // Without any piece there is nothing to roll.
    if (!mUpperPiece && !mLowerPiece && mPiecesLeft <= 0) {
        NextScriptStep();
        return;
    }
    // The pairs hold the addresses of the slots, so storing through piece changes the member
    // itself.
    for (auto [piece, laneY] : {std::pair{&mUpperPiece, mUpperLaneY}, std::pair{&mLowerPiece, mLowerLaneY}}) {
        if (!*piece || !(*piece)->CheckRolledAway())
            continue;
        AddSuccess();
        ShowHappyChef();
        // The new piece takes the slot while the old one is still leaving. With none left, the
        // slot keeps the old piece until RemoveWidget clears it.
        if (mPiecesLeft > 0) {
            const int frameWidth = mFoodImage ? mFoodImage->GetFrameWidth() : 0;
            // Starts one screen width to the right of its place: with mWidth 800 and a frame of
            // 100 it goes from 1150 to 350, the x used in the constructor.
            auto* fresh = new RollableFood(mWidth * 3 / 2 - frameWidth / 2, laneY, mFoodImage);
            AddWidget(fresh);
            fresh->MoveTo(fresh->mX, fresh->mY, -mWidth, 0, false, kAutoSpeed);
            *piece = fresh;
            --mPiecesLeft;
        }
    }
}

void RollFood::RemoveWidget(Widget* widget) {
    // After this call the pointer is only compared, not followed. A piece whose slot has been
    // refilled matches neither member.
    Minigame::RemoveWidget(widget);
    if (widget == mUpperPiece)
        mUpperPiece = nullptr;
    if (widget == mLowerPiece)
        mLowerPiece = nullptr;
    // Both lanes must be empty, so the first of the last two pieces to go does not end the step.
    if (!IsFinished() && mPiecesLeft <= 0 && !mUpperPiece && !mLowerPiece)
        NextScriptStep();
}

void RollFood::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    if (!step.empty()) {
        RequireRecipeImage(step.front().Get(L"coating"));
        RequireRecipeImage(step.front().Get(L"food"));
    }
    if (!parameters.empty())
        RequireRecipeImage(parameters.front().Get(L"sheet"));
}

} // namespace larkmead
