/*
 * Fills a cup from a running faucet and carries its contents to a pot. OnButtonPress switches
 * mFlow, and UpdateSelf adds that flow to the cup each tick. Letting go of the cup creates a
 * PourIngredient in OnButtonClick; UpdateSelf passes the cup's contents to the pot when the stream
 * lands, and RemoveWidget brings the cup back once the stream has gone. The step ends in
 * UpdateSelf when the pot has reached its target.
 */
#include "minigames/ingredients/PourWater.h"

#include "app/GameApp.h"
#include "cooking/FillablePot.h"
#include "cooking/PourIngredient.h"
#include "minigames/ingredients/AddRice.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr int kHandleX = 718;
constexpr int kHandleY = 150;
constexpr int kWaterX = 625;
constexpr int kWaterY = 270;
constexpr int kCupX = 583;
constexpr int kCupY = 364;

} // namespace

PourWater::PourWater(RecipeRun* run) : Minigame(run, true) {
    mBeakerSpeed = GetParamFloat(L"beaker-speed");
    mPotSpeed = GetParamFloat(L"pot-speed");
    mBowlSound = GetParamSound(L"bowl-sound");
    mPourSound = GetParamSound(L"pour-sound");

    Image* handle = GetRequiredImage(L"faucethandle");
    mFaucetHandle = AddImageButton(L"", kHandleX, kHandleY, handle, handle, handle, handle);

    mRightArrow =
        new DynamicWidget(mFaucetHandle->mX - 100, mFaucetHandle->mY, GetRequiredImage(L"arrow_right"));
    AddWidget(mRightArrow);
    mRightArrow->Flash(50, 0, -20);

    mRunningWater = new DynamicWidget(kWaterX, kWaterY, GetRequiredImage(L"faucet_water"), 1, 2);
    mRunningWater->CycleFrames(10, 0);
    mRunningWater->SetVisible(false);
    AddWidget(mRunningWater);

    mFaucet = new PassiveWidget(kWaterX, kWaterY - 55, GetRequiredImage(L"waterfaucet"));
    AddWidget(mFaucet);

    mPot = new FillablePot(GetParamInt(L"pot-x"), GetParamInt(L"pot-y"), L"water", GetAttribute(L"food"), 0);
    AddWidget(mPot);

    mCup = new Beaker(kCupX, kCupY, L"water");
    mCup->mDragEnabled = true;
    AddWidget(mCup);
}

PourWater::~PourWater() = default;

void PourWater::ShowArrow() {
    mRightArrow->SetVisible(true);
    mRightArrow->Flash(50, 0, -20);
}

void PourWater::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (id != mFaucetHandle->mId)
        return;
    if (mFlow > 0) {
        mFlow = 0;
        if (gGameApp)
            gGameApp->StopLoopingSound(mPourSound);
        // With water already in the cup the player can go on to the pot, so the arrow stays
        // hidden.
        if (mCup->mLevel == 0)
            ShowArrow();
    } else {
        mFlow = mBeakerSpeed;
        if (gGameApp)
            gGameApp->StartLoopingSound(mPourSound);
        mRightArrow->SetVisible(false);
    }
    mRunningWater->SetVisible(mFlow > 0);
}

void PourWater::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // LetGoOfCup also sets mIntoPot, which the lines below and UpdateSelf rely on for as long as
    // this pour lasts.
    if (id != mCup->mId || !LetGoOfCup(*mCup, *mPot, mIntoPot))
        return;
    // A pour beside the pot falls to the bottom of the game.
    const int bottom = mIntoPot ? mPot->GetSurfaceY() : mHeight;
    mPour = new PourIngredient(mCup->mX, mCup->mY, L"measuringcup_clear2", -10, 100, L"water", 5, bottom,
                               mIntoPot);
    AddWidget(mPour);
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mBowlSound, 0);
}

void PourWater::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    // Other widgets are removed through here too; only the current stream concerns the cup.
    if (widget != mPour || !mPour)
        return;
    // The stream has run out: the cup comes back, empty.
    mPour = nullptr;
    mCup->ReturnHome();
    mCup->SetVisible(true);
    if (mFlow <= 0)
        ShowArrow();
}

void PourWater::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mPour) {
        // The cup must keep its level until the stream lands: a level of 0.6 and a pot speed of
        // 0.5 give the pot 0.3 to take in. A pour beside the pot adds nothing.
        if (mPour->CheckLanded() && mIntoPot)
            mPot->AddPendingLevel(mCup->mLevel * mPotSpeed);
        const int stop = mIntoPot ? mPot->GetSurfaceY() : mHeight;
        // Worked out anew each tick because the surface rises during the pour. The value is
        // relative to the stream: a surface at 420 and a stream at 300 give 120.
        mPour->mBottom = stop - mPour->mY;
    }
    // Waits until no water is pending, so everything poured counts towards the level that is
    // scored.
    if (!IsFinished() && mPot->mPending <= 0 && mPot->mLevel >= mPot->mTarget) {
        // Whatever elements follow the step's own, the step is over.
        while (NextScriptStep()) {
        }
    }
    // A hidden cup takes no water even if the faucet is left running. With the water off mFlow is
    // 0 and the level stays as it is.
    if (mCup->mVisible)
        mCup->AddLevel(mFlow);
}

int PourWater::GetScore() {
    return ScoreByDistanceToMark(*mPot);
}

void PourWater::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    for (const wchar_t* name :
         {L"faucet_water", L"measuringcup_clear", L"measuringcup_clear2", L"measuringcup_water",
          L"measuringcup_water_pour", L"water_splash", L"pot_side_exterior", L"pot_side_interior",
          L"potside_water", L"potside_water_top"})
        RequireImage(name);
    // The food picture is added only when the step names a food.
    if (const std::wstring food = step.empty() ? std::wstring() : step.front().Get(L"food"); !food.empty())
        RequireImage(L"potside_" + food);
}

} // namespace larkmead
