/*
 * Turns the script's step commands into cards and plays script and cards against each other.
 * Building walks the whole script once and records each card's command position; in play, a step
 * command looks up its card by that position, readies the matching control and holds the script. A
 * choice, slider release, trace, subclass hook or passed marker leads to JudgeStep, which marks
 * the card, resets the controls and resumes the script. The next step command is then held until
 * the judged card has passed the marker. Subclasses must build the cards before play, as commands
 * without a card are skipped.
 */
#include "cooking/StepCardMinigame.h"

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/StepNotice.h"
#include "data/ResourceTables.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/PassiveWidget.h"
#include "widgets/Slider.h"

#include <algorithm>

namespace larkmead {

StepCardMinigame::StepCardMinigame(RecipeRun* run) : ScriptedMinigame(run, true, true) {
    // Progress starts full and is only taken away by JudgeStep, instead of being earned.
    SetProgress(1.0);
    mShownProgress = 1.0;
    mHalfThreshold = 0.5;
    // No time limit and no clock.
    mTimeLimit = -1;
    mTimeLeft = -1;
    mBottomHudImage = LookupImage(L"stepindicator");
    mTwoWayTrace = false;
}

StepCardMinigame::~StepCardMinigame() = default;

bool StepCardMinigame::IsIngredientAction(const std::wstring& action) const {
    return action == L"cover" || action == L"add" || action == L"shake" || action == L"pour";
}

Image* StepCardMinigame::GetChoiceIconImage(const std::wstring& /*action*/, const std::wstring& food) {
    return LookupImage(L"icon_" + food);
}

int StepCardMinigame::GetCardLevel(const StepNotice& card) const {
    return card.mHeatLevel;
}

void StepCardMinigame::BuildStepCards() {
    const ScriptPosition start = GetPosition();
    std::map<std::wstring, int> iconByText;
    int previousX = kFirstCardX;
    while (!IsAtEnd()) {
        const std::wstring tag = GetAttribute(kTagKey);
        if (tag == L"load") {
            // Expanded now, as the progress count would, so that the cards' positions stay true.
            ExpandLoadCommand();
            // No Advance here: the loaded commands now stand at this position and must be looked
            // at themselves.
            continue;
        }
        const bool skipped =
            SkipsGuardedCards() && ((HasAttribute(L"if") && !GetBoolAttribute(L"if")) ||
                                    (HasAttribute(L"unless") && GetBoolAttribute(L"unless")));
        if (tag == L"step" && !skipped) {
            const std::wstring action = GetAttribute(L"action");
            auto* card = new StepNotice(previousX, GetIntAttribute(L"time"), action, GetAttribute(L"label"));
            AddWidget(card);
            previousX = card->mX;
            // mCards, mCardPositions and mAddStepOfCard grow together, one entry for each card, so
            // that mStepIndex fits all three.
            mCards.emplace_back(card);
            mCardPositions.push_back(GetPosition());
            // Read before mIconOfAddStep grows, so the size is the index of the entry pushed
            // below. For add onion, heat, add onion this gives 0, -1, 1, while both icon entries
            // are 0, the one shared onion icon.
            mAddStepOfCard.push_back(IsIngredientAction(action) ? static_cast<int>(mIconOfAddStep.size())
                                                                : -1);
            if (IsIngredientAction(action)) {
                const std::wstring food = GetAttribute(L"food");
                card->SetFood(food);
                // One icon serves every step with the same action and food. The line break keeps
                // the two parts of the key apart.
                const auto [entry, isNew] =
                    iconByText.try_emplace(action + L"\n" + food, static_cast<int>(mAllIcons.size()));
                if (isNew) {
                    auto* icon = new FoodIcon(kIconX, 0, GetChoiceIconImage(action, food), action, food);
                    icon->SetVisible(false);
                    icon->mListener = this;
                    AddWidget(icon);
                    mAllIcons.push_back(icon);
                }
                mIconOfAddStep.push_back(entry->second);
            }
        }
        Advance();
    }
    // The walk only looked ahead; play must begin where the script stood.
    SetPosition(start);

    Image* marker = LookupImage(L"stepmarker_inactive");
    const int markerWidth = marker ? marker->GetWidth() : 0;
    const int markerHeight = marker ? marker->GetHeight() : 0;
    mMarker = new PassiveWidget(StepNotice::kMarkerCenterX - markerWidth / 2, mHeight - markerHeight, marker);
    mMarker->mZOrder = 1;
    AddWidget(mMarker);
}

void StepCardMinigame::OnPlayStarted() {
    ScriptedMinigame::OnPlayStarted();
    for (StepNotice* card : mCards) {
        if (card)
            card->StartScrolling();
    }
}

bool StepCardMinigame::IsHeldAtStep() const {
    const AnimatorWaitState state = GetWaitState();
    // The end is tested first, so no attribute is read past the last command. A trace holds the
    // script in its own state, other actions in HostWait.
    return !IsAtEnd() && GetAttribute(kTagKey) == L"step" &&
           (state == AnimatorWaitState::HostWait || state == kWaitForTrace);
}

bool StepCardMinigame::HandleCustomCommand(std::wstring& tag) {
    if (tag != L"step")
        return ScriptedMinigame::HandleCustomCommand(tag);
    SettlePendingWait();
    mLastTag = tag;

    if (mHasPreviousCard) {
        // Taken once the card judged before has passed the marker.
        mHeldForPreviousCard = true;
        // Returning true holds the script on this command without readying a control;
        // UpdateFractionSelf has it taken again later.
        return true;
    }
    mHeldForPreviousCard = false;

    const auto found = std::ranges::find(mCardPositions, GetPosition());
    if (found == mCardPositions.end()) {
        // A step that had no card when the cards were made (its guard said no then): nothing to judge.
        tag.clear();
        return false;
    }
    mStepIndex = static_cast<int>(found - mCardPositions.begin());
    StepNotice* card = mCards[mStepIndex].Get();
    // Reached again after its card was judged or removed, the command has nothing left to wait
    // for. Clearing the tag and returning false lets the script run on.
    if (!card || card->mResultShown) {
        tag.clear();
        return false;
    }
    // A judgement made while the script was not held on a step leaves a resume owed. It is used up
    // here: the card becomes current and its control ready, but the script does not stop.
    const bool owed = std::exchange(mResumeOwed, false);
    mCurrentCard = card;

    const std::wstring action = GetAttribute(L"action");
    if (IsIngredientAction(action))
        OfferChoiceIcons();
    else if (action == L"trace")
        AddLineTrace();
    else
        MakeControlReady(action);

    if (owed) {
        tag.clear();
        return false;
    }
    return true;
}

void StepCardMinigame::MakeControlReady(const std::wstring& /*action*/) {
    if (Slider* slider = mSlider.Get()) {
        slider->SetDisabled(false);
        ShowSliderHint(true);
    }
}

void StepCardMinigame::OfferChoiceIcons() {
    mAddStepCounter = mAddStepOfCard[mStepIndex];
    if (mAddStepCounter < 0 || mAddStepCounter >= static_cast<int>(mIconOfAddStep.size())) {
        ReportProblem(L"this ingredient step has no card");
        return;
    }
    FoodIcon* right = mAllIcons[mIconOfAddStep[mAddStepCounter]];
    mRightIcon = right;
    mChoiceIcons.clear();
    for (FoodIcon* icon : mAllIcons) {
        if (icon != right)
            mChoiceIcons.push_back(icon);
    }
    Shuffle(mChoiceIcons);
    // The right one and at most two others.
    mChoiceIcons.resize(std::min<size_t>(mChoiceIcons.size(), 2));
    mChoiceIcons.push_back(right);
    Shuffle(mChoiceIcons);

    int y = (mTopHudImage ? mTopHudImage->GetHeight() : 0) + 20;
    for (FoodIcon* icon : mChoiceIcons) {
        // Read before the glides are set, so that the icon comes in from the right edge and ends
        // at its own x.
        const int homeX = icon->mX;
        icon->GlideTo(mWidth, y, 0, 0, false, 0);
        icon->GlideTo(homeX, kKeep, 0, 0, false, kAutoSpeed);
        icon->SetVisible(true);
        y += icon->mHeight + 25;
    }
}

void StepCardMinigame::ResetControls() {
    for (FoodIcon* icon : mChoiceIcons)
        icon->SetVisible(false);
    mChoiceIcons.clear();
    if (mCurrentPath) {
        mCurrentPath->RemoveFromParent();
        mCurrentPath = nullptr;
    }
    if (Slider* slider = mSlider.Get())
        slider->SetDisabled(true);
    ShowSliderHint(false);
}

void StepCardMinigame::JudgeStep(bool actionRight, bool ignorePosition) {
    // Several events can try to judge the same card; the first one wins, and later calls find no
    // current card.
    StepNotice* card = mCurrentCard.Get();
    if (!card || card->mResultShown)
        return;
    const bool success = actionRight && (ignorePosition || card->IsInMarkerZone());
    mJudgedActionRight = actionRight;
    card->ShowResultMark(success);
    // Settled before the script resumes, because the resumed script may reach the next step
    // command at once and checks this flag. A card already past the marker needs no waiting for.
    mPreviousCard = card->HasPassedMarker() ? nullptr : card;
    mHasPreviousCard = mPreviousCard.Get() != nullptr;
    mCurrentCard = nullptr;
    ResetControls();

    if (success) {
        OnStepSucceeded();
        ShowHappyChef();
        ResumeAfterJudgement();
        return;
    }
    OnStepFailed();
    ShowUpsetChef();
    // A right action at the wrong time caps progress at a half, so a second one costs nothing
    // more: 1.0 becomes 0.5 and stays there. A wrong action gives 0, which ends the minigame below
    // without resuming the script.
    SetProgress(actionRight ? std::min(mProgress, 0.5) : 0);
    if (mProgress <= 0) {
        OnProgressZero();
        Minigame::OnScriptFinished();
        return;
    }
    ResumeAfterJudgement();
}

void StepCardMinigame::ResumeAfterJudgement() {
    // A script held for the previous card has not taken its step yet, so it must not be moved past
    // it here.
    if (IsHeldAtStep() && !mHeldForPreviousCard)
        Step(true);
    else
        mResumeOwed = true;
}

void StepCardMinigame::OnButtonPress(int id) {
    ScriptedMinigame::OnButtonPress(id);
    const auto pressed = std::ranges::find(mChoiceIcons, id, &FoodIcon::mId);
    if (pressed == mChoiceIcons.end())
        return;
    // Copied out before the list is cleared, which would invalidate the iterator.
    FoodIcon* icon = *pressed;
    for (FoodIcon* offered : mChoiceIcons)
        offered->SetVisible(false);
    mChoiceIcons.clear();
    OnChoice(icon, icon == mRightIcon);
}

void StepCardMinigame::OnChoice(FoodIcon* /*icon*/, bool right) {
    JudgeStep(right, false);
}

void StepCardMinigame::OnSliderValue(int /*id*/, double /*value*/) {
    // The level comes from the subclass's reading of the slider, not from the raw value passed in.
    OnSliderLevel(GetSliderLevel());
}

void StepCardMinigame::OnSliderReleased(int /*id*/, double /*value*/) {
    if (StepNotice* card = mCurrentCard.Get())
        JudgeStep(GetCardLevel(*card) == GetSliderLevel(), IgnoresSliderPosition());
}

// Does not call the base handler, which resumes the script by itself; JudgeStep does that here,
// and doing both could move the script on twice.
void StepCardMinigame::OnPathCompleted(int pathId) {
    // Forgotten before judging, so that ResetControls does not remove the path that is just
    // reporting.
    if (mCurrentPath && mCurrentPath->mId == pathId)
        mCurrentPath = nullptr;
    if (StepNotice* card = mCurrentCard.Get())
        JudgeStep(card->mAction == L"trace", false);
}

void StepCardMinigame::UpdateFractionSelf(float fraction) {
    ScriptedMinigame::UpdateFractionSelf(fraction);
    StepNotice* card = mCurrentCard.Get();
    if (mMarker) {
        Image* marker =
            LookupImage(card && card->IsInMarkerZone() ? L"stepmarker_active" : L"stepmarker_inactive");
        if (marker && marker != mMarker->mImage) {
            mMarker->mImage = marker;
            mMarker->MarkDirty();
        }
    }
    CheckEachFrame();
    // Read again because the hook may have judged the card, which clears mCurrentCard.
    card = mCurrentCard.Get();
    if (card && card->HasPassedMarker()) {
        // A card nobody acted on: only a heat or speed card with the slider at its level is right.
        const int level = GetCardLevel(*card);
        // The level must be at least 0, or a card without a level (-1) would match a missing
        // slider (-1). The position is ignored, since a card past the marker could not be in its
        // zone.
        JudgeStep(level >= 0 && level == GetSliderLevel(), true);
        return;
    }
    StepNotice* previous = mPreviousCard.Get();
    // A card that has gone from the screen has passed the marker long ago.
    if (!card && mHasPreviousCard && (!previous || previous->HasPassedMarker())) {
        mPreviousCard = nullptr;
        mHasPreviousCard = false;
        OnPreviousCardReleased();
        if (!mIntroRunning && !mFinished && mHeldForPreviousCard) {
            mHeldForPreviousCard = false;
            // False has the held step command taken afresh, now that no previous card blocks it;
            // passing true, as after a judgement, would move past a step whose card was never
            // offered.
            Step(false);
        }
    }
}

} // namespace larkmead
