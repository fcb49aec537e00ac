/*
 * Carries rice from a slider's position to the pot's level, tick by tick. The slider's messages
 * set mFlow, UpdateSelf adds that to the cup while the cup is visible, and letting go of the cup
 * starts a PourIngredient whose landing passes the cup's level, scaled by mPotSpeed, to the pot as
 * pending level. The cup stays hidden from then until RemoveWidget sees the pour go, so mPour and
 * the cup's visibility have to change together.
 */
#include "minigames/ingredients/AddRice.h"

#include "app/GameApp.h"
#include "cooking/FillablePot.h"
#include "cooking/PourIngredient.h"
#include "platform/os/Numeric.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace larkmead {

namespace {

/// The handle's track is this tall.
constexpr int kTrackHeight = 111;
constexpr int kPourColumns = 4;
constexpr int kTicksPerPourFrame = 10;
/// How wide a span of the cup must lie within the pot's rim for what it holds to go in.
constexpr int kPourSpan = 30;

} // namespace

// The gap between the levels is turned into pixels of the content picture and cut to a whole
// number before it is compared, so 3.5 pixels still counts as 3. With a picture 100 pixels tall, a
// gap of 0.035 scores 100, one of 0.065 scores 50 and one of 0.08 scores 0.
int ScoreByDistanceToMark(const FillablePot& pot) {
    const int contentHeight = HeightOf(pot.mContentImage);
    const int distance = std::abs(TruncateToInt((pot.mLevel - pot.mTarget) * contentHeight));
    if (distance <= 3)
        return 100;
    if (distance <= 6)
        return 50;
    return 0;
}

// `intoPot` is written only when the result is true; after false it keeps its former value.
bool LetGoOfCup(Beaker& cup, const FillablePot& pot, bool& intoPot) {
    if (cup.mLevel <= 0 || (cup.mX == cup.mHomePosition.x && cup.mY == cup.mHomePosition.y)) {
        cup.ReturnHome();
        return false;
    }
    cup.SetVisible(false);
    intoPot = pot.IsAboveOpening(cup.mX, cup.mY + cup.mHeight / 2, kPourSpan);
    return true;
}

AddRice::AddRice(RecipeRun* run) : Minigame(run, true) {
    mBeakerSpeed = GetParamFloat(L"beaker-speed");
    mPotSpeed = GetParamFloat(L"pot-speed");
    mBowlSound = GetParamSound(L"bowl-sound");
    mPourSound = GetParamSound(L"pour-sound");
    mPourFrames = GetRequiredImage(L"ricedispenser_ricepour");
    if (mPourFrames)
        mPourFrames->SetColumns(kPourColumns);

    // A vertical handle that moves only when its thumb is dragged; at the bottom the dispenser is shut.
    Image* thumb = GetRequiredImage(L"ricedispenserhandle");
    mHandle = new Slider(nullptr, thumb, this);
    mHandle->mHorizontal = false;
    mHandle->mClickJumps = false;
    // The value 1 is the shut end, because OnSliderValue takes the flow from 1 - value.
    mHandle->SetValue(1);
    mHandle->Resize(GetParamInt(L"slider-x"), GetParamInt(L"slider-y"), WidthOf(thumb), kTrackHeight);
    AddWidget(mHandle);

    mPot = new FillablePot(GetParamInt(L"pot-x"), GetParamInt(L"pot-y"), L"rice", L"",
                           GetParamInt(L"vert-padding"));
    AddWidget(mPot);

    mCup = new Beaker(mHandle->mX - 20, mHandle->mY + 160, L"rice");
    mCup->mDragEnabled = true;
    AddWidget(mCup);

    Image* arrow = GetRequiredImage(L"arrow_right");
    // The arrow's centre lies 5 pixels above that of the thumb at the bottom of its track,
    // whatever the heights of the two pictures.
    mRightArrow = new DynamicWidget(
        mHandle->mX - WidthOf(arrow) - 35,
        mHandle->mY + mHandle->mHeight - (HeightOf(thumb) + HeightOf(arrow)) / 2 - 5, arrow, 1);
    AddWidget(mRightArrow);
    mRightArrow->Flash(50, 0, -20);
}

AddRice::~AddRice() = default;

void AddRice::ShowDownArrow() {
    // A full cup leads here tick after tick, so an arrow that exists is left alone. OnButtonClick
    // hides it but keeps the pointer, so a later pour does not bring up a second one.
    if (mDownArrow)
        return;
    Image* arrow = GetRequiredImage(L"arrow_down");
    mDownArrow = new DynamicWidget(mPot->mX + mPot->mWidth / 2 - WidthOf(arrow) / 2,
                                   mPot->mY - HeightOf(arrow) - 20, arrow, 1);
    AddWidget(mDownArrow);
    mDownArrow->Flash(50, 0, -20);
    PutBehind(mDownArrow, mCup);
}

void AddRice::OnSliderValue(int id, double value) {
    if (id != mHandle->mId)
        return;
    if (mRightArrow) {
        mRightArrow->RemoveFromParent();
        mRightArrow = nullptr;
    }
    const double before = mFlow;
    // With a beaker-speed of 0.02, a value of 0.25 gives a flow of 0.015 a tick.
    mFlow = (1 - value) * mBeakerSpeed;
    if (!gGameApp)
        return;
    // The loop is touched only when the flow starts or stops; a move from one open position to
    // another leaves it running.
    if (before <= 0 && mFlow > 0)
        gGameApp->StartLoopingSound(mPourSound);
    else if (before > 0 && mFlow <= 0)
        gGameApp->StopLoopingSound(mPourSound);
}

void AddRice::OnSliderReleased(int id, double /*value*/) {
    if (id == mHandle->mId)
        ShowDownArrow();
}

void AddRice::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // LetGoOfCup moves or hides the cup, so the id has to be tested before it is called.
    if (id != mCup->mId || !LetGoOfCup(*mCup, *mPot, mIntoPot))
        return;
    if (mIntoPot && mDownArrow)
        mDownArrow->SetVisible(false);
    const int bottom = mIntoPot ? mPot->GetSurfaceY() + 10 : mHeight;
    mPour =
        new PourIngredient(mCup->mX, mCup->mY, L"measuringcup_clear2", -10, 100, L"rice", 5, bottom, false);
    AddWidget(mPour);
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mBowlSound, 0);
}

void AddRice::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    if (widget == mRightArrow)
        mRightArrow = nullptr;
    if (widget == mDownArrow)
        mDownArrow = nullptr;
    // The second test is for a null `widget` while no pour is under way, when the two pointers
    // would compare equal.
    if (widget != mPour || !mPour)
        return;
    // The stream has run out: the cup comes back, empty.
    mPour = nullptr;
    mCup->ReturnHome();
    mCup->SetVisible(true);
}

void AddRice::UpdateSelf() {
    Minigame::UpdateSelf();
    // The timer runs from 0 to 39, and Draw divides it by 10 to get a frame from 0 to 3: at 27 it
    // shows frame 2.
    mPourAnimationTimer = (mPourAnimationTimer + 1) % (kPourColumns * kTicksPerPourFrame);
    if (mFlow > 0)
        MarkDirty();
    if (mPour) {
        if (mPour->CheckLanded() && mIntoPot)
            mPot->AddPendingLevel(mCup->mLevel * mPotSpeed);
        // The stream stops on the rising rice, and never below the pot's floor.
        const int stop = mIntoPot ? std::min(mPot->GetBottomY() - 1, mPot->GetSurfaceY() + 10) : mHeight;
        // The pour's mBottom counts from its own top. With the surface at 300, the pot's bottom at
        // 305 and the pour at 120, the stop is 304 and mBottom becomes 184.
        mPour->mBottom = stop - mPour->mY;
    }
    // Waiting until nothing is pending lets rice that has landed but not yet raised the level
    // count towards the score.
    if (!IsFinished() && mPot->mPending <= 0 && mPot->mLevel >= mPot->mTarget) {
        // Whatever elements follow the step's own, the step is over.
        while (NextScriptStep()) {
        }
    }
    if (mCup->mVisible) {
        // A hidden cup takes no rice, so during a pour its level stays what it was when let go,
        // which is the amount passed to the pot above.
        mCup->AddLevel(mFlow);
        if (mCup->mLevel == 1)
            ShowDownArrow();
    }
}

void AddRice::Draw(Graphics* g) {
    Minigame::Draw(g);
    g->DrawImage(GetRequiredImage(L"ricedispenser"), mHandle->mX - 34, mHandle->mY - 44);
    if (mFlow > 0 && mPourFrames)
        g->DrawImageFrame(mPourFrames, mHandle->mX + 11, mHandle->mY + 120,
                          mPourAnimationTimer / kTicksPerPourFrame);
}

int AddRice::GetScore() {
    return ScoreByDistanceToMark(*mPot);
}

void AddRice::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& /*step*/) {
    for (const wchar_t* name :
         {L"potside_rice", L"measuringcup_clear", L"measuringcup_clear2", L"measuringcup_rice",
          L"measuringcup_rice_pour", L"ricedispenser_ricepour", L"pot_side_exterior", L"pot_side_interior"})
        RequireImage(name);
}

} // namespace larkmead
