/*
 * Runs a timing game in which a pestle strikes foods one after another at a strength read from a
 * swinging meter. The constructor walks the script to its last command, making one food per
 * command, and NextFood then leads through them in shuffled order. A click freezes the meter and
 * starts an animation chosen by the meter's zone. From there the animation's messages drive the
 * step: they score the blow, let the meter swing on or call NextFood.
 */
#include "minigames/cutting/Grind.h"

#include "anim/AnimationWidget.h"
#include "cooking/VerticalMeter.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "render/Image.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

/// The food's frames: whole, ground and splattered.
constexpr int kFoodColumns = 3;
constexpr int kGroundFrame = 1;
constexpr int kSplatteredFrame = 2;

} // namespace

Grind::Grind(RecipeRun* run) : Minigame(run, true) {
    mPestleDx = GetParamInt(L"pestle-dx");
    mPestleDy = GetParamInt(L"pestle-dy");
    mHoverDy = GetParamInt(L"hover-dy");
    mMeterDx = GetParamInt(L"meter-dx");
    mMeterDy = GetParamInt(L"meter-dy");
    mMeterSpeed = GetDoubleAttribute(L"meter-speed");
    mFood = GetAttribute(L"food");

    // Out of sight until the first food places it.
    mMeter = new VerticalMeter(mWidth, mHeight, 0);
    // The zone the meter reports picks the blow's script in OnButtonPress, so the zones and the
    // scripts grind0 to grind2 have to agree.
    mMeter->AddZone(GetRequiredImage(L"meter_green"), GetDoubleAttribute(L"good"));
    mMeter->AddZone(GetRequiredImage(L"meter_red"), GetDoubleAttribute(L"bad"));

    // A missing picture is logged once; the food still takes its place and can be pounded.
    Image* foodImage = GetRequiredImage(L"grind_" + mFood);
    // The food's name has to be read before this loop, since each pass moves on to a command that
    // holds one food's x and y. The loop stops on the last command, so the next NextScriptStep, in
    // NextFood, ends the step.
    while (!IsOnLastCommand()) {
        NextScriptStep();
        auto* food =
            new DynamicWidget(GetIntAttribute(L"x"), GetIntAttribute(L"y"), foodImage, 1, kFoodColumns);
        AddWidget(food);
        mFoods.push_back(food);
    }
    // Changes the order of play only; the widgets are already added and stay where they lie.
    Shuffle(mFoods);

    SetProgressBarHud(true, static_cast<int>(mFoods.size()));
    AddWidget(mMeter);

    mPestle = new ActiveWidget(mWidth, mHeight, GetRequiredImage(L"pestle"), -1);
    mPestle->mListener = this;
    AddWidget(mPestle);

    // Needs the foods, the meter and the pestle in place. With no foods it ends the step right
    // here.
    NextFood();
}

Grind::~Grind() = default;

void Grind::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    const std::wstring food = step.empty() ? std::wstring() : step.front().Get(L"food");
    RequireImage(L"grind_" + food);
    for (const wchar_t* splat : {L"_splat1", L"_splat2", L"_splat3"})
        RequireImage(L"grind_" + food + splat);
    for (const wchar_t* name : {L"meter_green", L"meter_yellow", L"meter_red", L"meter_indicator"})
        RequireImage(name);
    // These names must match the ones OnButtonPress builds from the zone.
    for (int zone = 0; zone < 3; ++zone)
        ListAnimationImages(text::Format(L"grind%d", zone));
}

void Grind::NextFood() {
    mPestle->SetVisible(true);
    // Starts from -1, so the first call picks food 0. After the last food the index equals the
    // count, which OnAnimationSignal checks before touching a food.
    ++mCurrent;
    if (mCurrent >= static_cast<int>(mFoods.size())) {
        NextScriptStep();
        return;
    }
    const DynamicWidget* food = mFoods[mCurrent];
    mPestle->SetExactPosition(food->mX + food->mWidth / 2 + mPestleDx,
                              food->mY + food->mHeight / 2 + mPestleDy + mHoverDy);
    // Placed from the pestle's new position, so the pestle has to be moved first.
    mMeter->Move(mPestle->mX + mPestle->mWidth + mMeterDx,
                 mPestle->mY + mPestle->mHeight / 2 + mMeterDy - mMeter->mHeight / 2);
    mMeter->SetValue(0);
    mMeterVelocity = mMeterSpeed;
}

void Grind::UpdateFractionSelf(float fraction) {
    Minigame::UpdateFractionSelf(fraction);
    // A velocity of 0 means the meter is frozen by a blow.
    if (!IsPlaying() || mMeterVelocity == 0)
        return;
    const double value = mMeter->mValue + fraction * mMeterVelocity;
    // Turns the swing round at either end: 0.98 + 0.06 = 1.04 changes a velocity of 0.06 to -0.06.
    if (value >= 1 || value <= 0)
        mMeterVelocity = -mMeterVelocity;
    mMeter->SetValue(value);
}

void Grind::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    // The hidden pestle marks a blow in progress, so a second click cannot start another or
    // overwrite the saved velocity with 0.
    if (id != mPestle->mId || !mPestle->mVisible || !IsPlaying())
        return;
    mSavedVelocity = mMeterVelocity;
    mMeterVelocity = 0;
    mPestle->SetVisible(false);

    const int zone = mMeter->GetZoneIndex();
    auto* blow = new AnimationWidget(text::Format(L"grind%d", zone), 0, 0);
    auto* pestle = new DynamicWidget(mPestle->mX, mPestle->mY, mPestle->mUpImage, 1);
    blow->AddObject(L"pestle", pestle);
    blow->SetIntVariable(L"pestle-dy", -mHoverDy);
    blow->SetVariable(L"food", mFood);
    AddWidget(blow);
    blow->mAnimationListener = this;
}

void Grind::OnAnimationSignal(int id, const std::wstring& message) {
    Minigame::OnAnimationSignal(id, message);
    const bool hasFood = mCurrent >= 0 && mCurrent < static_cast<int>(mFoods.size());
    // Neither a success nor a mistake: the same food stays current and the meter goes on from
    // where it stopped, in the same direction.
    if (message == L"resume") {
        mMeterVelocity = mSavedVelocity;
        mPestle->SetVisible(true);
    } else if (message == L"strong") {
        AddSuccess();
        if (hasFood)
            mFoods[mCurrent]->SetFrame(kGroundFrame);
    } else if (message == L"splatter") {
        AddMistake();
        if (hasFood)
            mFoods[mCurrent]->SetFrame(kSplatteredFrame);
    } else if (message == L"next-food") {
        // Separate from the scoring messages, so the script can finish its effects before the
        // pestle moves on.
        NextFood();
    }
}

} // namespace larkmead
