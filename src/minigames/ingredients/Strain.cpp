/*
 * Runs a step in which a pot is tipped by dragging and its pieces land in a strainer or are washed
 * away. Dragging turns changes of tilt into acceleration; each update turns that into flow and the
 * flow into lost contents, and a piece is released when the contents sink past the next drop
 * level. The stream level at that moment decides whether the minigame gets it as falling or lost.
 * The minigame lays fallen pieces in their places, keeps the score, and ends the step once mAllOut
 * is set and both lists are empty.
 */
#include "minigames/ingredients/Strain.h"

#include "app/GameApp.h"
#include "cooking/Path.h"
#include "cooking/PotPointerAngle.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

// In radians per update: a pot let go at the full tilt of about 1.571 stands upright after 27
// updates.
constexpr double kUprightSpeed = 0.06;
constexpr int kStreamLevels = 4;

void SetLooping(int sound, bool on) {
    if (!gGameApp || sound < 0)
        return;
    if (on)
        gGameApp->StartLoopingSound(sound);
    else
        gGameApp->StopLoopingSound(sound);
}

} // namespace

// The pot.

StrainingPot::StrainingPot(int x, int y, const std::wstring& food, int pieces, double pieceTurn,
                           int strainerY, double minFlow, double maxFlow, double baseFlow, double flowLoss,
                           double accelerationRate, double maxAcceleration, double accelerationLoss,
                           double accelerationDropRate, int pourSound, Strain* minigame)
    : ActiveWidget(x, y, GetRequiredImage(L"pot_medium_side"), -1),
      // A pot without pieces still gets a step it can divide by; it has nothing to drop.
      mDropStep(kFull / (3.0 * std::max(pieces, 1))), mNextDropLevel(kFull - 2 * mDropStep),
      mPiecesLeft(std::max(pieces, 0)), mWaterImage(GetRequiredImage(L"strain_water")),
      mPieceImage(GetRequiredImage(L"strain_" + food)), mPieceTurn(pieceTurn), mStrainerY(strainerY),
      mMinFlow(minFlow), mMaxFlow(maxFlow), mBaseFlow(baseFlow), mFlowLoss(flowLoss),
      mAccelerationRate(accelerationRate), mMaxAcceleration(maxAcceleration),
      mAccelerationLoss(accelerationLoss), mAccelerationDropRate(accelerationDropRate), mPourSound(pourSound),
      mMinigame(minigame) {
    if (mWaterImage) {
        mWaterImage->SetColumns(2);
        mWaterImage->SetRows(kStreamLevels);
    }
    LinePath::BuildArrowImage(3 * mWidth / 4, mHeight - 15, 3 * mWidth / 4, 15, false, mArrowImage,
                              mArrowTransform, L"directionalarrow");
}

// Defined here, where Image is a complete type: the header only declares it, and the unique_ptr in
// mArrowImage needs the full type to delete it.
StrainingPot::~StrainingPot() = default;

int StrainingPot::GetStreamLevel() const {
    // Without a flow per level (bad data) any flow at all is a gentle stream.
    if (mMinFlow <= 0)
        return mFlow > 0 ? 1 : 0;
    // Counts whole multiples of mMinFlow: with a minimum of 100, a flow of 250 gives level 2 and
    // one of 900 gives 4. Capping before the cast keeps a huge ratio within the range of int.
    return static_cast<int>(std::min(mFlow / mMinFlow, double(kStreamLevels)));
}

void StrainingPot::OnMouseDown(int x, int y, int clickCode) {
    ActiveWidget::OnMouseDown(x, y, clickCode);
    mPressAngle = PotPointerAngle(x, y);
    mArrowOn = false;
}

void StrainingPot::OnMouseDrag(int x, int y) {
    ActiveWidget::OnMouseDrag(x, y);
    ShowHandCursor(true);
    const double tilt = std::clamp(PotPointerAngle(x, y) - mPressAngle, 0.0, mMaximumTilt);
    // Acceleration follows the change of tilt, not the tilt itself: holding still adds nothing and
    // tipping back takes some away.
    mAcceleration = std::min(mAcceleration + (tilt - mTilt) * mAccelerationRate, mMaxAcceleration);
    mTilt = tilt;
}

void StrainingPot::UpdateSelf() {
    ActiveWidget::UpdateSelf();
    mStreamTimer = (mStreamTimer + 1) % 20;
    if (!mIsDown && mTilt > 0) {
        mTilt = std::max(mTilt - kUprightSpeed, 0.0);
        // Set anew on each update of the return, so the stream is cut back for as long as the pot
        // is righting itself.
        mAcceleration = -mAccelerationDropRate;
    }

    const int level = GetStreamLevel();
    // Once the step is over nothing pours any more, and the loop stays off.
    const bool pouring = level > 0 && !(mMinigame && mMinigame->IsFinished());
    if (pouring != mPouring)
        SetLooping(mPourSound, pouring);
    mPouring = pouring;

    if (mPouring && mPiecesLeft > 0) {
        const double old = mContents;
        // Flow above the minimum counts three times: at mMinFlow the pot loses just that much per
        // update, at four times mMinFlow it loses ten times as much. With five pieces the drop
        // step is about 6667, so they leave at about 86667, 80000, 73333, 66667 and 60000.
        mContents = std::max(0.0, mContents - (mMinFlow + 3 * (mFlow - mMinFlow)));
        if (old > mNextDropLevel && mNextDropLevel >= mContents)
            ReleasePiece(level);
    }

    const double flow = std::min(mFlow + mAcceleration, mMaxFlow);
    mAcceleration *= mAccelerationLoss;
    // The floor under the flow grows with the tilt and shrinks with the contents: at half tilt a
    // full pot gives twice mBaseFlow, a half-empty one mBaseFlow itself.
    mFlow = std::max(flow - mFlowLoss, mBaseFlow * mContents / kFull * 4 * mTilt / mMaximumTilt);
    // From 78.75 degrees on, a positive mMinFlow keeps at least the gentlest stream going, so a
    // nearly empty pot still drains and its remaining pieces can come out.
    if (mTilt >= 7.0 / 8.0 * mMaximumTilt)
        mFlow = std::max(mFlow, mMinFlow);
    MarkDirty();
}

void StrainingPot::ReleasePiece(int level) {
    const int width = mPieceImage ? mPieceImage->GetWidth() : 0;
    const int height = mPieceImage ? mPieceImage->GetHeight() : 0;
    auto* piece = new DynamicWidget(mX - width / 2, mY - 3 * height / 4, mPieceImage, 1);
    piece->mMouseVisible = false;
    const double startX = piece->GetX();
    if (level < kStreamLevels) {
        // A gentle stream: the piece drops into the strainer.
        piece->MoveTo(kKeep, kKeep, -500, 100, false, 1);
        piece->SetVerticalAcceleration(0.1);
        piece->SetTarget(startX - 1, mStrainerY);
        piece->RotateBy(mPieceTurn, 5);
        if (mMinigame)
            mMinigame->AddFallingPiece(piece);
    } else {
        // The full stream washes it away.
        piece->MoveTo(kKeep, kKeep, -1000, 200, true, 8, 0, 0.2);
        piece->RotateBy(360, 2);
        if (mMinigame)
            mMinigame->AddLostPiece(piece);
    }
    if (mParent) {
        mParent->AddWidget(piece);
        mParent->PutBehind(piece, this);
    } else {
        delete piece;
    }
    mNextDropLevel -= mDropStep;
    // The last piece is already in one of the minigame's lists here, so mAllOut cannot end the
    // step before that piece has landed or gone.
    if (--mPiecesLeft == 0 && mMinigame)
        mMinigame->mAllOut = true;
}

void StrainingPot::Draw(Graphics* g) {
    const int level = GetStreamLevel();
    if (level > 0 && mWaterImage) {
        // The timer runs from 0 to 19, so the two columns alternate every ten updates; level 1
        // uses row 0. The pot is drawn afterwards and covers the stream where they overlap.
        g->DrawImageCell(mWaterImage,
                         static_cast<int>(15 + 15 * std::cos(mTilt) - mWaterImage->GetFrameWidth()),
                         static_cast<int>(-29 - 15 * std::sin(mTilt)), mStreamTimer / 10, level - 1);
    }
    if (mUpImage) {
        Transform turn;
        turn.RotateRadians(static_cast<float>(mTilt));
        turn.Translate(mWidth / 2.0f, mHeight / 2.0f);
        g->DrawImageTransformed(mUpImage, turn);
    }
    const bool playing = !mMinigame || (!mMinigame->mIntroRunning && !mMinigame->IsFinished());
    if (mArrowOn && playing && mArrowImage)
        g->DrawImageTransformed(mArrowImage.get(), mArrowTransform);
}

// The minigame.

Strain::Strain(RecipeRun* run) : Minigame(run, true) {
    // Read before the walk below moves the script position, since the attribute getters look at
    // the current element.
    const std::wstring food = GetAttribute(L"food");
    const double pieceTurn = 90 - GetDoubleAttribute(L"food-angle");
    const int strainerX = GetParamInt(L"strainer-x");
    const int strainerY = GetParamInt(L"strainer-y");

    // Every element after the step's own is one place in the strainer. They are read in place, so that the
    // walk never steps past the last one (which would end the step).
    const size_t elements = GetStepRecord().elements.size();
    const ScriptPosition start = GetPosition();
    SetProgressBarHud(false, std::max<int>(static_cast<int>(elements) - 1, 1));
    for (size_t i = 1; i < elements; ++i) {
        SetPosition({start.script, i});
        // The falling turn of 90 minus "food-angle" and this one add up to "angle" minus
        // "food-angle": with 120 and 30 the piece turns by 60, then by 30, together 90.
        mPlaces.push_back({strainerX + GetIntAttribute(L"x"), strainerY + GetIntAttribute(L"y"),
                           GetDoubleAttribute(L"angle") - 90});
        ++mPlaceCount;
    }
    if (mPlaceCount == 0) {
        os::LogWarning(text::ToUtf8(L"the straining step \"" + GetStepRecord().id +
                                    L"\" has no places in the strainer; it ends at once"));
        // A pot without pieces never releases a last one, so nothing else would set this.
        mAllOut = true;
    }
    const float minFlow = GetParamFloat(L"min-flow");
    if (minFlow <= 0)
        os::LogWarning(text::ToUtf8(L"the straining step \"" + GetStepRecord().id +
                                    L"\" has a \"min-flow\" of " + std::to_wstring(minFlow) +
                                    L"; any flow shows as a gentle stream"));

    mPot = new StrainingPot(GetParamInt(L"pot-x"), GetParamInt(L"pot-y"), food, mPlaceCount, pieceTurn,
                            strainerY, minFlow, GetParamFloat(L"max-flow"), GetParamFloat(L"base-flow"),
                            GetParamFloat(L"flow-loss"), GetParamFloat(L"accel-rate"),
                            GetParamFloat(L"max-accel"), GetParamFloat(L"accel-loss"),
                            GetParamFloat(L"accel-drop-rate"), GetParamSound(L"pour-sound"), this);
    AddWidget(mPot);
    AddWidget(new PassiveWidget(strainerX, strainerY, GetRequiredImage(L"strainer_side")));
    AddWidget(new PassiveWidget(GetParamInt(L"large-pot-x"), GetParamInt(L"large-pot-y"),
                                GetRequiredImage(L"pot_large_side")));
}

Strain::~Strain() = default;

void Strain::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    const auto lost = std::ranges::find(mLostPieces, widget);
    if (lost == mLostPieces.end())
        return;
    mLostPieces.erase(lost);
    // A washed-away piece counts once its flight has ended.
    if (!IsFinished())
        AddMistake();
}

void Strain::UpdateSelf() {
    Minigame::UpdateSelf();
    if (!IsPlaying())
        return;
    for (auto piece = mFallingPieces.begin(); piece != mFallingPieces.end();) {
        if ((*piece)->IsMoving()) {
            ++piece;
            continue;
        }
        // Places are handed out in the script's order as pieces come to rest. A lost piece takes
        // none, so the later places can stay empty.
        if (!mPlaces.empty()) {
            const StrainPlace place = mPlaces.front();
            mPlaces.pop_front();
            (*piece)->MoveTo(place.x, place.y);
            (*piece)->RotateBy(place.angle, 0);
        }
        piece = mFallingPieces.erase(piece);
        AddSuccess();
    }
    // Waiting for the lost pieces too lets each count as a mistake, which RemoveWidget skips once
    // the step is finished. Running past the last element then ends the step.
    if (mAllOut && mFallingPieces.empty() && mLostPieces.empty()) {
        while (NextScriptStep()) {
        }
    }
}

void Strain::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    RequireImage(L"pot_large_side");
    RequireImage(L"strain_water");
    if (!step.empty())
        RequireImage(L"strain_" + step.front().Get(L"food"));
}

} // namespace larkmead
