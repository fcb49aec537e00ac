/*
 * Runs a cooking step in which food is dug from a bowl, dropped on a palm and rolled there by
 * tracing circles. mPhase drives it: a press starts the dig, UpdateSelf counts it down and loads
 * the scoop, and a release puts the food on the palm or drops it. On the palm, UpdateSelf and
 * OnPathCompleted then hand over to each other once per circle. A drop, or a success with scoops
 * left, leads through kSettling to BeginNextScoop; a success on the last scoop ends the step from
 * kSlidingOut.
 */
#include "minigames/ingredients/Scoop.h"

#include "anim/AnimationWidget.h"
#include "cooking/DraggableWidget.h"
#include "cooking/KneadingHand.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Menu.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

const std::wstring kPalmImage = L"palmup_leftarm";
const std::wstring kDropAnimation = L"scoop_dropped_food";
/// Below the screen, where the rolling hand waits.
constexpr int kHandOffScreen = 300;

} // namespace

Scoop::Scoop(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    const auto attribute = [&](const wchar_t* name) { return ParseInt(step.Get(name)); };
    mScoopsLeft = std::max(0, attribute(L"count"));
    mCircles = std::max(0, attribute(L"spins"));
    // The countdown is looked at only after it is lowered, so a dig takes one tick at the least.
    mDigTime = std::max(1, attribute(L"scoop-time"));
    mScoopCenterX = attribute(L"scoop-center-x");
    mScoopCenterY = attribute(L"scoop-center-y");
    mScoopedImage = GetRequiredImage(step.Get(L"scooped"));
    mRolledImage = GetRequiredImage(step.Get(L"rolled"));
    mDroppedImageName = step.Get(L"dropped");
    SetProgressBarHud(true, mScoopsLeft);

    const Rect screen = GetScreenRect();
    mBowl =
        new PassiveWidget(attribute(L"bowl-x"), attribute(L"bowl-y"), GetRequiredImage(step.Get(L"bowl")));
    AddWidget(mBowl);
    mPalm =
        new DynamicWidget(GetParamInt(L"hand-x"), GetParamInt(L"hand-y"), GetRequiredImage(kPalmImage), 1);
    AddWidget(mPalm);
    mScoopHome = {attribute(L"scoop-x"), attribute(L"scoop-y")};
    mScoop = new DraggableWidget(mScoopHome.x, mScoopHome.y, GetRequiredImage(step.Get(L"scoop")), -1);
    // Presses and releases of the scoop are reported to this object, which tells them apart from
    // other buttons' by mId.
    mScoop->mListener = this;
    mScoop->mHitByRectangle = false;
    // It may be carried down over the bottom display, to the screen's last row.
    mScoop->mBounds = Rect(0, PlayAreaTop, screen.width - mScoop->mWidth, screen.height - PlayAreaTop);
    AddWidget(mScoop);
    mScoopingPicture =
        new PassiveWidget(mScoopHome.x + attribute(L"scooping-dx"), mScoopHome.y + attribute(L"scooping-dy"),
                          GetRequiredImage(step.Get(L"scooping")));
    mScoopingPicture->mVisible = false;
    AddWidget(mScoopingPicture);

    // The palm must exist by now, as the food's centre is taken from its position. The hand, the
    // palm's arrow and the drop test all build on this point. It is computed once, which holds
    // because the palm returns to the same place after each slide.
    mFoodX = mPalm->mX + GetParamInt(L"food-dx");
    mFoodY = mPalm->mY + GetParamInt(L"food-dy");
    // The radius around the food's point within which a release counts as on the palm: a picture
    // 60 high gives 40.
    mDropTolerance = 2 * HeightOf(mScoopedImage) / 3;
    mRollStartX = mFoodX + GetParamInt(L"roll-dx");
    mRollStartY = mFoodY + GetParamInt(L"roll-dy");

    // The hand waits straight below its rolling start, so it rises vertically: on a screen 600
    // high it begins at y 900.
    mHand = new KneadingHand(mRollStartX, screen.height + kHandOffScreen, mFoodX, mFoodY);
    mHand->mZOrder = 1;
    AddWidget(mHand);

    Image* rightArrow = GetRequiredImage(L"arrow_right");
    mScoopArrow = new DynamicWidget(mScoopHome.x - WidthOf(rightArrow) - 20,
                                    mScoopHome.y + mScoopCenterY - HeightOf(rightArrow) / 2, rightArrow);
    mScoopArrow->mVisible = false;
    AddWidget(mScoopArrow);
    Image* leftArrow = GetRequiredImage(L"arrow_left");
    mPalmArrow = new DynamicWidget(mFoodX + 90, mFoodY - HeightOf(leftArrow) / 2, leftArrow);
    mPalmArrow->mVisible = false;
    AddWidget(mPalmArrow);

    // Comes last because it enables the scoop and flashes its arrow, so both must exist. With a
    // count of 0 it moves the script on right away.
    BeginNextScoop();
}

Scoop::~Scoop() = default;

bool Scoop::IsHandAtRest() const {
    // A hand that has stopped with waypoints still queued has not arrived yet, so both tests are
    // needed.
    return !mHand->IsMoving() && mHand->mWaypoints.empty();
}

void Scoop::BeginNextScoop() {
    // The scoop is used up when it is offered, not when it succeeds. With a count of 3 the first
    // call leaves 2, and while the third scoop is in play the value is already 0, which
    // kSlidingOut reads as "that was the last". A drop on the last scoop ends the step here
    // instead.
    if (mScoopsLeft-- <= 0) {
        mScoopsLeft = 0;
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    // Dragging stays off until the dig is over, so the press starts a dig instead of carrying an
    // empty scoop away.
    mScoop->mDragEnabled = false;
    mScoop->SetDisabled(false);
    mScoopArrow->Flash(50, 0, -20);
    mScoopArrow->mVisible = true;
    mPhase = kWaitingForPress;
}

void Scoop::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    // The phase test keeps a second press during the dig from restarting the countdown.
    if (mPhase != kWaitingForPress || id != mScoop->mId || IsFinished())
        return;
    mScoop->mVisible = false;
    mScoopArrow->mVisible = false;
    mScoopingPicture->mVisible = true;
    mDigCountdown = mDigTime;
    mPhase = kDigging;
}

void Scoop::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    if (mPhase != kCarrying || id != mScoop->mId || IsFinished())
        return;
    // The food's centre on the scoop is what gets tested, not the mouse or the scoop's corner.
    const int cx = mScoop->mX + mScoopCenterX;
    const int cy = mScoop->mY + mScoopCenterY;
    const int dx = cx - mFoodX;
    const int dy = cy - mFoodY;
    const int scoopedWidth = WidthOf(mScoopedImage);
    const int scoopedHeight = HeightOf(mScoopedImage);
    // Squares are compared, which spares a root. With a tolerance of 40, an offset of 24 and 32
    // gives 576 + 1024 = 1600, which is not greater than 1600, so the food still lands on the
    // palm.
    if (dx * dx + dy * dy > mDropTolerance * mDropTolerance) {
        // Over the bowl the loaded scoop simply stays where it is.
        if (mBowl->Contains(cx, cy))
            return;
        auto* drop = new AnimationWidget(kDropAnimation, cx, cy);
        drop->mZOrder = -1;
        // Objects of the animation are placed relative to its origin, here the food's centre, so
        // minus half the size centres the picture on it.
        drop->AddObject(L"food", new DynamicWidget(-scoopedWidth / 2, -scoopedHeight / 2, mScoopedImage));
        drop->SetVariable(L"dropped_food_image", mDroppedImageName);
        AddWidget(drop);
        AddMistake();
        ShowUpsetChef();
        mPhase = kSettling;
    } else {
        // The scooped and the rolled picture lie on the same centre, and OnPathCompleted fades one
        // into the other as the circles are done.
        auto* onPalm =
            new DynamicWidget(mFoodX - scoopedWidth / 2, mFoodY - scoopedHeight / 2, mScoopedImage, 1);
        AddWidget(onPalm);
        mFoodOnPalm = onPalm;
        const int rolledWidth = mRolledImage ? mRolledImage->GetFrameWidth() : 0;
        const int rolledHeight = mRolledImage ? mRolledImage->GetFrameHeight() : 0;
        auto* rolled =
            new DynamicWidget(mFoodX - rolledWidth / 2, mFoodY - rolledHeight / 2, mRolledImage, 0);
        AddWidget(rolled);
        mRolledFood = rolled;
        mHand->MoveThrough(mRollStartX, mRollStartY, mRollStartX, mRollStartY, kHandSpeed);
        mCirclesDone = 0;
        // Only the starting sense is random; UpdateSelf reverses it before each circle, so the
        // circles alternate.
        mDirection = Rand(2) != 0;
        mPhase = kHandMoving;
    }
    // Both outcomes end here: the scoop loses its food, goes home and stays disabled until
    // BeginNextScoop offers it again. A release over the bowl has returned earlier and keeps its
    // load.
    if (PassiveWidget* loaded = mLoadedFood.Get())
        mScoop->RemoveWidget(loaded);
    mLoadedFood = nullptr;
    mScoop->mDragEnabled = false;
    mScoop->SetDisabled(true);
    mPalmArrow->mVisible = false;
    mScoop->GlideTo(mScoopHome.x, mScoopHome.y, 0, 0, false, kAutoSpeed);
}

void Scoop::OnPathCompleted(int /*pathId*/) {
    // The phase admits one path at a time, so the path's id is not needed.
    if (mPhase != kCircle)
        return;
    ++mCirclesDone;
    // The share of circles done sets both fades: after 1 of 4 the rolled picture heads for 0.25
    // and the scooped one for 0.75.
    const double f = mCircles > 0 ? static_cast<double>(mCirclesDone) / mCircles : 1;
    if (DynamicWidget* rolled = mRolledFood.Get())
        rolled->FadeTo(f, 0.01);
    if (DynamicWidget* onPalm = mFoodOnPalm.Get())
        onPalm->FadeTo(1 - f, 0.01);
    // The hand now repeats the circle the player has just traced, in the same sense. kHandMoving
    // waits for it before the next circle is offered.
    const Point palm = mHand->GetPalmPoint();
    mHand->CircleAround(mDirection, palm.x, palm.y, kCircleSpeed);
    mPhase = kHandMoving;
}

void Scoop::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    const int screenWidth = GetScreenRect().width;
    switch (mPhase) {
    case kDigging:
        if (--mDigCountdown > 0)
            break;
        mScoopingPicture->mVisible = false;
        mScoop->mVisible = true;
        mScoop->mDragEnabled = true;
        if (mScoopedImage) {
            // A child of the scoop is placed relative to it and travels along, so dragging needs
            // no extra work for the food.
            auto* loaded = new PassiveWidget(mScoopCenterX - mScoopedImage->GetWidth() / 2,
                                             mScoopCenterY - mScoopedImage->GetHeight() / 2, mScoopedImage);
            mScoop->AddWidget(loaded);
            mLoadedFood = loaded;
        }
        mPalmArrow->Flash(50, 0, -20);
        mPalmArrow->mVisible = true;
        mPhase = kCarrying;
        break;
    case kHandMoving:
        if (!IsHandAtRest())
            break;
        // Reached when the hand first arrives and again after each circle. With no spins asked
        // for, the first arrival already counts as a success.
        if (mCirclesDone >= mCircles) {
            const int offScreen = GetScreenRect().height + kHandOffScreen;
            mHand->MoveThrough(mRollStartX, offScreen, mRollStartX, offScreen, kHandSpeed);
            if (DynamicWidget* onPalm = mFoodOnPalm.Get())
                RemoveWidget(onPalm);
            mFoodOnPalm = nullptr;
            AddSuccess();
            ShowHappyChef();
            mPhase = kHandLeaving;
        } else {
            // Turned before the path is built, since OnPathCompleted reads the same value for the
            // hand's circle.
            mDirection = !mDirection;
            mPhase = kCircle;
            auto* circle = new CirclePath(mFoodX, mFoodY, mDirection, 0, this);
            circle->mShowHint = false;
            AddWidget(circle);
        }
        break;
    case kHandLeaving:
        if (!IsHandAtRest())
            break;
        if (DynamicWidget* rolled = mRolledFood.Get())
            rolled->MoveTo(kKeep, kKeep, -screenWidth, 0, true, kAutoSpeed);
        mPalm->MoveTo(kKeep, kKeep, -screenWidth, 0, false, kAutoSpeed);
        mPhase = kSlidingOut;
        break;
    case kSlidingOut:
        if (mPalm->IsMoving())
            break;
        // Tested before the palm is brought back, so after the last scoop it stays away.
        if (mScoopsLeft <= 0) {
            NextScriptStep();
            break;
        }
        // Undoes the slide out by the same width, which keeps mFoodX and mFoodY valid.
        mPalm->MoveTo(kKeep, kKeep, screenWidth, 0, false, kAutoSpeed);
        mPhase = kSettling;
        break;
    case kSettling:
        // After a drop neither the palm nor the hand has moved, so the next scoop is offered at
        // the next update.
        if (!mPalm->IsMoving() && IsHandAtRest())
            BeginNextScoop();
        break;
    default:
        break;
    }
}

// Names the pictures the constructor will ask for. The dropped one is handed to the animation by
// name only, so it has to be listed here too.
void Scoop::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (!step.empty()) {
        const ScriptElement& own = step.front();
        for (const wchar_t* name : {L"scoop", L"scooping", L"scooped", L"rolled", L"dropped", L"bowl"})
            RequireRecipeImage(own.Get(name));
    }
    RequireRecipeImage(kPalmImage);
    RequireRecipeImage(L"knead_rightarm");
    RequireRecipeImage(L"knead_righthand");
}

} // namespace larkmead
