/*
 * Fries one food whose look is a numbered state, moved on by step cards. The player's actions end
 * in JudgeStep: icon choices come through OnChoice, presses on the food or lid through
 * OnButtonPress, and a flip of the skillet through the mFlipping flag that CheckEachFrame picks
 * up. A card's wanted state is stored when the card appears and handed to
 * SkilletFood::SetCookState by OnStepSucceeded, while OnProgressZero sends the food to its last,
 * burnt state. SkilletFood applies a state at once, after a fade or during a toss.
 */
#include "minigames/heat/SkilletFry.h"

#include "cooking/CardIngredients.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "data/Parser.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;
/// A wrong card burns the food over this many updates.
constexpr int kBurnFade = 10;

const std::wstring kStep = L"step";

bool IsTrue(const std::wstring& text) {
    return text == L"true";
}

} // namespace

// ---- The food

SkilletFood::SkilletFood(int x, int y, const std::wstring& food, int states, bool hasFlip)
    : ActiveWidget(x, y, GetRequiredImage(L"pan_" + food), -1), mStates(std::max(states, 1)), mPositionY(y) {
    mPanImage = mUpImage;
    if (mPanImage) {
        // One column per state, after which the widget takes the width of a single frame instead
        // of the whole strip.
        mPanImage->SetColumns(mStates);
        mWidth = mPanImage->GetFrameWidth();
    }
    // The last state cannot be tossed, so a food of one state has no flip picture to show.
    if (hasFlip && mStates >= 2) {
        mFlipImage = GetRequiredImage(L"flip_" + food);
        if (mFlipImage) {
            // Columns are the flip phases 0 to 2 and rows the states a toss can start from: four
            // states give three rows.
            mFlipImage->SetColumns(3);
            mFlipImage->SetRows(mStates - 1);
        }
    }
}

SkilletFood::~SkilletFood() = default;

// Starts a toss that UpdateFractionSelf carries on. The next state is set to the present one, so
// the food lands unchanged unless SetCookState is called in flight. The button is disabled through
// ButtonWidget because this class's own SetDisabled, in the air, just notes the wish for the
// landing.
void SkilletFood::Toss() {
    if (!mFlipImage || mState >= mStates - 1)
        return;
    mVerticalSpeed = kTossSpeed;
    mNextState = mState;
    mDisabledOnLanding = mDisabled;
    mRestY = mPositionY;
    mFlipPhase = 0;
    ButtonWidget::SetDisabled(true);
    MarkDirty();
}

// Out-of-range states are clamped, so 7 on a food of four states becomes 3. On the pan without a
// fade the state changes at once; otherwise it waits in mNextState, which UpdateSelf applies when
// a fade runs out and UpdateFractionSelf when a tossed food is falling.
void SkilletFood::SetCookState(int state, int fade) {
    state = std::clamp(state, 0, mStates - 1);
    if (IsInTheAir() || fade != 0) {
        mNextState = state;
        mFadeLength = mFadeCounter = std::max(fade, 0);
        return;
    }
    mState = state;
    MarkDirty();
}

void SkilletFood::UpdateSelf() {
    ActiveWidget::UpdateSelf();
    if (mFadeCounter > 0) {
        if (--mFadeCounter == 0)
            mState = mNextState;
        MarkDirty();
    }
}

void SkilletFood::UpdateFractionSelf(float fraction) {
    ActiveWidget::UpdateFractionSelf(fraction);
    if (!IsInTheAir())
        return;
    const double speed = mVerticalSpeed;
    const double newSpeed = speed + kGravity * fraction;
    mVerticalSpeed = newSpeed;
    // Negative speed is upwards. The food shows phase 0 while rising fast, phase 1 around the top
    // once the speed passes -3, and phase 2 once it falls at 3 or more, when the next state is
    // also taken over. A step from -3.2 to -2.9, for example, begins phase 1.
    if (speed < -3 && -3 <= newSpeed) {
        mFlipPhase = 1;
    } else if (speed < 3 && 3 <= newSpeed) {
        mFlipPhase = 2;
        mState = mNextState;
    }
    const double newY = mPositionY + fraction * speed;
    // Asking for a downward speed keeps a food that is just leaving the pan from counting as
    // landed. Landing puts it back exactly at its rest height, so overshoot does not add up over
    // several tosses.
    if (newSpeed > 0 && newY >= mRestY) {
        mPositionY = mRestY;
        mVerticalSpeed = 0;
        ButtonWidget::SetDisabled(mDisabledOnLanding);
    } else {
        mPositionY = newY;
    }
    mY = static_cast<int>(mPositionY);
    MarkDirty();
}

void SkilletFood::Draw(Graphics* g) {
    if (IsInTheAir()) {
        if (mFlipImage) {
            const int cellWidth = mFlipImage->GetFrameWidth();
            g->DrawImageCell(mFlipImage, mWidth / 2 - cellWidth / 2, 0, mFlipPhase, mState);
        }
        return;
    }
    if (!mPanImage)
        return;
    g->DrawImageFrame(mPanImage, 0, 0, mState);
    if (mFadeCounter > 0 && mFadeLength > 0) {
        const bool tinted = g->GetTintImages();
        const Color color = g->GetColor();
        g->SetTintImages(true);
        // The next look is drawn over the current one, which stays fully drawn. With a fade of 10
        // updates and 4 left, its opacity is (10 - 4) * 255 / 10 = 153.
        g->SetColor(Color{255, 255, 255, (mFadeLength - mFadeCounter) * 255 / mFadeLength});
        g->DrawImageFrame(mPanImage, 0, 0, mNextState);
        g->SetColor(color);
        g->SetTintImages(tinted);
    }
}

// A request made during a toss is kept for the landing, so ResetControls or MakeControlReady
// cannot make a flying food clickable.
void SkilletFood::SetDisabled(bool disabled) {
    if (IsInTheAir())
        mDisabledOnLanding = disabled;
    else
        ButtonWidget::SetDisabled(disabled);
}

bool SkilletFood::IsOnPan() {
    return mVisible && !IsInTheAir();
}

bool SkilletFood::IsBurnt() {
    return mState == mStates - 1;
}

void SkilletFood::GetBounds(Rect& bounds) {
    bounds = {mX, mY, mWidth, mHeight};
}

// ---- The minigame

SkilletFry::SkilletFry(RecipeRun* run) : StepCardMinigame(run) {
    // Despite its name this is a length: SetCookState takes it as a number of updates, so a larger
    // value fades more slowly.
    mFadeSpeed = GetParamInt(L"fade-speed");
    const ScriptElement& first = GetStepAttributes();
    const std::wstring food = first.Get(L"food");
    int states = ParseInt(first.Get(L"states"));
    const int y = ParseInt(first.Get(L"y"));
    const int x = ParseInt(first.Get(L"x"));
    const bool hideFood = IsTrue(first.Get(L"hide-food"));

    bool hasFlip = false;
    // Has to be known before the food is made, because its constructor loads the flip picture on
    // the strength of hasFlip.
    for (const ScriptElement& element : GetStepRecord().elements) {
        if (element.Tag() == kStep && element.Get(L"action") == L"flip")
            hasFlip = true;
    }
    const std::string where = "the frying step \"" + text::ToUtf8(GetStepRecord().id) + "\"";
    if (states < 1) {
        os::LogWarning(where + " gives \"states\" " + std::to_string(states) + "; it needs at least 1");
        states = 1;
    }
    if (hasFlip && states < 2)
        os::LogWarning(where +
                       " gives \"states\" 1 but tosses its food; a food of one state cannot be tossed");

    BuildStepCards();

    mHeatSlider = new HeatSlider(kSliderX, kSliderY, this);
    mSlider = mHeatSlider;
    AddWidget(mHeatSlider);

    mSkillet = new Skillet(kSkilletX, kSkilletY);
    AddWidget(mSkillet);

    mFood = new SkilletFood(x, y, food, states, hasFlip);
    mFood->mListener = this;
    AddWidget(mFood);
    mSkillet->mFood = mFood;

    // The gestures of this step show no idle hint.
    mShowPathHint = false;
    mSkillet->mFlipHintEnabled = false;

    if (hideFood)
        mFood->SetVisible(false);

    Image* arrowDown = GetRequiredImage(L"arrow_down");
    const int arrowDownWidth = arrowDown ? arrowDown->GetWidth() : 0;
    mFoodArrow =
        new DynamicWidget(mFood->mX + mFood->mWidth / 2 - arrowDownWidth / 2, mFood->mY - 75, arrowDown);
    mFoodArrow->SetVisible(false);
    AddWidget(mFoodArrow);

    mLid = new ActiveWidget(mSkillet->mX, mSkillet->mY, GetRequiredImage(L"saucepan_angle_cover"), -1);
    mLid->mListener = this;
    mLid->SetVisible(false);
    AddWidget(mLid);

    mLidArrow = new DynamicWidget(mLid->mX + mLid->mWidth + 15, mLid->mY + mLid->mHeight / 2 - 20,
                                  GetRequiredImage(L"arrow_left"));
    mLidArrow->SetVisible(false);
    AddWidget(mLidArrow);

    ResetControls();
}

SkilletFry::~SkilletFry() = default;

void SkilletFry::ResetControls() {
    StepCardMinigame::ResetControls();
    // A call that comes before the constructor has made the skillet finds no controls here to
    // reset.
    if (!mSkillet)
        return;
    mSkillet->SetFlipGesture(false);
    mFood->SetDisabled(true);
    mLid->SetDisabled(true);
    mFoodArrow->SetVisible(false);
    mLidArrow->SetVisible(false);
}

Image* SkilletFry::GetChoiceIconImage(const std::wstring& action, const std::wstring& food) {
    return GetRequiredImage(action == L"cover" ? L"icon_pancover" : L"icon_" + food);
}

void SkilletFry::MakeControlReady(const std::wstring& action) {
    if (action == L"flip") {
        mSkillet->SetFlipGesture(true);
    } else if (action == L"press") {
        mFood->SetDisabled(false);
        mFoodArrow->SetVisible(true);
        mFoodArrow->Flash(50, 0, -20);
    } else if (action == L"uncover") {
        mLid->SetDisabled(false);
        mLidArrow->SetVisible(true);
        mLidArrow->Flash(50, 0, -20);
    } else {
        StepCardMinigame::MakeControlReady(action);
    }
}

void SkilletFry::OnChoice(FoodIcon* icon, bool /*right*/) {
    StepNotice* card = mCurrentCard.Get();
    if (icon->mAction == L"cover") {
        // Covering on the wrong card is judged a mistake, yet the lid still goes on. It is brought
        // to the front because ingredients shaken or poured during play were added after it.
        JudgeStep(card && card->mAction == L"cover", false);
        mSkillet->SetCovered(true);
        mLid->SetVisible(true);
        BringToFront(mLid);
        return;
    }
    // Under the lid any ingredient is wrong, even the one the card names, and nothing is added.
    // Without it a wrong food is judged a mistake but is still shaken or poured.
    const bool lidOn = mLid->mVisible;
    JudgeStep(!lidOn && card && icon->mFood == card->mFood, false);
    if (lidOn)
        return;
    if (icon->mAction == L"shake") {
        AddWidget(new ShakeIngredient(mSkillet->mX + 152, mSkillet->mY - 64, icon->mFood));
    } else if (icon->mAction == L"pour") {
        AddWidget(NewCupPour(*mSkillet, icon->mFood));
    }
}

int SkilletFry::GetSliderLevel() const {
    return mHeatSlider ? mHeatSlider->GetHeatLevel() : -1;
}

void SkilletFry::ShowSliderHint(bool on) {
    if (mHeatSlider)
        mHeatSlider->SetHintShown(on);
}

void SkilletFry::OnSliderLevel(int level) {
    if (mSkillet)
        mSkillet->mBurner.SetHeatLevel(level);
}

void SkilletFry::OnStepSucceeded() {
    // An empty state means the card leaves the food looking as it does.
    if (!mCardState.empty())
        mFood->SetCookState(ParseInt(mCardState), mCardFade ? mFadeSpeed : 0);
}

void SkilletFry::OnProgressZero() {
    // A wrong or missed card burns the food.
    mFood->SetCookState(mFood->mStates - 1, kBurnFade);
}

void SkilletFry::CheckEachFrame() {
    if (!mCurrentCard.Get() || !mSkillet->mFlipping)
        return;
    // The flag is cleared so that one flip is judged once. Toss comes before JudgeStep so that a
    // state set from then on finds the food in the air and, without a fade, shows as it comes
    // down.
    mSkillet->mFlipping = false;
    mFood->Toss();
    JudgeStep(mCurrentCard.Get()->mAction == L"flip", false);
}

bool SkilletFry::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"show-food" || tag == L"food") {
        SettlePendingWait();
        mLastTag = tag;
        if (tag == L"show-food")
            mFood->SetVisible(true);
        else
            mFood->SetCookState(GetIntAttribute(L"state"), IsTrue(GetAttribute(L"fade")) ? mFadeSpeed : 0);
        tag.clear();
        return false;
    }
    const StepNotice* before = mCurrentCard.Get();
    // Read before the base class runs, since it takes the tag by reference and may change it. The
    // values are kept when a new card has appeared, so other commands leave the current card's
    // state alone.
    const std::wstring state = tag == kStep ? GetAttribute(L"state") : std::wstring();
    const bool fade = tag == kStep && IsTrue(GetAttribute(L"fade"));
    const bool held = StepCardMinigame::HandleCustomCommand(tag);
    if (const StepNotice* card = mCurrentCard.Get(); card && card != before) {
        mCardState = state;
        mCardFade = fade;
    }
    return held;
}

void SkilletFry::OnButtonPress(int id) {
    StepCardMinigame::OnButtonPress(id);
    // The lid comes off whatever the card asks; the card decides whether that was right.
    if (id == mLid->mId) {
        mSkillet->SetCovered(false);
        mLid->SetVisible(false);
        mLidArrow->SetVisible(false);
        const StepNotice* card = mCurrentCard.Get();
        JudgeStep(card && card->mAction == L"uncover", false);
    } else if (id == mFood->mId) {
        mFoodArrow->SetVisible(false);
        const StepNotice* card = mCurrentCard.Get();
        JudgeStep(card && card->mAction == L"press", false);
    }
}

void SkilletFry::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
    for (const wchar_t* name :
         {L"burner_fire", L"heatslider", L"heatslider_marker", L"heatslider_markerhighlight",
          L"icon_pancover", L"pan_angle", L"saucepan_angle_cover", L"smokepuff_dark", L"smokepuff_light",
          L"measuringcup2"})
        RequireImage(name);
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    RequireImage(L"pan_" + food);
    bool hasFlip = false;
    for (size_t i = 1; i < step.size(); ++i) {
        if (step[i].Tag() != kStep)
            continue;
        hasFlip |= step[i].Get(L"action") == L"flip";
        RequireCardIngredientImages(step[i]);
    }
    // Only a step that tosses its food looks its flip picture up.
    if (hasFlip)
        RequireImage(L"flip_" + food);
}

} // namespace larkmead
