#pragma once

#include "cooking/ScriptedMinigame.h"
#include "widgets/Listeners.h"
#include "widgets/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace larkmead {

class FoodIcon;
class PassiveWidget;
class Slider;
class StepNotice;

/// The rules that the step-card minigames share: the script's "step" commands become a row of cards that
/// slide toward the marker; the script holds on each "step" until the player has done its action (a choice
/// of ingredient, a setting of the slider, a traced gesture) or the card has passed the marker, and every
/// card is judged right in the marker's zone, right but early or late, or wrong. A wrong or missed card ends
/// the step with nothing; one early or late card leaves half. There is no clock.
///
/// A subclass makes its vessel and its slider, then calls `BuildStepCards` and `ResetControls` in its
/// constructor, and fills in the hooks that its kind of step needs.
class StepCardMinigame : public ScriptedMinigame, public SliderListener {
public:
    explicit StepCardMinigame(RecipeRun* run);
    ~StepCardMinigame() override;

    /// Makes a card for every "step" command of the script, the icons of its ingredients, and the marker.
    void BuildStepCards();
    /// Marks the current card and moves the script on, or ends the step when nothing is left to win.
    void JudgeStep(bool actionRight, bool ignorePosition);
    /// Disables and hides every control that a step made ready. Subclasses add their own.
    virtual void ResetControls();

    // What a kind of step-card minigame decides.
    /// Stew and mix leave out the cards of steps whose "if" or "unless" says no when the step begins.
    virtual bool SkipsGuardedCards() const { return false; }
    virtual bool IsIngredientAction(const std::wstring& action) const;
    /// The picture of an ingredient's choice icon; "icon_" + food unless the kind says otherwise.
    virtual Image* GetChoiceIconImage(const std::wstring& action, const std::wstring& food);
    /// For an action that is neither an ingredient nor a trace; by default the slider.
    virtual void MakeControlReady(const std::wstring& action);
    /// A choice icon was pressed; by default it is judged at once.
    virtual void OnChoice(FoodIcon* icon, bool right);
    /// The level a card asks of the slider: heat levels here, speed levels for the mixers.
    virtual int GetCardLevel(const StepNotice& card) const;
    /// The slider's level; -1 when there is none.
    virtual int GetSliderLevel() const { return -1; }
    virtual void ShowSliderHint(bool /*on*/) {}
    /// The vessel follows the slider.
    virtual void OnSliderLevel(int /*level*/) {}
    /// The food processor judges the slider wherever the card is.
    virtual bool IgnoresSliderPosition() const { return false; }
    virtual void OnStepSucceeded() {}
    virtual void OnStepFailed() {}
    virtual void OnProgressZero() {}
    /// Each frame, before the cards are judged by the marker.
    virtual void CheckEachFrame() {}
    /// The card judged last has passed the marker.
    virtual void OnPreviousCardReleased() {}

    void UpdateFractionSelf(float fraction) override;
    void OnPlayStarted() override;
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnButtonPress(int id) override;
    void OnSliderValue(int id, double value) override;
    void OnSliderReleased(int id, double value) override;
    void OnPathCompleted(int pathId) override;

    std::vector<WeakRef<StepNotice>> mCards;
    WeakRef<StepNotice> mCurrentCard;
    /// Kept until it has passed the marker.
    WeakRef<StepNotice> mPreviousCard;
    bool mHasPreviousCard = false;
    int mStepIndex = -1;
    int mAddStepCounter = -1;
    std::vector<FoodIcon*> mChoiceIcons;
    FoodIcon* mRightIcon = nullptr;
    std::vector<FoodIcon*> mAllIcons;
    std::vector<int> mIconOfAddStep;
    bool mResumeOwed = false;
    /// Whether the action of the card judged last was right, for the hooks after the judgement.
    bool mJudgedActionRight = false;
    PassiveWidget* mMarker = nullptr;
    /// The heat or speed slider, made by the subclass; may be null.
    WeakRef<Slider> mSlider;

    static constexpr int kFirstCardX = 20;
    static constexpr int kIconX = 730;

private:
    /// Whether the script is held on a "step" command that it has taken.
    bool IsHeldAtStep() const;
    void OfferChoiceIcons();
    /// Resumes the script held on the judged card's command, or owes it that.
    void ResumeAfterJudgement();

    /// Where the command of each card is, so that a card always belongs to the command that made it.
    std::vector<ScriptPosition> mCardPositions;
    /// For each card, its place among the ingredient cards, or -1: the icon follows the card, not a count
    /// of the ingredient steps the script has taken.
    std::vector<int> mAddStepOfCard;
    /// A "step" command waits for the card judged before it to pass the marker.
    bool mHeldForPreviousCard = false;
};

} // namespace larkmead
