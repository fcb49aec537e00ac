/*
 * Assembles a stand mixer from layered pictures and connects it to a step played with cards. A
 * slider level passes through OnSliderLevel to Mixer::SetSpeed, which changes the sound, the knob
 * and the beaters together, while a chosen icon goes to OnChoice, which judges it against the
 * current card and starts its pouring or shaking. Script commands reach HandleCustomCommand, which
 * can swap the food in the bowl or show the slider tutorial. The tutorial state is handled by
 * static functions of Stew.
 */
#include "minigames/ingredients/Mix.h"

#include "app/GameApp.h"
#include "cooking/CardIngredients.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "data/ResourceTables.h"
#include "minigames/heat/Stew.h"
#include "widgets/DynamicWidget.h"
#include "widgets/WidgetFlags.h"

#include <cmath>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;
/// Updates the knob takes to reach its place.
constexpr double kKnobTravel = 15;
constexpr int kFoodWait = 25;

/// The loop of a speed, or `kNoSound`.
int SpeedSound(int level) {
    static const wchar_t* const kSounds[] = {nullptr, L"beaters_slow", L"beaters_med", L"beaters_fast"};
    // Other levels are turned away before the array is indexed. Its null first slot only lines the
    // names up with levels 1 to 3.
    if (level <= 0 || level > 3)
        return kNoSound;
    return SoundTable.Get(kSounds[level]);
}

} // namespace

// The mixer.

Mixer::Mixer(int x, int y, const std::wstring& foodPrefix)
    : PassiveWidget(x, y, nullptr), mFoodPrefix(foodPrefix) {
    // The top stands above the group's corner.
    mClip = false;
    mBeater = new DynamicWidget(kBeaterX, kBeaterY, LookupImage(L"mixer_beater"));
    // The beaters take -2 and the food -1, so food added later still lies between the beaters and
    // the bowl.
    mBeater->mZOrder = -2;
    mSpinningBeater = new DynamicWidget(kBeaterX, kBeaterY, LookupImage(L"mixer_beater_spinning"), 1, 2);
    mSpinningBeater->mZOrder = -2;
    mTop = new DynamicWidget(0, -100, LookupImage(L"mixer_top"));
    mKnob = new DynamicWidget(kKnobX, -22, LookupImage(L"mixer_knob"));
    mBowl = new PassiveWidget(kBowlX, 0, LookupImage(L"mixer_bowl"));
    for (Widget* child : std::initializer_list<Widget*>{mBeater, mSpinningBeater, mTop, mKnob, mBowl})
        AddWidget(child);
    AddWidget(new PassiveWidget(0, 0, LookupImage(L"mixer_bottom")));
    // Since mSpeed starts at -1, this call gets past the test for an unchanged speed and sets up
    // the resting look. It needs the knob and both beaters to exist already.
    SetSpeed(0);
}

Mixer::~Mixer() {
    // The loop is played by gGameApp, not by this widget, and would go on sounding after the mixer
    // is gone.
    StopSound();
}

void Mixer::StopSound() {
    // The speed itself is kept, so calling SetSpeed with the same level afterwards does not start
    // the loop again.
    if (mSpeed > 0 && gGameApp)
        gGameApp->StopLoopingSound(SpeedSound(mSpeed));
}

void Mixer::SetSpeed(int level) {
    if (level == mSpeed)
        return;
    // This has to run before mSpeed changes, because StopSound picks the loop to stop from the old
    // level.
    StopSound();
    mSpeed = level;
    if (level > 0 && gGameApp)
        gGameApp->StartLoopingSound(SpeedSound(level));

    const int knobX = kKnobX + kKnobStep * level;
    // Dividing the distance by kKnobTravel makes each move take the same time. From level 0 to 2
    // the knob goes from 120 to 150, which is 30 / 15 = 2 per update.
    mKnob->MoveTo(knobX, kKeep, 0, 0, false, std::abs(mKnob->mX - knobX) / kKnobTravel);

    if (level > 0) {
        // Both timings shrink as the level rises: 4, 3, 2 for the frames and 90, 45, 30 for the
        // sway at levels 1 to 3, so a higher speed looks faster.
        mSpinningBeater->CycleFrames(5 - level, 0, FrameCycle::kForward, 0, -1, 0);
        mSpinningBeater->Sway(20, 0, 90 / level, false, true);
        mSpinningBeater->mFlagsMod.removed = 0;
        mSpinningBeater->SetVisible(true);
        mBeater->SetVisible(false);
    } else {
        // The still beaters stop where the spinning ones were drawn.
        mSpinningBeater->mFlagsMod.removed = WidgetFlags::All;
        const FPoint offset = mSpinningBeater->GetDrawOffset();
        mBeater->Move(mSpinningBeater->mX + static_cast<int>(offset.x),
                      mSpinningBeater->mY + static_cast<int>(offset.y));
        mBeater->SetVisible(true);
    }
    MarkDirty();
}

void Mixer::SetFoodImage(const std::wstring& suffix, bool fade) {
    Image* image = LookupImage(mFoodPrefix + suffix);
    DynamicWidget* old = mFood.Get();
    if (old) {
        if (fade) {
            old->AddDelay(kFoodWait);
            old->FadeTo(0, mFadeSpeed, true);
        } else {
            old->RemoveFromParent();
        }
    }
    // The reference is dropped at once, even while the old picture is still fading out, so the
    // next call deals with the new food only. A suffix with no image leaves the bowl empty.
    mFood = nullptr;
    if (!image)
        return;
    // The new food starts invisible only when it replaces an old one with a fade. In the other
    // cases it starts at full opacity and the fade below has nothing left to do.
    auto* food = new DynamicWidget(mBowl->mX, mBowl->mY, image, fade && old ? 0 : 1);
    food->mZOrder = -1;
    AddWidget(food);
    food->FadeTo(1, mFadeSpeed);
    mFood = food;
}

// The mixing step.

Mix::Mix(RecipeRun* run) : StepCardMinigame(run) {
    Stew::SetTutorialVariable(*this);
    mMixer = new Mixer(GetParamInt(L"mixer-x"), GetParamInt(L"mixer-y"), GetParamString(L"food-prefix"));
    AddWidget(mMixer);
    if (const std::wstring food = GetStepAttributes().Get(L"mixer-food"); !food.empty())
        mMixer->SetFoodImage(food, true);

    // Made after the mixer, because the slider's levels end up in mMixer through OnSliderLevel.
    mHeatSlider = new HeatSlider(kSliderX, kSliderY, this);
    mSlider = mHeatSlider;
    AddWidget(mHeatSlider);

    BuildStepCards();
    ResetControls();
}

Mix::~Mix() = default;

bool Mix::IsIngredientAction(const std::wstring& action) const {
    return action == L"add" || action == L"shake" || action == L"pour";
}

void Mix::MakeControlReady(const std::wstring& action) {
    if (!GetBoolAttribute(L"disable"))
        StepCardMinigame::MakeControlReady(action);
}

int Mix::GetCardLevel(const StepNotice& card) const {
    return card.mSpeedLevel;
}

int Mix::GetSliderLevel() const {
    // Without a slider the answer is -1, which is none of the mixer's speeds.
    return mHeatSlider ? mHeatSlider->GetHeatLevel() : -1;
}

void Mix::ShowSliderHint(bool on) {
    if (mHeatSlider)
        mHeatSlider->SetHintShown(on);
}

void Mix::OnSliderLevel(int level) {
    if (mMixer)
        mMixer->SetSpeed(level);
}

void Mix::OnStepFailed() {
    Stew::NoteEarlyStep(*this);
}

void Mix::OnPreviousCardReleased() {
    SetIntVariable(L"early-step", 0);
}

void Mix::OnChoice(FoodIcon* icon, bool /*right*/) {
    // Any icon of the card's food is right, whatever its action.
    StepNotice* card = mCurrentCard.Get();
    // With no current card the choice counts as wrong.
    JudgeStep(card && icon->mFood == card->mFood, false);
    if (icon->mAction == L"shake")
        AddWidget(new ShakeIngredient(mMixer->mX + 360, mMixer->mY - 120, icon->mFood));
    else if (icon->mAction == L"pour")
        AddWidget(NewCupPour(*mMixer, icon->mFood));
    // The ingredient just added would otherwise cover the mixer and the slider. The action "add"
    // has no animation of its own here.
    BringToFront(mMixer);
    BringToFront(mHeatSlider);
}

bool Mix::HandleCustomCommand(std::wstring& tag) {
    if (tag != L"mixer" && tag != L"show-slider-animation")
        return StepCardMinigame::HandleCustomCommand(tag);
    SettlePendingWait();
    mLastTag = tag;
    // A "mixer" command without a "fade" attribute fades.
    if (tag == L"mixer")
        mMixer->SetFoodImage(GetAttribute(L"food"), HasAttribute(L"fade") ? GetBoolAttribute(L"fade") : true);
    else
        AddWidget(
            new SliderTutorial(mHeatSlider, GetDoubleAttribute(L"position"), GetIntAttribute(L"delay")));
    // An emptied tag tells the caller that the command has been dealt with, so its name is saved
    // in mLastTag first.
    tag.clear();
    return false;
}

void Mix::OnScriptFinished() {
    Stew::MarkTutorialSeen(*this);
    StepCardMinigame::OnScriptFinished();
}

void Mix::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
    for (const wchar_t* name : {L"heatslider", L"heatslider_marker", L"heatslider_markerhighlight"})
        RequireImage(name);
    if (step.empty())
        return;
    const std::wstring foodPrefix =
        parameters.empty() ? std::wstring() : parameters.front().Get(L"food-prefix");
    RequireImage(foodPrefix + step.front().Get(L"mixer-food"));
    // Element 0 is the step itself, whose starting food is requested above. The names are joined
    // as in Mixer::SetFoodImage, so a prefix "bowl_" and a food "eggs" ask for "bowl_eggs".
    for (size_t i = 1; i < step.size(); ++i) {
        const ScriptElement& command = step[i];
        const std::wstring food = command.Get(L"food");
        if (command.Tag() == L"mixer") {
            RequireImage(foodPrefix + food);
        } else if (command.Tag() == L"step") {
            RequireCardIngredientImages(command);
        }
    }
}

} // namespace larkmead
