/*
 * Simulates filling a row of containers from a pot the player tips. Pour::UpdateSelf is the hub:
 * while the tray stands still, it passes the pot's pour level to the current PouredFood and gives
 * the pot the height at which its stream ends. The PouredFood runs its own states up to kDone,
 * which Pour then judges before it moves the tray to the next spot or sends it off. A new tray
 * replaces the old one in mTray while the old one is still sliding out; the last tray stays there,
 * and its removal ends the step.
 */
#include "minigames/ingredients/Pour.h"

#include "cooking/Path.h"
#include "cooking/PotPointerAngle.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Menu.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

// Two pictures for each of the two pour levels; PouringPot::Draw picks among them.
constexpr int kStreamColumns = 4;
constexpr int kSpillColumns = 3;
// Radians a tick. From the full tilt of pi/4, about 0.785, the pot needs 14 ticks to stand upright
// again.
constexpr double kUprightSpeed = 0.06;
/// Food waiting to rise into a spot rises by this part of itself a tick, and at least by the minimum.
constexpr double kRiseShare = 1.0 / 20;
// Takes over once less than 0.2 is waiting, since a twentieth of that is below 0.01. Without it
// the rest would shrink for ever and never quite arrive.
constexpr double kMinimumRise = 0.01;

Image* WithColumns(Image* image, int columns) {
    if (image)
        image->SetColumns(columns);
    return image;
}

/// A tuning value that has to be at least 1 tick for the spot to ever be done; a bad one is logged.
int AtLeastOneTick(int value, const wchar_t* name) {
    if (value >= 1)
        return value;
    os::LogWarning(std::string("the pouring step's \"") + text::ToUtf8(name) + "\" is " +
                   std::to_string(value) + "; 1 is used");
    return 1;
}

// Null when the parent is not a Minigame, as well as when there is none.
Minigame* MinigameOf(const Widget* widget) {
    return widget ? dynamic_cast<Minigame*>(widget->mParent) : nullptr;
}

} // namespace

// A spot on the tray.

PouredFood::PouredFood(int x, int y, const std::wstring& food, double minTarget, double maxTarget, int pause,
                       int overflowSpeed, int leftMargin, int rightMargin)
    : PassiveWidget(x, y, GetRequiredImage(L"side_" + food + L"pour")), mMinTarget(minTarget),
      mMaxTarget(maxTarget),
      mSpillImage(WithColumns(GetRequiredImage(L"side_" + food + L"pour_spill"), kSpillColumns)),
      mSpillLength(3 * overflowSpeed - 1), mPause(pause), mOverflowSpeed(overflowSpeed),
      mLeftMargin(leftMargin), mRightMargin(rightMargin) {
    mHasTransparencies = true;
}

PouredFood::~PouredFood() = default;

// Food that arrives while the spot is waiting, spilling or done is dropped.
void PouredFood::AddPoured(double amount) {
    if (mState == kFilling || mState == kAtMark)
        mIncoming += amount;
}

// With a height of 100 and a fill of 0.3 the surface lies 70 pixels below the widget's top.
int PouredFood::GetStreamBottomY() const {
    if (mState == kDone)
        return GetScreenRect().height;
    return static_cast<int>(GetAbsolutePosition().y + std::min<double>(mHeight, (1 - mFill) * mHeight));
}

// Food already poured keeps rising after the pot is upright, so a spot can pass the mark, or run
// over, with no stream left. Whatever is still incoming when the state becomes kDone never rises.
void PouredFood::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    if (mState == kDone)
        return;
    if ((mState == kFilling || mState == kAtMark) && mIncoming > 0) {
        // Capped at what is waiting, so mIncoming ends at exactly 0 and never goes below it.
        const double rise = std::min(std::max(mIncoming * kRiseShare, kMinimumRise), mIncoming);
        mIncoming -= rise;
        mFill = std::min(mFill + rise, 1.0);
        // From here the player has mPause ticks, counting this one, before the spot is done. Food
        // may still be added meanwhile.
        if (mState == kFilling && mFill >= mMinTarget) {
            mState = kAtMark;
            mTimer = mPause;
        }
        // Checked after the mark, so a rise that passes both limits in one tick ends in
        // kOverflowing. The new timer replaces the pause and leaves time for the whole spill.
        if (mFill >= mMaxTarget) {
            mState = kOverflowing;
            mTimer = mPause + mSpillLength;
            mSpillFrameCounter = 0;
        }
    }
    // With an overflow speed of 4 the spill length is 11. The counter climbs to 11 and stays
    // there, and dividing it by 4 gives pictures 0, 1 and 2, the last of which remains.
    if (mState == kOverflowing && mSpillFrameCounter < mSpillLength)
        ++mSpillFrameCounter;
    // Serves both the pause at the mark and the spill; 0 means that no countdown is running.
    if (mTimer > 0 && --mTimer == 0)
        mState = kDone;
    MarkDirty();
}

void PouredFood::Draw(Graphics* g) {
    if (mImage && mFill > 0) {
        // Uncovers the picture from the bottom up: at a height of 80 and a fill of 0.25, only the
        // rows from 60 down are drawn.
        const int top = static_cast<int>((1 - mFill) * mHeight);
        if (top < mHeight)
            g->DrawImagePart(mImage, 0, top, Rect(0, top, mImage->GetWidth(), mHeight - top));
    }
    if (mSpillImage && mSpillFrameCounter >= 0)
        g->DrawImageFrame(mSpillImage, 0, 0,
                          std::min(mSpillFrameCounter / mOverflowSpeed, kSpillColumns - 1));
    if (mState == kFilling || mState == kAtMark) {
        const int mark = static_cast<int>((1 - mMinTarget) * mHeight - 2);
        g->SetColor(Color(0, 255, 0));
        g->DrawLine(mLeftMargin, mark, mWidth - mRightMargin, mark);
    }
}

// The pot.

PouringPot::PouringPot(int x, int y, Image* image, const std::wstring& food)
    : ActiveWidget(x, y, image, -1),
      mStreamImage(WithColumns(GetRequiredImage(L"pour_" + food), kStreamColumns)) {
    LinePath::BuildArrowImage(3 * mWidth / 4, mHeight - 15, 3 * mWidth / 4, 15, false, mArrowImage,
                              mArrowTransform, L"directionalarrow");
}

PouringPot::~PouringPot() = default;

// Adds two comparisons. With the default limits of about 0.39 and 0.59, a tilt of 0.5 gives 1 and
// a tilt of 0.6 gives 2.
int PouringPot::GetPourLevel() const {
    return (mTilt >= mFirstLevelTilt) + (mTilt >= mSecondLevelTilt);
}

void PouringPot::ShowDragHint() {
    SetDisabled(false);
    mArrowOn = true;
    MarkDirty();
}

void PouringPot::OnMouseDown(int x, int y, int clickCode) {
    ActiveWidget::OnMouseDown(x, y, clickCode);
    // The tilt is measured from where the pot was grabbed, so it does not matter which part of it
    // the player presses.
    mPressAngle = PotPointerAngle(x, y);
    mArrowOn = false;
}

void PouringPot::OnMouseDrag(int x, int y) {
    ActiveWidget::OnMouseDrag(x, y);
    ShowHandCursor(true);
    // A press at 0.2 dragged to 0.7 tilts the pot by 0.5. Dragging the other way leaves it
    // upright.
    mTilt = std::clamp(PotPointerAngle(x, y) - mPressAngle, 0.0, mMaximumTilt);
}

void PouringPot::OnMouseUp(int x, int y) {
    ActiveWidget::OnMouseUp(x, y);
    ShowHandCursor(false);
}

void PouringPot::UpdateSelf() {
    ActiveWidget::UpdateSelf();
    mStreamTimer = (mStreamTimer + 1) % 20;
    // The pot rights itself only when let go; while it is held the tilt stays as the last drag set
    // it.
    if (!mIsDown && mTilt > 0)
        mTilt = std::max(mTilt - kUprightSpeed, 0.0);
    MarkDirty();
}

void PouringPot::Draw(Graphics* g) {
    // The stream ends at the surface of what it pours into.
    const Point corner = GetAbsolutePosition();
    // Drawing is relative to the pot, so the clip starts at the screen's top edge, -corner.y. With
    // the pot at y 100 and a stream bottom of 400, it ends at 300 in the pot's coordinates, which
    // is 400 on the screen.
    g->SetClip(-corner.x, -corner.y, GetScreenRect().width + corner.x, mStreamBottom);
    if (const int level = GetPourLevel(); level > 0 && mStreamImage) {
        // Level 1 alternates between pictures 0 and 1, level 2 between 2 and 3, changing every 10
        // ticks.
        const int frame = mStreamTimer / 10 + 2 * level - 2;
        g->DrawImageFrame(mStreamImage,
                          static_cast<int>(15 * std::cos(mTilt) - mStreamImage->GetFrameWidth() + 5),
                          static_cast<int>(-15 * std::sin(mTilt) - 7), frame);
    }
    if (mUpImage) {
        Transform turn;
        turn.RotateRadians(static_cast<float>(mTilt));
        turn.Translate(mWidth / 2.0f, mHeight / 2.0f);
        g->DrawImageTransformed(mUpImage, turn);
    }
    const Minigame* minigame = MinigameOf(this);
    // A pot outside a minigame counts as being played.
    const bool playing = !minigame || (!minigame->mIntroRunning && !minigame->IsFinished());
    if (mArrowOn && playing && mArrowImage)
        g->DrawImageTransformed(mArrowImage.get(), mArrowTransform);
}

// The minigame.

Pour::Pour(RecipeRun* run) : Minigame(run, true) {
    mFood = GetAttribute(L"food");
    mTraysLeft = GetIntAttribute(L"count");
    mSpotCount = GetIntAttribute(L"spots");
    mBowlImage = GetRequiredImage(GetAttribute(L"bowl-image"));
    mSpotX = GetIntAttribute(L"spot-x");
    mSpotDx = GetIntAttribute(L"spot-dx");
    mSpotY = GetIntAttribute(L"spot-y");
    mMinTarget = GetDoubleAttribute(L"min-target");
    mMaxTarget = GetDoubleAttribute(L"max-target");
    mLeftMargin = GetIntAttribute(L"left-margin");
    mRightMargin = GetIntAttribute(L"right-margin");
    mCenterOffset = GetIntAttribute(L"center-offset");
    const bool potBehind = GetBoolAttribute(L"pot-behind");
    Image* potImage = GetRequiredImage(GetAttribute(L"pot"));

    mBowlY = GetParamInt(L"bowl-y");
    mPotX = GetParamInt(L"pot-x");
    mPotY = GetParamInt(L"pot-y");
    mFillRate = GetParamFloat(L"fill-rate");
    // Without a pause the spot would wait at the mark for ever, and a spill would have no pictures.
    mPause = AtLeastOneTick(GetParamInt(L"pause"), L"pause");
    mOverflowSpeed = AtLeastOneTick(GetParamInt(L"overflow-speed"), L"overflow-speed");

    if (mTraysLeft < 1 || mSpotCount < 1) {
        // Nothing to pour into: the step ends as soon as it is played (see UpdateSelf).
        os::LogWarning(text::ToUtf8(L"the pouring step \"" + GetStepRecord().id + L"\" has " +
                                    std::to_wstring(mTraysLeft) + L" trays of " +
                                    std::to_wstring(mSpotCount) + L" spots; it ends at once"));
        mTraysLeft = 0;
        SetProgressBarHud(false, 1);
    } else {
        SetProgressBarHud(false, mSpotCount * mTraysLeft);
        // Runs before the pot exists, which is why MoveToSpot works from mPotX and not from mPot.
        // The pot is then added after this first tray.
        NewTray();
    }

    mPot = new PouringPot(mPotX, mPotY, potImage, mFood);
    if (potBehind)
        mPot->mZOrder = -1;
    AddWidget(mPot);
}

Pour::~Pour() = default;

void Pour::NewTray() {
    const int height = mBowlImage ? mBowlImage->GetHeight() : 0;
    // Starts just beyond the right edge, with the bottom of the picture at mBowlY.
    mTray = new DynamicWidget(GetScreenRect().width, mBowlY - height, mBowlImage, 1);
    mTray->mMouseVisible = false;
    AddWidget(mTray);
    // The old pointers belong to the tray that is leaving; mSpots refers to the current tray only.
    mSpots.clear();
    for (int i = 0; i < mSpotCount; ++i) {
        auto* spot = new PouredFood(mSpotX + i * mSpotDx, mSpotY, mFood, mMinTarget, mMaxTarget, mPause,
                                    mOverflowSpeed, mLeftMargin, mRightMargin);
        mSpots.push_back(spot);
        mTray->AddWidget(spot);
    }
    mCurrentSpot = 0;
    MoveToSpot();
}

void Pour::MoveToSpot() {
    PouredFood* spot = mSpots[mCurrentSpot];
    spot->mState = PouredFood::kFilling;
    // Brings the spot's middle to mPotX + mCenterOffset. With 300 and 20, and a spot 60 wide at 40
    // on the tray, the tray goes to 250, and 250 + 40 + 30 is 320. The spot is already kFilling on
    // the way, but gets no food until the tray stops.
    mTray->MoveTo(mPotX + mCenterOffset - spot->mWidth / 2 - spot->mX, kKeep, 0, 0, false, -1, 0, 0, 1.0,
                  1.0);
}

void Pour::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    // Earlier trays fail this test, because NewTray has already put another one into mTray.
    if (widget != mTray || !mTray)
        return;
    // Only the last tray is still the current one when it leaves.
    mTray = nullptr;
    // The spots are children of the tray, so their pointers must not be used after it has gone.
    mSpots.clear();
    if (!IsFinished()) {
        while (NextScriptStep()) {
        }
    }
}

void Pour::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    if (!mTray) {
        // A step without trays.
        if (IsPlaying() && mTraysLeft == 0 && mSpots.empty()) {
            while (NextScriptStep()) {
            }
        }
        return;
    }
    // The index equals the size while the last tray slides out, which keeps mSpots from being read
    // past its end.
    if (mCurrentSpot >= static_cast<int>(mSpots.size()) || mTray->IsMoving())
        return;
    // The pot was disabled when the previous spot was done. ShowDragHint enables it, so this
    // happens once per stop.
    if (mPot->mDisabled)
        mPot->ShowDragHint();
    PouredFood* spot = mSpots[mCurrentSpot];
    // At level 2 and a fill rate of 0.01, 0.02 is added to the incoming food each tick; an upright
    // pot adds 0.
    spot->AddPoured(mPot->GetPourLevel() * mFillRate);
    mPot->mStreamBottom = spot->GetStreamBottomY();
    if (spot->mState != PouredFood::kDone)
        return;

    // Keeps the player from pouring while the tray moves on.
    mPot->SetDisabled(true);
    if (spot->mFill > mMaxTarget) {
        AddMistake();
        ShowUpsetChef();
    } else {
        AddSuccess();
        ShowHappyChef();
    }
    if (++mCurrentSpot < static_cast<int>(mSpots.size())) {
        MoveToSpot();
        return;
    }
    // Must come before NewTray, which overwrites mTray.
    mTray->MoveTo(-mTray->mWidth, kKeep, 0, 0, true, -1);
    if (--mTraysLeft == 0)
        return; // the tray's removal ends the step
    NewTray();
    // The new tray was added after the pot, so their order has to be put right again.
    PutInFront(mPot, mTray);
}

// Builds the same names as the constructors, so a change to an image name there has to be made
// here too. The step's first element holds the attributes.
void Pour::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    const ScriptElement& own = step.front();
    const std::wstring food = own.Get(L"food");
    for (const std::wstring& name :
         {L"pour_" + food, L"side_" + food + L"pour", L"side_" + food + L"pour_spill", own.Get(L"bowl-image"),
          own.Get(L"pot")}) {
        if (!name.empty())
            RequireImage(name);
    }
}

} // namespace larkmead
