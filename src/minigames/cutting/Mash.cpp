/*
 * Runs a game of hitting the hinted pile, as a small state machine that moves on only while the
 * masher and its shadow are at rest. ChooseTarget hints a pile and enables the piles;
 * OnButtonPress then starts either a hit or a miss, and an unanswered hint runs out in UpdateSelf.
 * All three ways lead back through kMasherRising to the next choice. The step ends when
 * ChooseTarget finds no pile with a stage left.
 */
#include "minigames/cutting/Mash.h"

#include "app/GameApp.h"
#include "cooking/ImageListers.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "render/Image.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr int kPileStages = 3;
/// A scale of 0 would leave nothing to scale back from.
constexpr double kVanishedScale = 0.0001;

const std::wstring kPrefix = L"mash_";

Point CentreOf(const Widget& widget) {
    return {widget.mX + widget.mWidth / 2, widget.mY + widget.mHeight / 2};
}

void CentreOn(DynamicWidget& widget, Point centre) {
    widget.MoveTo(centre.x - widget.mWidth / 2, centre.y - widget.mHeight / 2);
}

} // namespace

Mash::Mash(RecipeRun* run) : Minigame(run, true) {
    mMasherSpeed = GetParamFloat(L"masher-speed");
    mExpandSpeed = GetParamFloat(L"expand-speed");
    mHintSpeed = GetParamFloat(L"hint-speed");
    mHintScale = GetParamFloat(L"hint-scale");
    mErrorScale = GetParamFloat(L"error-scale");
    mCorrectHeight = GetParamInt(L"correct-height");
    mErrorHeight = GetParamInt(L"error-height");
    mSmashSound = GetParamSound(L"smash-sound");
    mHintTime = GetParamInt(L"hint-time");

    // A missing picture is logged once; the piles are then invisible but the step still runs to its clock.
    Image* pileImage = GetRequiredImage(kPrefix + GetStepAttributes().Get(L"food"));
    if (pileImage) {
        pileImage->SetColumns(kPileStages);
        mStages = pileImage->GetColumns();
    }
    const int frameWidth = pileImage ? pileImage->GetFrameWidth() : 0;
    const int frameHeight = pileImage ? pileImage->GetFrameHeight() : 0;
    const int cols = GetParamInt(L"cols");
    const int rows = GetParamInt(L"rows");
    // The total is one blow per stage change: 4 columns of 3 piles with 3 stages make 4 * 3 * 2 =
    // 24.
    SetProgressBarHud(true, std::max(rows, 0) * (mStages - 1) * std::max(cols, 0));

    const int x = GetParamInt(L"x");
    const int y = GetParamInt(L"y");
    const int dx = GetParamInt(L"dx");
    const int dy = GetParamInt(L"dy");
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // The script's x and y are the centre of the first pile: with x 100, dx 80 and frames
            // 60 wide, the columns start at 70 and 150.
            auto* pile =
                new ActiveWidget(x - frameWidth / 2 + c * dx, y - frameHeight / 2 + r * dy, pileImage, -1);
            AddWidget(pile);
            mPiles.push_back(pile);
            pile->SetDisabled(true);
        }
    }
    // Without piles there is nothing to mash: the first update ends the step.
    if (mPiles.empty()) {
        os::LogWarning(
            text::Format("minigames.xml: the mashing step has %d by %d piles; it ends at once", cols, rows));
        // mShadow and mMasher stay null on this way out, so UpdateSelf has to test for empty piles
        // before it touches them.
        return;
    }

    const ActiveWidget& middle = *mPiles[mPiles.size() / 2];
    mShadow = new DynamicWidget(0, 0, GetParamImage(L"shadow"), mErrorScale);
    CentreOn(*mShadow, CentreOf(middle));
    mShadow->MultiplyScale(mErrorScale, mErrorScale);
    mMasher = new DynamicWidget(0, 0, GetParamImage(L"masher"), 1);
    mMasher->MoveTo(mWidth, middle.mY + middle.mHeight + mErrorHeight - mMasher->mHeight);
    // The masher comes down over the pile the player clicks; the clicks go to the piles beneath.
    mShadow->mMouseVisible = false;
    mMasher->mMouseVisible = false;
    AddWidget(mShadow);
    AddWidget(mMasher);
    for (DynamicWidget* object : {mShadow, mMasher})
        object->MoveTo(mWidth / 2 - object->mWidth / 2, kKeep, 0, 0, false, mMasherSpeed);
}

void Mash::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mPiles.empty()) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    // The states set off a movement and name what follows it, so this wait is what makes a pile
    // change its stage when the masher has landed, not when the player clicks.
    if (mShadow->IsMoving() || mMasher->IsMoving())
        return;
    switch (mState) {
    case kHitFalling:
        mPiles[mTarget]->mFrame += 1;
        mPiles[mTarget]->MarkDirty();
        AddSuccess();
        if (gGameApp)
            gGameApp->PlaySampleAtPan(mSmashSound, 0);
        mState = kMasherRising;
        break;
    case kHinted:
        // The timer is compared before it is decremented, so an mHintTime of 2 lasts three updates
        // at rest. Running out costs the player nothing but the chance to hit.
        if (mHintTimer-- == 0)
            mState = kMasherRising;
        break;
    case kMasherRising:
        mMasher->MoveTo(kKeep, -mMasher->mHeight, 0, 0, false, mMasherSpeed);
        mShadow->FadeTo(0, mExpandSpeed);
        mShadow->ScaleTo(kVanishedScale, mExpandSpeed);
        // The state changes at once, but the next choice still waits until the masher is out of
        // view above the screen.
        mState = kChoose;
        break;
    case kChoose:
        ChooseTarget();
        break;
    }
}

void Mash::ChooseTarget() {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(mPiles.size()); ++i) {
        // The last target is left out so that the hint moves about; it comes up again below when
        // it is the one pile unfinished. With 3 stages, frames 0 and 1 qualify and frame 2 does
        // not.
        if (i != mTarget && mPiles[i]->mFrame < mStages - 1)
            candidates.push_back(i);
    }
    if (!candidates.empty()) {
        mTarget = candidates[Rand(static_cast<int>(candidates.size()))];
    } else if (mTarget < 0 || mPiles[mTarget]->mFrame + 1 >= mStages) {
        // Every pile is mashed (or a one-stage picture left nothing to do).
        NextScriptStep();
        return;
    }
    const ActiveWidget& target = *mPiles[mTarget];
    const Point centre = CentreOf(target);
    // The masher lines up while it is above the screen, so a hit or a miss later needs a vertical
    // move only.
    mMasher->MoveTo(centre.x - mMasher->mWidth / 2, kKeep);
    CentreOn(*mShadow, centre);
    mShadow->FadeTo(mHintScale, mHintSpeed);
    mShadow->ScaleTo(mHintScale, mHintSpeed);
    EnablePiles(true);
    mHintTimer = mHintTime;
    mState = kHinted;
}

void Mash::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    const int pressed = PileIndexOf(id);
    // A hint that ran out leaves the piles enabled, so the state has to turn away clicks that come
    // too late.
    if (pressed < 0 || mState != kHinted)
        return;
    if (pressed != mTarget)
        return Miss();
    EnablePiles(false);
    const ActiveWidget& target = *mPiles[mTarget];
    // This places the masher's bottom: with a pile at y 300, 80 high, an mCorrectHeight of 10 and
    // a masher 200 high, its top goes to 190 and its bottom to 390.
    mMasher->MoveTo(kKeep, target.mY + target.mHeight + mCorrectHeight - mMasher->mHeight, 0, 0, false,
                    mMasherSpeed);
    mShadow->FadeTo(1, mExpandSpeed);
    mShadow->ScaleTo(1, mExpandSpeed);
    mState = kHitFalling;
}

void Mash::Miss() {
    ShowUpsetChef();
    EnablePiles(false);
    // The masher falls over the hinted pile even on a miss, since that is where ChooseTarget lined
    // it up; no stage or success is counted.
    const ActiveWidget& target = *mPiles[mTarget];
    mMasher->MoveTo(kKeep, target.mY + target.mHeight + mErrorHeight - mMasher->mHeight, 0, 0, false,
                    mMasherSpeed);
    mShadow->FadeTo(mHintScale, 0);
    // A click can come while the hint is still growing; setting the scale first makes the shadow
    // grow from the same size either way.
    mShadow->SetScale(mHintScale, mHintScale);
    mShadow->FadeTo(mErrorScale, mExpandSpeed);
    mShadow->ScaleTo(mErrorScale, mExpandSpeed);
    mState = kMasherRising;
}

void Mash::EnablePiles(bool enabled) {
    for (ActiveWidget* pile : mPiles)
        pile->SetDisabled(!enabled);
}

int Mash::PileIndexOf(int widgetId) const {
    for (int i = 0; i < static_cast<int>(mPiles.size()); ++i) {
        // Presses arrive as widget ids, so an id that belongs to no pile gives -1 and
        // OnButtonPress ignores it.
        if (mPiles[i]->mId == widgetId)
            return i;
    }
    return -1;
}

void Mash::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (!step.empty())
        RequireRecipeImage(kPrefix + step.front().Get(L"food"));
}

} // namespace larkmead
