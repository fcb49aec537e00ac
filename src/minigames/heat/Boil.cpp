/*
 * Simulates a pot whose heat follows a slider. Each update in play, UpdateHeat works out the new
 * heat, NextStateIndex turns it into an entry of mStates, and that entry sets the food's frame,
 * the scene's height, the bubbles and the gain in progress. The phases run from the opening
 * animation through the intro to play, which OnPlayStarted begins. A full bar moves the script on,
 * while reaching the last state counts as a mistake. Separately, a timer brings in the icon of the
 * food to add.
 */
#include "minigames/heat/Boil.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/CookingPot.h"
#include "cooking/DraggableWidget.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "minigames/heat/PotHeat.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;
constexpr double kSceneSpeed = 0.14;
constexpr int kBubbleColumns = 4;
/// The bubble's widget is this much shorter than its frame.
constexpr int kBubbleTrim = 7;
constexpr int kArrowOffsetX = 110;
constexpr int kArrowHalfHeight = 27;

const std::wstring kMeter = L"meter";
const std::wstring kAnimation = L"animation";

BoilState ReadState(const ScriptElement& element) {
    return {
        .position = ParseFloat(element.Get(L"position")),
        .frame = ParseInt(element.Get(L"frame")),
        .bubbleSpeed = ParseInt(element.Get(L"bubble-speed")),
        .dx = ParseInt(element.Get(L"dx")),
        .y = ParseInt(element.Get(L"y")),
        .dy = ParseInt(element.Get(L"dy")),
        .progress = ParseFloat(element.Get(L"progress")),
    };
}

/// Where a widget's lower edge is drawn, for the depth order.
int VisibleBottom(Widget* widget, const std::vector<WeakRef<AnimationWidget>>& bubbles) {
    // The cast is unchecked, so only DynamicWidgets may be passed in.
    auto* dynamic = static_cast<DynamicWidget*>(widget);
    for (const WeakRef<AnimationWidget>& bubble : bubbles) {
        if (bubble.Get() != widget)
            continue;
        const double scale = dynamic->GetScaleY();
        const int h = widget->mHeight;
        // A bubble is treated as scaled about its centre: at y 100, with height 40 and scale 0.5,
        // its lower edge is 100 + 20 + 10 = 130.
        return widget->mY + static_cast<int>(h * scale) + static_cast<int>(h * (1 - scale) / 2);
    }
    return dynamic->GetVisibleBottom();
}

} // namespace

Boil::Boil(RecipeRun* run) : Minigame(run, false) {
    const ScriptElement& step = GetStepAttributes();
    mHeatSpeed = GetParamFloat(L"heat-speed");
    // The clock and the phase start at random values, so the wobble of the heat need not begin at
    // the same point each time.
    mClock = Rand(10000);
    mWobblePhase = Rand(10000);
    mIconX = GetParamInt(L"icon-x");
    mIconY = GetParamInt(L"icon-y");
    mPotFood = step.Get(L"pot-food");

    SetProgressBarHud(false, 1);

    mSound = GetParamSound(L"sound");
    if (gGameApp)
        gGameApp->StartLoopingSound(mSound);

    mSlider = new HeatSlider(kSliderX, kSliderY, this);
    AddWidget(mSlider);
    // OnSliderValue reaches into mPot, so the pot is created before PrepareHeatSlider works on the
    // slider.
    mPot = new CookingPot(GetParamInt(L"burner-x"), GetParamInt(L"burner-y"), GetParamImage(L"image"),
                          GetParamInt(L"dx"), GetParamInt(L"dy"), GetParamInt(L"food-x"),
                          GetParamInt(L"food-y"), GetParamString(L"food-prefix"), GetParamInt(L"smoke-x"),
                          GetParamInt(L"smoke-y"), GetParamInt(L"smoke-dx"), GetParamInt(L"smoke-dy"));
    AddWidget(mPot);
    auto* scene = new AnimationWidget(step.Get(kAnimation), 0, 0);
    mScene = scene;
    AddWidget(scene);

    PrepareHeatSlider(*mSlider, *this, GetParamFloat(L"init-heat"));

    mMeter = new VerticalMeter(GetParamInt(L"meter-x"), GetParamInt(L"meter-y"), 0);
    AddWidget(mMeter);

    // Reading begins at element 1, as element 0 holds the step's general settings. The meter is
    // passed in, so it must exist by now.
    mStates = ReadHeatStates(mDefinition->parameters, 1, *mMeter, &ReadState);
    if (mStates.empty())
        os::LogWarning("minigames.xml: the boiling step \"" + text::ToUtf8(mDefinition->name) +
                       "\" has no \"state\" elements; it ends at once");

    if (!IsOnLastCommand()) {
        NextScriptStep();
        mIconTimer = GetIntAttribute(L"time");
    }

    // The frame count comes from the last state: if that uses frame 4, the picture is split into
    // 5. No earlier state may therefore use a higher frame.
    if (!mStates.empty())
        mPot->SetFoodImage(mPotFood, false, false, mStates.back().frame + 1);
}

Boil::~Boil() {
    // A step closed before it ends (the player quits it) leaves no loop of its own running. A finished one
    // has had its loops stopped already, and is closed only once the next step or a retry has started loops
    // of its own, which must keep playing.
    if (gGameApp && !IsFinished()) {
        gGameApp->StopLoopingSound(mSound);
        mPot->mBurner.SetHeatLevel(0);
    }
}

double Boil::TargetHeat(double value, int clock, int wobblePhase) {
    return TargetPotHeat(value, clock, wobblePhase);
}

int Boil::NextStateIndex(const std::vector<BoilState>& states, int index, double heat) {
    return NextHeatState(states, index, heat);
}

void Boil::OnSliderValue(int id, double /*value*/) {
    if (mSlider && id == mSlider->mId)
        mPot->mBurner.SetHeatLevel(mSlider->GetHeatLevel());
}

void Boil::OnPlayStarted() {
    mPhase = kPlaying;
    mSlider->SetDisabled(false);
}

void Boil::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    FoodIcon* icon = mIcon;
    if (!icon || id != icon->mId)
        return;
    // The icon and arrow are hidden, not removed. UpdateIcon makes an arrow whenever mIconArrow is
    // empty and the icon rests, so removing only the arrow would bring a new one.
    icon->SetVisible(false);
    if (DynamicWidget* arrow = mIconArrow)
        arrow->SetVisible(false);
    if (HasAttribute(kAnimation))
        AddWidget(new AnimationWidget(GetAttribute(kAnimation), 0, 0));
}

void Boil::UpdateSelf() {
    Minigame::UpdateSelf();
    ++mClock;
    if (mStates.empty()) {
        // Nothing to play without states: the step fails.
        if (!IsFinished()) {
            SetMistakes(1);
            Finish();
        }
        return;
    }

    if (IsPlaying() && mPhase == kPlaying) {
        UpdateHeat();
        const int index = NextStateIndex(mStates, mStateIndex, mHeat);
        if (index != mStateIndex)
            ChangeState(index);
        // The gain is added on each update, so a state with progress 0.002 fills an empty bar in
        // about 500 updates. A state with 0 leaves the bar where it is.
        SetProgress(mProgress + mStates[mStateIndex].progress);
        if (mProgress == 1.0)
            NextScriptStep();
    }

    if (!IsFinished()) {
        AnimationWidget* scene = mScene;
        // The intro waits for the opening animation to end, or starts at once if the scene no
        // longer exists. Changing the phase first makes sure that it is started only once.
        if (mPhase == kOpening && (!scene || scene->IsEndedOrParked())) {
            mPhase = kStarting;
            StartIntro();
        }
        // The last state always means failure, so the list needs at least one state before it for
        // the step to be playable.
        const bool boiledOver = mStateIndex == static_cast<int>(mStates.size()) - 1;
        if (mPhase == kPlaying && boiledOver) {
            DynamicWidget* food = mPot->GetFood();
            // ChangeState has already moved the script on once when this state was entered; the
            // next move waits until the food has come to rest.
            if (!food || !food->IsMoving())
                NextScriptStep();
        }
        if (!mIntroRunning)
            UpdateIcon();
    }

    UpdateBubbles();
}

void Boil::UpdateHeat() {
    mHeat = NextPotHeat(mHeat, mHeatSpeed, mSlider->mValue, mClock, mWobblePhase);
    mMeter->SetValue(mHeat);
}

void Boil::ChangeState(int index) {
    mStateIndex = index;
    const BoilState& state = mStates[index];
    mPot->ShowFoodFrame(true, state.frame);
    // The scene shifts by the difference from the first state: if that has y 50 and the new one
    // 44, the scene goes to -6, which is 6 pixels up.
    if (AnimationWidget* scene = mScene)
        scene->MoveTo(kKeep, state.y - mStates.front().y, 0, 0, false, kSceneSpeed, 0, 0, 1, 1);
    if (index == static_cast<int>(mStates.size()) - 1) {
        SetMistakes(1.0);
        NextScriptStep();
    }
}

void Boil::UpdateIcon() {
    // A time of 0 never enters this branch, so no icon appears.
    if (mIconTimer > 0) {
        if (--mIconTimer > 0)
            return;
        Image* image = LookupImage(L"icon_" + GetAttribute(L"food"));
        auto* icon =
            new FoodIcon(mWidth + 200, mIconY, image, GetAttribute(L"action"), GetAttribute(L"food"));
        mIcon = icon;
        AddWidget(icon);
        // The icon starts beyond the right edge and slides in until its centre is at icon-x.
        icon->GlideTo(mIconX - icon->mWidth / 2, icon->mY, 0, 0, false, kAutoSpeed);
        return;
    }
    FoodIcon* icon = mIcon;
    // The arrow appears only once the icon has stopped, because its place is worked out from where
    // the icon is now.
    if (mIconArrow.Get() || !icon || icon->IsGliding())
        return;
    auto* arrow = new DynamicWidget(icon->mX - kArrowOffsetX, icon->mY + icon->mHeight / 2 - kArrowHalfHeight,
                                    GetRequiredImage(L"arrow_right"), 1);
    mIconArrow = arrow;
    AddWidget(arrow);
    arrow->Flash(50, 0, -20);
}

void Boil::UpdateBubbles() {
    // References to bubbles that are gone are dropped first, or the list would grow for as long as
    // the pot boils.
    std::erase_if(mBubbles, [](const WeakRef<AnimationWidget>& bubble) { return !bubble.Get(); });
    if (mBubbleTimer > 0)
        --mBubbleTimer;
    if (mBubbleTimer > 0 || mStates.empty())
        return;

    const BoilState& state = mStates[mStateIndex];
    Image* image = GetRequiredImage(L"bubble");
    if (image)
        image->SetColumns(kBubbleColumns);
    const int frameWidth = image ? image->GetFrameWidth() : 0;
    const int frameHeight = image ? image->GetFrameHeight() : 0;
    // One radius and one angle serve both axes, so the bubble lands inside an ellipse with
    // half-axes dx and dy. As the radius is not corrected for area, bubbles gather towards the
    // centre.
    const double r = RandFloat(1);
    const double a = RandFloat(static_cast<float>(2 * std::numbers::pi));
    const int ox = static_cast<int>(std::cos(a) * state.dx * r);
    const int oy = static_cast<int>(std::sin(a) * state.dy * r);
    auto* bubble = new AnimationWidget(L"bubble", mPot->mX + mPot->mWidth / 2 - frameWidth / 2 + ox,
                                       mPot->mY + mStates.front().y - frameHeight / 2 + oy);
    bubble->Resize(bubble->mX, bubble->mY, frameWidth, frameHeight - kBubbleTrim);
    if (AnimationWidget* scene = mScene)
        scene->AddWidget(bubble);
    else
        AddWidget(bubble);
    mBubbles.push_back(bubble);
    // A larger bubble-speed means fewer bubbles: 20 gives a wait of 20 to about 40 updates.
    mBubbleTimer = Rand(state.bubbleSpeed) + state.bubbleSpeed;
    SortByDepth();
}

void Boil::SortByDepth() {
    AnimationWidget* scene = mScene;
    if (!scene)
        return;
    std::vector<Widget*> sorted;
    for (const WeakRef<AnimationWidget>& bubble : mBubbles) {
        // Only direct children of the scene are sorted, as only they share its coordinates and
        // drawing order.
        if (AnimationWidget* widget = bubble.Get(); widget && widget->mParent == scene)
            sorted.push_back(widget);
    }
    for (const auto& [id, object] : scene->GetObjectsByName()) {
        if (object && object->mParent == scene)
            sorted.push_back(object);
    }
    if (sorted.size() < 2)
        return;
    std::vector<std::pair<int, Widget*>> keyed;
    for (Widget* widget : sorted)
        keyed.emplace_back(VisibleBottom(widget, mBubbles), widget);
    // Widgets whose lower edge is further down come later and so end up in front; on a tie the one
    // further right does.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->mX < b.second->mX);
    });
    // Going from back to front, each widget is put in front of the one before it, which chains the
    // whole list into order.
    for (size_t i = 1; i < keyed.size(); ++i)
        scene->PutInFront(keyed[i].second, keyed[i - 1].second);
}

void Boil::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    for (const wchar_t* name :
         {L"burner_fire", L"heatslider", L"heatslider_marker", L"heatslider_markerhighlight", L"smoke",
          L"bubble", L"meter_yellow", L"meter_indicator", L"arrow_right"})
        RequireRecipeImage(name);
    // Without a step only the shared pictures above are listed, since the rest is named by the
    // step's own elements.
    if (step.empty())
        return;
    const std::wstring prefix = parameters.empty() ? std::wstring() : parameters.front().Get(L"food-prefix");
    RequireRecipeImage(prefix + step.front().Get(L"pot-food"));
    ListAnimationImages(step.front().Get(kAnimation));
    for (size_t i = 1; i < parameters.size(); ++i) {
        if (parameters[i].Has(kMeter))
            RequireRecipeImage(parameters[i].Get(kMeter));
    }
    for (size_t i = 1; i < step.size(); ++i) {
        // The name is built just as in UpdateIcon, so the two have to change together.
        RequireRecipeImage(L"icon_" + step[i].Get(L"food"));
        ListAnimationImages(step[i].Get(kAnimation));
    }
}

} // namespace larkmead
