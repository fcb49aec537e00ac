/*
 * Runs the food processor step: an appliance built of child widgets, and the minigame that turns
 * the player's actions into changes of it. FoodProcessor keeps meter, sound loop, blades and food
 * in line with the speed and the lid. FoodProcess passes slider levels on as speeds, turns icon
 * choices and presses on the lid into actions, and has them judged against the current card. The
 * action takes place even when the card asked for something else. Script commands swap the food in
 * the bowl.
 */
#include "minigames/ingredients/FoodProcess.h"

#include "app/GameApp.h"
#include "cooking/CardIngredients.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "data/ResourceTables.h"
#include "render/Image.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <array>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;

/// The loop of each speed; none when it is off.
constexpr std::array<const wchar_t*, 4> kSpeedSounds{nullptr, L"beaters_slow", L"beaters_med",
                                                     L"beaters_fast"};

// Gives -1 for level 0 and for levels outside the table, so the null entry is never looked up.
int SpeedSound(int level) {
    if (level < 1 || level >= static_cast<int>(kSpeedSounds.size()))
        return -1;
    return LookupSoundId(kSpeedSounds[level]);
}

} // namespace

// ---- The appliance

FoodProcessor::FoodProcessor(int x, int y, const std::wstring& foodPrefix)
    : PassiveWidget(x, y, nullptr), mFoodPrefix(foodPrefix) {
    mBlades = new DynamicWidget(147, 113, GetRequiredImage(L"foodprocessor_blades"));
    AddWidget(mBlades);
    mSpinningBlades = new DynamicWidget(147, 113, GetRequiredImage(L"foodprocessor_blades_spinning"), 1, 2);
    AddWidget(mSpinningBlades);
    mBowl = new PassiveWidget(kBowlX, kBowlY, GetRequiredImage(L"foodprocessor_bowl"));
    AddWidget(mBowl);
    auto* body = new PassiveWidget(0, 0, GetRequiredImage(L"foodprocessor"));
    AddWidget(body);
    mWidth = body->mWidth;
    mHeight = body->mHeight;
    mMeter = new DynamicWidget(30, 78, GetRequiredImage(L"foodprocessor_meter"), 1, 1, 4);
    AddWidget(mMeter);
    SetSpeed(0);
}

FoodProcessor::~FoodProcessor() = default;

void FoodProcessor::OnAddedToParent(WidgetContainer* parent) {
    PassiveWidget::OnAddedToParent(parent);
    // Added once, however often the appliance changes parents. The middle is the parent's child,
    // not the appliance's, so its position is worked out from mX and mY.
    if (!parent || mMiddleAdded)
        return;
    // The back of the bowl's spindle, behind everything else there.
    mMiddleAdded = true;
    auto* middle = new PassiveWidget(mX + 198, mY + 80, GetRequiredImage(L"foodprocessor_middle"));
    middle->mZOrder = -2;
    parent->AddWidget(middle);
}

// Also called with the speed unchanged, by SetCovered, to choose the blades anew; the old loop is
// stopped only on a real change. The level is used as the meter's frame, so it must stay within 0
// to 3.
void FoodProcessor::SetSpeed(int level) {
    if (level != mSpeed && mSpeed > 0 && gGameApp)
        gGameApp->StopLoopingSound(SpeedSound(mSpeed));
    mSpeed = level;
    mMeter->SetFrame(level);
    if (level > 0 && gGameApp)
        gGameApp->StartLoopingSound(SpeedSound(level));
    // Just one of the two blade widgets shows: the turning one needs both speed and lid. The value
    // 8 - level falls from 7 at speed 1 to 5 at speed 3.
    const bool spinning = level > 0 && mCovered;
    if (spinning)
        mSpinningBlades->CycleFrames(8 - level, 0, FrameCycle::kForward, 0, -1, 0);
    mSpinningBlades->SetVisible(spinning);
    mBlades->SetVisible(!spinning);
    MarkDirty();
}

void FoodProcessor::SetCovered(bool covered) {
    mCovered = covered;
    // The blades start or stop with the lid; the sound follows the speed alone.
    SetSpeed(mSpeed);
}

void FoodProcessor::SetFoodImage(const std::wstring& suffix, bool fade) {
    DynamicWidget* old = mFood;
    if (old) {
        if (fade) {
            // The old food stays whole for a while as the new one fades in, so the bowl doesn't
            // look empty halfway.
            old->AddDelay(kFoodFadeDelay);
            old->FadeTo(0, mFadeSpeed, true);
        } else {
            RemoveWidget(old);
        }
    }
    mFood = nullptr;
    // Without a picture the bowl shows no food, and the next food then has nothing to fade over.
    Image* image = GetRequiredImage(mFoodPrefix + suffix);
    if (!image)
        return;
    const bool fadeIn = old && fade;
    auto* food = new DynamicWidget(kBowlX, kBowlY, image, fadeIn ? 0 : 1);
    food->mZOrder = -1;
    AddWidget(food);
    if (fadeIn)
        food->FadeTo(1, mFadeSpeed);
    mFood = food;
}

// ---- The minigame

FoodProcess::FoodProcess(RecipeRun* run) : StepCardMinigame(run) {
    mTwoWayTrace = false;
    mProcessor = new FoodProcessor(GetParamInt(L"processor-x"), GetParamInt(L"processor-y"),
                                   GetParamString(L"food-prefix"));
    AddWidget(mProcessor);
    if (const std::wstring food = GetStepAttributes().Get(L"processor-food"); !food.empty())
        mProcessor->SetFoodImage(food, false);

    mLid = new ActiveWidget(mProcessor->mX + 140, mProcessor->mY - 48, GetRequiredImage(L"foodprocessor_top"),
                            -1);
    mLid->mListener = this;
    mLid->SetVisible(false);
    AddWidget(mLid);

    mLidArrow = new DynamicWidget(mLid->mX + mLid->mWidth + 15, mLid->mY + mLid->mHeight / 2 - 20,
                                  GetRequiredImage(L"arrow_left"));
    mLidArrow->SetVisible(false);
    AddWidget(mLidArrow);

    mHeatSlider = new HeatSlider(kSliderX, kSliderY, this);
    mSlider = mHeatSlider;
    AddWidget(mHeatSlider);

    // Cards and controls are set up last, once the lid, its arrow and the slider exist.
    BuildStepCards();
    ResetControls();
}

FoodProcess::~FoodProcess() = default;

void FoodProcess::ResetControls() {
    StepCardMinigame::ResetControls();
    if (!mLid)
        return;
    // Only the press is taken away; a lid that is on stays on.
    mLid->SetDisabled(true);
    mLidArrow->SetVisible(false);
}

Image* FoodProcess::GetChoiceIconImage(const std::wstring& action, const std::wstring& food) {
    return GetRequiredImage(action == L"cover" ? L"foodprocessor_top_icon" : L"icon_" + food);
}

void FoodProcess::MakeControlReady(const std::wstring& action) {
    // The lid can be pressed only after an uncover action has made it ready while it is on; with
    // the lid off the base class handles the action.
    if (action == L"uncover" && mLid->mVisible) {
        mLid->SetDisabled(false);
        mLidArrow->SetVisible(true);
        mLidArrow->Flash(50, 0, -20);
        return;
    }
    StepCardMinigame::MakeControlReady(action);
}

void FoodProcess::OnChoice(FoodIcon* icon, bool /*right*/) {
    const StepNotice* card = mCurrentCard.Get();
    if (icon->mAction == L"cover") {
        // With no current card the choice is judged wrong. The lid goes on in either case, and
        // SetCovered may start the blades at once.
        JudgeStep(card && card->mAction == L"cover", false);
        mProcessor->SetCovered(true);
        mLid->SetVisible(true);
    } else {
        // Judged by the food alone, whether or not the lid is on.
        JudgeStep(card && icon->mFood == card->mFood, false);
        if (icon->mAction == L"shake") {
            AddWidget(new ShakeIngredient(mProcessor->mX + 235, mProcessor->mY - 90, icon->mFood));
        } else if (icon->mAction == L"pour") {
            AddWidget(NewCupPour(*mProcessor, icon->mFood));
        }
    }
    // A shaker or cup shows behind the lid.
    BringToFront(mLid);
}

int FoodProcess::GetCardLevel(const StepNotice& card) const {
    return card.mSpeedLevel;
}

int FoodProcess::GetSliderLevel() const {
    return mHeatSlider ? mHeatSlider->GetHeatLevel() : -1;
}

void FoodProcess::ShowSliderHint(bool on) {
    if (mHeatSlider)
        mHeatSlider->SetHintShown(on);
}

void FoodProcess::OnSliderLevel(int level) {
    if (mProcessor)
        mProcessor->SetSpeed(level);
}

bool FoodProcess::HandleCustomCommand(std::wstring& tag) {
    if (tag != L"processor")
        return StepCardMinigame::HandleCustomCommand(tag);
    // The base class doesn't get this command, so the pending wait and the last tag are dealt with
    // here; mLastTag must be set before the tag is emptied.
    SettlePendingWait();
    mLastTag = tag;
    mProcessor->SetFoodImage(GetAttribute(L"food"), GetBoolAttributeOr(L"fade", true));
    tag.clear();
    return false;
}

void FoodProcess::OnButtonPress(int id) {
    StepCardMinigame::OnButtonPress(id);
    if (id != mLid->mId)
        return;
    // Stops the blades but not the sound. Without an uncover card the press counts as wrong.
    mProcessor->SetCovered(false);
    mLid->SetVisible(false);
    mLidArrow->SetVisible(false);
    const StepNotice* card = mCurrentCard.Get();
    JudgeStep(card && card->mAction == L"uncover", false);
}

void FoodProcess::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
    for (const wchar_t* name : {L"heatslider", L"heatslider_marker", L"heatslider_markerhighlight"})
        RequireImage(name);
    if (step.empty())
        return;
    const std::wstring prefix = parameters.empty() ? std::wstring() : parameters.front().Get(L"food-prefix");
    if (const std::wstring food = step.front().Get(L"processor-food"); !food.empty())
        RequireImage(prefix + food);
    // Element 0 is the step's own record, so the commands start at 1. Names are joined as
    // SetFoodImage does: the prefix fp_ and the food dough ask for fp_dough.
    for (size_t i = 1; i < step.size(); ++i) {
        const std::wstring& tag = step[i].Tag();
        const std::wstring food = step[i].Get(L"food");
        if (tag == L"processor") {
            RequireImage(prefix + food);
        } else if (tag == L"step") {
            RequireCardIngredientImages(step[i]);
        }
    }
}

} // namespace larkmead
