/*
 * Builds the pot, spoon, lid and heat slider from the definition, then turns the player's presses
 * into verdicts on the current card. MakeControlReady enables the spoon or the lid for a card; the
 * press comes back through OnButtonPress, a picked icon through OnChoice, and both call JudgeStep
 * and update the widgets. Script commands reach the same widgets through HandleCustomCommand.
 * mSpoonShown keeps the script's choice for the spoon apart from its actual visibility, which the
 * lid changes too. The static tutorial helpers work on the current profile and on the game passed
 * in.
 */
#include "minigames/heat/Stew.h"

#include "app/GameApp.h"
#include "cooking/CardIngredients.h"
#include "cooking/CookingPot.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;
constexpr int kArrowInterval = 50;
constexpr int kArrowTimerStart = -20;

void ShowArrow(DynamicWidget* arrow) {
    arrow->SetVisible(true);
    arrow->Flash(kArrowInterval, 0, kArrowTimerStart);
}

// Flashing is switched off before the arrow is hidden, so a later ShowArrow starts it afresh.
void HideArrow(DynamicWidget* arrow) {
    arrow->Flash(0, 0);
    arrow->SetVisible(false);
}

} // namespace

// The stirring spoon.

StirringSpoon::StirringSpoon(int centerX, int centerY, int radiusX, int radiusY)
    : ActiveWidget(centerX + radiusX, centerY, LookupImage(L"stirring_spoon"), -1), mCenterX(centerX),
      mCenterY(centerY), mRadiusX(radiusX), mRadiusY(radiusY) {
    mHitByRectangle = false;
    // Starts the exact position at angle 0, the rightmost point of the ellipse, which is also
    // where each turn ends.
    SetExactPosition(mX, mY);
}

// Stirs whether or not the press was right for the card. Disabling the spoon keeps a second press
// from arriving in mid-turn; MakeControlReady enables it again.
void StirringSpoon::StartStirring() {
    mSpeed = kStirSpeed;
    SetDisabled(true);
    if (gGameApp)
        gGameApp->PlaySoundByName(L"stir");
}

void StirringSpoon::UpdateFractionSelf(float fraction) {
    ActiveWidget::UpdateFractionSelf(fraction);
    if (mSpeed == 0)
        return;
    // At 0.03 radians per whole update, a turn of about 6.283 takes 210 updates.
    mAngle += fraction * mSpeed;
    if (mAngle >= 2 * std::numbers::pi) {
        // One full turn ends the stir, back where it began.
        mAngle = 0;
        // The angle is already back at 0, so the position set below is exactly the starting point,
        // without the overshoot of the last step. Later calls return early at zero speed.
        mSpeed = 0;
    }
    SetExactPosition(mCenterX + mRadiusX * std::cos(mAngle), mCenterY + mRadiusY * std::sin(mAngle));
    MarkDirty();
}

// The stew.

int Stew::FindPotElement(const ScriptElements& parameters, int from, const std::wstring& pot) {
    const int count = static_cast<int>(parameters.size());
    if (from >= count)
        return -1;
    for (int i = from; i < count; ++i) {
        if (parameters[i].Get(L"image") == pot)
            return i;
    }
    return count - 1;
}

Stew::Stew(RecipeRun* run) : StepCardMinigame(run) {
    SetTutorialVariable(*this);

    const ScriptElement& step = GetStepAttributes();
    const std::wstring potName = step.Get(L"pot");
    const int potElement = FindPotElement(mDefinition->parameters, mParamIndex + 1, potName);
    // The test for a negative index comes first, because the name comparison would otherwise index
    // the list with -1. A fallback element is recognised by its differing image name.
    if (potElement < 0 || mDefinition->parameters[potElement].Get(L"image") != potName)
        os::LogWarning("minigames.xml: the stewing step \"" + text::ToUtf8(mDefinition->name) +
                       "\" has no pot element with image=\"" + text::ToUtf8(potName) + "\"" +
                       (potElement < 0 ? "; the pot is left out" : "; the last element is used"));
    // The GetParam calls below read the pot's attributes through mParamIndex, so it has to move
    // before the pot, spoon and lid are built.
    if (potElement >= 0)
        mParamIndex = potElement;

    mHeatSlider = new HeatSlider(kSliderX, kSliderY, this);
    mSlider = mHeatSlider;
    AddWidget(mHeatSlider);

    mPot = new CookingPot(GetParamInt(L"burner-x"), GetParamInt(L"burner-y"), GetParamImage(L"image"),
                          GetParamInt(L"dx"), GetParamInt(L"dy"), GetParamInt(L"food-x"),
                          GetParamInt(L"food-y"), GetParamString(L"food-prefix"), GetParamInt(L"smoke-x"),
                          GetParamInt(L"smoke-y"), GetParamInt(L"smoke-dx"), GetParamInt(L"smoke-dy"));
    AddWidget(mPot);
    if (const std::wstring potFood = step.Get(L"pot-food"); !potFood.empty())
        mPot->SetFoodImage(potFood, true, false, 1);

    // The spoon and lid offsets are relative to the pot, so the pot must exist first; the arrows
    // in turn are placed from the spoon's and lid's sizes.
    mSpoon = new StirringSpoon(mPot->mX + GetParamInt(L"spoon-x"), mPot->mY + GetParamInt(L"spoon-y"),
                               GetParamInt(L"spoon-dx"), GetParamInt(L"spoon-dy"));
    mSpoon->mListener = this;
    AddWidget(mSpoon);

    mLid = new ActiveWidget(mPot->mX + GetParamInt(L"top-x"), mPot->mY + GetParamInt(L"top-y"),
                            GetParamImage(L"top"), -1);
    mLid->mListener = this;
    mLid->SetVisible(false);
    AddWidget(mLid);

    Image* arrow = LookupImage(L"arrow_left");
    mSpoonArrow =
        new DynamicWidget(mSpoon->mX + mSpoon->mWidth - 20, mSpoon->mY + mSpoon->mHeight / 2 - 50, arrow);
    mSpoonArrow->SetVisible(false);
    AddWidget(mSpoonArrow);
    mLidArrow = new DynamicWidget(mLid->mX + mLid->mWidth + 15, mLid->mY + mLid->mHeight / 2 - 20, arrow);
    mLidArrow->SetVisible(false);
    AddWidget(mLidArrow);

    BuildStepCards();
    // Comes last because it disables the widgets built above: the spoon and lid take no press
    // until a card makes them ready.
    ResetControls();
}

Stew::~Stew() = default;

Image* Stew::GetChoiceIconImage(const std::wstring& action, const std::wstring& food) {
    if (action == L"cover")
        return LookupImage(GetParamString(L"top-icon"));
    return StepCardMinigame::GetChoiceIconImage(action, food);
}

// A card for a hidden spoon or an absent lid falls through to the base class, as other actions do,
// unless the command carries a true "disable" attribute. That attribute does not hold back a
// visible spoon or lid.
void Stew::MakeControlReady(const std::wstring& action) {
    if (action == L"stir" && mSpoonShown && mSpoon->mVisible) {
        mSpoon->SetDisabled(false);
        ShowArrow(mSpoonArrow);
        return;
    }
    if (action == L"uncover" && mLid->mVisible) {
        mLid->SetDisabled(false);
        ShowArrow(mLidArrow);
        return;
    }
    if (!GetBoolAttribute(L"disable"))
        StepCardMinigame::MakeControlReady(action);
}

// Each widget is checked for null, so this can run before the constructor has created them.
void Stew::ResetControls() {
    StepCardMinigame::ResetControls();
    if (mLid)
        mLid->SetDisabled(true);
    if (mSpoon)
        mSpoon->SetDisabled(true);
    if (mSpoonArrow)
        HideArrow(mSpoonArrow);
    if (mLidArrow)
        HideArrow(mLidArrow);
}

// Returns -1 while there is no slider.
int Stew::GetSliderLevel() const {
    return mHeatSlider ? mHeatSlider->GetHeatLevel() : -1;
}

void Stew::ShowSliderHint(bool on) {
    if (mHeatSlider)
        mHeatSlider->SetHintShown(on);
}

void Stew::OnSliderLevel(int level) {
    if (mPot)
        mPot->mBurner.SetHeatLevel(level);
}

void Stew::OnStepFailed() {
    NoteEarlyStep(*this);
}

// Ends the effect of NoteEarlyStep, so an early action on one card does not mark the next.
void Stew::OnPreviousCardReleased() {
    SetIntVariable(L"early-step", 0);
}

// Own tags are carried out here and cleared; any other tag goes to the base class untouched,
// before a pending wait is settled or mLastTag is changed.
bool Stew::HandleCustomCommand(std::wstring& tag) {
    const bool own = tag == L"pot" || tag == L"show-spoon" || tag == L"hide-spoon" || tag == L"shake" ||
                     tag == L"show-slider-animation";
    if (!own)
        return StepCardMinigame::HandleCustomCommand(tag);
    SettlePendingWait();
    mLastTag = tag;
    if (tag == L"pot") {
        const bool hasFade = HasAttribute(L"fade");
        // Without a "fade" attribute the flags are true and false, as in the constructor's call.
        // With one, its value becomes the first flag and the second is true, so fade="false"
        // differs from leaving it out.
        mPot->SetFoodImage(GetAttribute(L"food"), hasFade ? GetBoolAttribute(L"fade") : true, hasFade, 1);
    } else if (tag == L"show-spoon" || tag == L"hide-spoon") {
        // Remembered as well as applied, because taking the lid off restores the spoon from this
        // flag.
        mSpoonShown = tag == L"show-spoon";
        mSpoon->SetVisible(mSpoonShown);
    } else if (tag == L"shake") {
        mPot->Shake(GetIntAttribute(L"dy"), GetDoubleAttribute(L"speed"), GetDoubleAttribute(L"delay"), mLid,
                    mSpoon);
    } else {
        AddWidget(
            new SliderTutorial(mHeatSlider, GetDoubleAttribute(L"position"), GetIntAttribute(L"delay")));
    }
    tag.clear();
    return false;
}

// The action takes effect even when it is wrong for the card; only the verdict depends on the
// card. With no current card the verdict is wrong.
void Stew::OnButtonPress(int id) {
    StepCardMinigame::OnButtonPress(id);
    StepNotice* card = mCurrentCard.Get();
    if (id == mSpoon->mId) {
        mSpoon->StartStirring();
        HideArrow(mSpoonArrow);
        JudgeStep(card && card->mAction == L"stir", false);
    } else if (id == mLid->mId) {
        mPot->SetCovered(false);
        mLid->SetVisible(false);
        HideArrow(mLidArrow);
        // A spoon the script has hidden stays hidden when the lid comes off.
        mSpoon->SetVisible(mSpoonShown);
        JudgeStep(card && card->mAction == L"uncover", false);
    }
}

void Stew::OnChoice(FoodIcon* icon, bool /*right*/) {
    StepNotice* card = mCurrentCard.Get();
    if (icon->mAction == L"cover") {
        JudgeStep(card && card->mAction == L"cover", false);
        mPot->SetCovered(true);
        mLid->SetVisible(true);
        mSpoon->SetVisible(false);
        return;
    }
    // With the lid on nothing goes in.
    const bool lidOn = mLid->mVisible;
    // Only the food is compared with the card. A wrong food is judged wrong but still goes into
    // the open pot.
    JudgeStep(!lidOn && card && icon->mFood == card->mFood, false);
    if (lidOn)
        return;
    if (icon->mAction == L"shake")
        AddWidget(new ShakeIngredient(mPot->mX + 152, mPot->mY - 64, icon->mFood));
    else if (icon->mAction == L"pour")
        AddWidget(NewCupPour(*mPot, icon->mFood));
    // The ingredient was just added on top; this puts the spoon and then the lid back in front of
    // it.
    BringToFront(mSpoon);
    BringToFront(mLid);
}

void Stew::OnScriptFinished() {
    MarkTutorialSeen(*this);
    StepCardMinigame::OnScriptFinished();
}

bool Stew::TutorialShown() {
    const ProfileState* state = GetCurrentProfileState();
    return !state || state->shownTutorial;
}

void Stew::SetTutorialVariable(StepCardMinigame& game) {
    game.SetIntVariable(L"tutorial", TutorialShown() ? 0 : 1);
}

// Needs a right action that still failed, which is why OnStepFailed calls it. Without a selected
// player TutorialShown is true and nothing is set.
void Stew::NoteEarlyStep(StepCardMinigame& game) {
    if (game.mJudgedActionRight && !TutorialShown())
        game.SetIntVariable(L"early-step", 1);
}

// The score must be exactly 100; with 99 the tutorial is offered again next time.
void Stew::MarkTutorialSeen(Minigame& game) {
    if (game.GetScore() != 100)
        return;
    if (ProfileState* state = GetCurrentProfileState())
        state->shownTutorial = true;
}

// Has to follow the constructor and the script commands: an image they use should be listed here
// too. Element 0 of `step` is the step itself, so its commands start at 1.
void Stew::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
    for (const wchar_t* name :
         {L"burner_fire", L"heatslider", L"heatslider_marker", L"heatslider_markerhighlight", L"pot_angle",
          L"smoke", L"measuringcup2", L"stirring_spoon"})
        RequireImage(name);
    if (step.empty())
        return;
    std::wstring foodPrefix;
    // Uses the constructor's search, including the fallback to the last element, to list the pot
    // that will be shown.
    const int potElement = FindPotElement(parameters, 1, step.front().Get(L"pot"));
    if (potElement >= 0) {
        const ScriptElement& pot = parameters[potElement];
        RequireImage(pot.Get(L"image"));
        RequireImage(pot.Get(L"top"));
        RequireImage(pot.Get(L"top-icon"));
        foodPrefix = pot.Get(L"food-prefix");
    }
    RequireImage(foodPrefix + step.front().Get(L"pot-food"));
    for (size_t i = 1; i < step.size(); ++i) {
        const ScriptElement& command = step[i];
        const std::wstring tag = command.Tag();
        const std::wstring food = command.Get(L"food");
        if (tag == L"pot") {
            // Food pictures are named by prefix plus food: a prefix "a_" with food "b" requires
            // "a_b".
            RequireImage(foodPrefix + food);
        } else if (tag == L"step") {
            RequireCardIngredientImages(command);
        }
    }
}

} // namespace larkmead
