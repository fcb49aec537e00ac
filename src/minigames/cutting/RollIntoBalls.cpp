/*
 * Has the player drag pieces from a bowl to a hand and circle the pointer there until each is a
 * smooth ball. A drop on the spot removes the piece's widget, and while rolling the ball exists
 * only as turn and progress values that the overlay draws. Dragging adds to a pending turn, which
 * the update works off a little at a time; when it is used up and progress is full, a new widget
 * leaves with the hand. The step ends when no pieces remain, after the hand has gone or after the
 * last piece has fallen.
 */
#include "minigames/cutting/RollIntoBalls.h"

#include "cooking/DraggableWidget.h"
#include "data/RecipeStats.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Transform.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

// Shared by the constructor and ListImages, so that the images listed and those used have the same
// names.
const std::wstring kBowlImage = L"bowl_large_top";
const std::wstring kBallPrefix = L"ball_";
const std::wstring kHandImage = L"rollballs_hand";

} // namespace

RollIntoBalls::RollIntoBalls(RecipeRun* run) : Minigame(run, true) {
    mBowl = new PassiveWidget(GetParamInt(L"bowl-x"), GetParamInt(L"bowl-y"), GetRequiredImage(kBowlImage));
    AddWidget(mBowl);
    mBallImage = GetRequiredImage(kBallPrefix + GetStepAttributes().Get(L"food"));
    // The sheet has to be split into its two frames before the frame size is read.
    if (mBallImage)
        mBallImage->SetColumns(2);
    const int ballWidth = mBallImage ? mBallImage->GetFrameWidth() : 0;
    const int ballHeight = mBallImage ? mBallImage->GetFrameHeight() : 0;
    mHand = new DynamicWidget(GetParamInt(L"hand-x"), GetParamInt(L"hand-y"), GetRequiredImage(kHandImage));
    AddWidget(mHand);
    // The spot is fixed from the hand's resting place and does not follow the hand when it moves
    // away.
    mSpotX = mHand->mX + GetParamInt(L"food-dx");
    mSpotY = mHand->mY + GetParamInt(L"food-dy");
    Image* hintImage = GetParamImage(L"arrow");
    const int hintWidth = hintImage ? hintImage->GetWidth() : 0;
    const int hintHeight = hintImage ? hintImage->GetHeight() : 0;
    mCircleHint = new PassiveWidget(mSpotX - hintWidth / 2, mSpotY - hintHeight / 2, hintImage);
    mCircleHint->mVisible = false;
    AddWidget(mCircleHint);

    const int bowlCentreX = mBowl->mX + mBowl->mWidth / 2;
    const int bowlCentreY = mBowl->mY + mBowl->mHeight / 2;
    // Each further command of the step places one piece. The loop stops on the last command, so
    // the next NextScriptStep call leaves the step.
    while (!IsOnLastCommand()) {
        NextScriptStep();
        // The x and y attributes shift the piece's centre from the bowl's centre: with the bowl's
        // centre at 200, a ball 60 wide and x = -40, the left edge is 130 and the centre 160.
        auto* piece =
            new DraggableWidget(bowlCentreX - ballWidth / 2 + GetIntAttribute(L"x"),
                                bowlCentreY - ballHeight / 2 + GetIntAttribute(L"y"), mBallImage, -1);
        piece->mDragEnabled = true;
        piece->mBringToFront = true;
        AddWidget(piece);
        mPieces.push_back(piece);
    }
    SetProgressBarHud(true, static_cast<int>(mPieces.size()));
    ResizeMouseTrail(2);
    // Radius around the spot, used both for accepting a drop and for circling; a ball 60 high
    // gives 40.
    mSpareInteger = 2 * ballHeight / 3;
}

RollIntoBalls::~RollIntoBalls() = default;

DraggableWidget* RollIntoBalls::FindPiece(int id) const {
    for (DraggableWidget* piece : mPieces) {
        if (piece->mId == id)
            return piece;
    }
    return nullptr;
}

void RollIntoBalls::DropPiece(DraggableWidget* piece) {
    // The entry is erased first, so mPieces never lists a removed piece. Callers must not use the
    // pointer afterwards.
    std::erase(mPieces, piece);
    Minigame::RemoveWidget(piece);
}

void RollIntoBalls::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    // The arrow is made at the first press and shown again at later ones until a piece has reached
    // the hand. After that the reference is null and mFirstPress false, so it does not come back.
    if ((!mPressHint.Get() && !mFirstPress) || !FindPiece(id))
        return;
    if (mFirstPress) {
        Image* arrow = GetRequiredImage(L"arrow_right");
        const int width = arrow ? arrow->GetWidth() : 0;
        const int height = arrow ? arrow->GetHeight() : 0;
        // Leaves a gap of 60 pixels: with the spot at 600 and an arrow 100 wide, it covers 440 to
        // 540.
        auto* hint = new DynamicWidget(mSpotX - width - 60, mSpotY - height / 2, arrow);
        AddWidget(hint);
        mPressHint = hint;
    }
    if (DynamicWidget* hint = mPressHint.Get()) {
        hint->mVisible = true;
        hint->Flash(50, 0, -20);
    }
    mFirstPress = false;
}

void RollIntoBalls::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    DraggableWidget* piece = FindPiece(id);
    if (!piece || IsFinished())
        return;
    const int centreX = piece->mX + piece->mWidth / 2;
    const int centreY = piece->mY + piece->mHeight / 2;
    const int dx = mSpotX - centreX;
    const int dy = mSpotY - centreY;
    const int margin = mSpareInteger;
    // Squared distances avoid a root. With a margin of 40, an offset of (24, 32) gives 1600 and is
    // accepted, while (30, 30) gives 1800 and is not. Unless the hand is waiting, the same spot is
    // treated like any other place below.
    if (mState == kWaitingForPiece && dx * dx + dy * dy <= margin * margin) {
        // The other pieces stay disabled until UpdateSelf finishes this ball.
        for (DraggableWidget* other : mPieces) {
            if (other != piece)
                other->SetDisabled(true);
        }
        mRollProgress = mTurn = mPendingTurn = 0;
        mState = kRolling;
        mCircleHint->mVisible = true;
        if (DynamicWidget* hint = mPressHint.Get())
            Minigame::RemoveWidget(hint);
        mPressHint = nullptr;
        DropPiece(piece);
        return;
    }
    if (DynamicWidget* hint = mPressHint.Get())
        hint->mVisible = false;
    // The centre of the piece decides: on a width of 800, 399 sends it home and 400 lets it fall.
    if (centreX < mWidth / 2) {
        piece->ReturnHome();
        return;
    }
    // The fall is shown by a stand-alone widget, because the piece itself leaves the list at once.
    auto* falling = new DynamicWidget(piece->mX, piece->mY, mBallImage);
    AddWidget(falling);
    falling->MoveTo(falling->mX, mHeight, 0, 0, true, 0.01, 0, 0.2);
    falling->SetAcceleration(0, 0.2);
    mFallingPiece = falling;
    AddMistake();
    ShowUpsetChef();
    DropPiece(piece);
}

void RollIntoBalls::OnMouseUp(int x, int y) {
    Minigame::OnMouseUp(x, y);
    ShowHandCursor(false);
}

void RollIntoBalls::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (mState != kRolling || !IsPlaying())
        return;
    const int dx = x - mSpotX;
    const int dy = y - mSpotY;
    const int margin = mSpareInteger;
    // Exactly on the spot there is no direction to measure an angle from. Full progress refuses
    // further turn, so that the pending rest can run out.
    if (dx * dx + dy * dy > margin * margin || (dx == 0 && dy == 0) || mRollProgress >= 1)
        return;
    ShowHandCursor(true);
    const Point newest = GetNewestMousePoint();
    const Point oldest = GetOldestMousePoint();
    const double c = std::atan2(newest.y - mSpotY, newest.x - mSpotX);
    const double p = std::atan2(oldest.y - mSpotY, oldest.x - mSpotX);
    // The remainder brings the difference into the range from -pi to pi. Angles of 3.0 and -3.0
    // differ by 6.0, which becomes about -0.28 and adds -8.5; without it, crossing the left side
    // would count as nearly a whole circle backwards.
    mPendingTurn += std::remainder(p - c, 2 * std::numbers::pi) * 30;
}

double RollIntoBalls::TurnStep(double pending) {
    // 100 gives 5, 3 gives the minimum of 0.25, and 0.1 is taken whole. That last case brings the
    // pending turn to exactly 0, which UpdateSelf tests for; 5 % steps alone would only creep
    // towards it.
    const double size = std::min(std::abs(pending), std::max(0.05 * std::abs(pending), 0.25));
    return std::copysign(size, pending);
}

void RollIntoBalls::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    if (mState == kCarryingOff && !mHand->IsMoving()) {
        if (mPieces.empty()) {
            NextScriptStep();
            return;
        }
        // Undoes the move to the right by the same distance, so the hand ends at the place the
        // spot was computed from.
        mHand->MoveTo(mHand->mX, mHand->mY, -mWidth, 0, false, kAutoSpeed);
        mState = kComingBack;
    } else if (mState == kComingBack && !mHand->IsMoving()) {
        mState = kWaitingForPiece;
    }
    if (mState != kRolling)
        return;
    if (mPendingTurn != 0) {
        const double step = TurnStep(mPendingTurn);
        mPendingTurn -= step;
        mTurn += step;
        // Turning either way adds progress, 5 units being 5 / 1100. The cap at 1 keeps the alpha
        // values in the overlay from going negative.
        mRollProgress = std::min(1.0, mRollProgress + std::abs(step) / kTurnToRoll);
        return;
    }
    // Reached only with no turn pending; too little progress just waits for more circling.
    if (mRollProgress < 1)
        return;
    for (DraggableWidget* piece : mPieces)
        piece->SetDisabled(false);
    const int ballWidth = mBallImage ? mBallImage->GetFrameWidth() : 0;
    const int ballHeight = mBallImage ? mBallImage->GetFrameHeight() : 0;
    auto* ball = new DynamicWidget(mSpotX - ballWidth / 2, mSpotY - ballHeight / 2, mBallImage);
    ball->SetFrame(1);
    AddWidget(ball);
    // Ball and hand get the same distance and speed setting, so that they travel together.
    ball->MoveTo(ball->mX, ball->mY, mWidth, 0, true, kAutoSpeed);
    mHand->MoveTo(mHand->mX, mHand->mY, mWidth, 0, false, kAutoSpeed);
    mState = kCarryingOff;
    mCircleHint->mVisible = false;
    AddSuccess();
    ShowHappyChef();
}

void RollIntoBalls::DrawOverlayLayer(Graphics* g, int priority) {
    if (mState == kRolling && mBallImage) {
        const int frameWidth = mBallImage->GetFrameWidth();
        const int frameHeight = mBallImage->GetFrameHeight();
        Transform transform;
        transform.RotateDegrees(static_cast<float>(mTurn));
        transform.Translate(static_cast<float>(mSpotX), static_cast<float>(mSpotY));
        g->PushState();
        // At progress 0 or 1 a single frame is drawn at full alpha, so tinting is needed only in
        // between.
        g->SetTintImages(mRollProgress > 0 && mRollProgress < 1);
        // The rough frame fades out as the smooth one fades in: progress 0.25 gives 191 and 63.
        const int alphas[2] = {static_cast<int>((1 - mRollProgress) * 255),
                               static_cast<int>(mRollProgress * 255)};
        for (int frame = 0; frame < 2; ++frame) {
            if (alphas[frame] <= 0)
                continue;
            g->SetColor(Color{255, 255, 255, alphas[frame]});
            g->DrawImagePartTransformed(mBallImage, transform,
                                        Rect{frame * frameWidth, 0, frameWidth, frameHeight});
        }
        g->PopState();
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void RollIntoBalls::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    if (widget != mFallingPiece.Get())
        return;
    mFallingPiece = nullptr;
    // Covers the case where the last piece was dropped wrongly and the hand is waiting, with no
    // ball left to carry off. During kCarryingOff the end is left to UpdateSelf.
    if (!IsFinished() && mState == kWaitingForPiece && mPieces.empty())
        NextScriptStep();
}

void RollIntoBalls::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    if (!step.empty())
        RequireRecipeImage(kBallPrefix + step.front().Get(L"food"));
    if (!parameters.empty())
        RequireRecipeImage(parameters.front().Get(L"arrow"));
    RequireRecipeImage(kBowlImage);
    RequireRecipeImage(kHandImage);
}

} // namespace larkmead
