/*
 * Passes an egg yolk back and forth between two shell halves, judging each pass by how far apart
 * the halves are when one tips over. SeparateYolk turns a release into StartPourTo; from there the
 * EggShell runs alone through tipping, pouring, tipping back and sliding home. It leaves its
 * verdict in mLost or mClean, which SeparateYolk::UpdateSelf reads and clears once the half is
 * disabled and resting again. Then the other half is enabled and mCurrent changes over, unless the
 * step has ended.
 */
#include "minigames/ingredients/SeparateYolk.h"

#include "cooking/Path.h"
#include "cooking/SqueezeBag.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace larkmead {

namespace {

/// Degrees a tipping half turns in an update, over and back.
constexpr double kTipSpeed = 2.5;
/// The centres' distance at which the pass is clean, and from which the yolk is lost.
constexpr int kCleanFrom = 260;
constexpr int kLostFrom = 305;
/// How far the yolk flies, and how far above the half it starts.
constexpr int kYolkFlight = 190;
constexpr int kYolkRise = 40;
constexpr double kFallAcceleration = 0.2;
constexpr int kWhiteTicks = 25;
constexpr int kWhiteFrames = 5;
constexpr int kDripRate = 14;
// The white's frames count from 0, so this is the last of the five and has to change along with
// kWhiteFrames.
constexpr int kLastDrip = 4;
constexpr int kDripTrailTicks = 10;
/// The drag hint's length.
constexpr int kArrowLength = 200;

} // namespace

// A half of the shell.

EggShell::EggShell(int x, int bottomY, Image* image, int dragOffset)
    : DraggableWidget(x, bottomY - HeightOf(image), image, -1), mDirection(dragOffset < 1 ? 1 : -1),
      mHomeX(x) {
    mDragEnabled = true;
    // The bounds are one row high, which keeps the drag level. The extra 1 makes the far end
    // reachable: from x 100 with an offset of 150 the half can stand at 100 to 250, and from 500
    // with -150 at 350 to 500.
    mBounds = Rect(std::min(x, x + dragOffset), mY, std::abs(dragOffset) + 1, 1);
    LinePath::BuildArrowImage(mWidth / 2, mHeight / 2, mWidth / 2 - kArrowLength * mDirection, mHeight / 2,
                              false, mArrow, mArrowTransform, L"directionalarrow");
}

EggShell::~EggShell() = default;

void EggShell::StartPourTo(int targetX) {
    // One pour at a time: a half that is still tipping or sliding home ignores the call.
    if (mState != kResting)
        return;
    SetDisabled(true);
    // The slide home works from the exact position, so it is set to where the half was let go.
    SetExactPosition(mX, mY);
    mTargetX = targetX;
    mState = kTipping;
    MarkDirty();
}

// Runs once per pass, when the tipping reaches mMaxAngle. It picks the verdict, sends the yolk and
// the white off as widgets of the parent, and leaves the rest of the white's course to UpdateSelf.
void EggShell::Pour() {
    mAngle = mMaxAngle;
    const int centre = mX + mWidth / 2;
    // Measured between the two halves' centres. With the limits of 260 and 305, a distance of 259
    // is too close, 260 to 304 is clean and 305 or more loses the yolk.
    const int distance = std::abs(mTargetX - centre);
    int yolkX = 0;
    int whiteX = 0;
    double speed = 5.0;
    if (distance < kCleanFrom) {
        mState = kTooClose;
        // No flag is set for a pass from too close, so the minigame counts no swap for it, though
        // the yolk still changes sides.
        yolkX = mTargetX + 185 * mDirection;
        whiteX = mTargetX + 100 * mDirection;
    } else if (distance < kLostFrom) {
        mState = kClean;
        mClean = true;
        // The start lies exactly one kYolkFlight before the target, so the flight is aimed at the
        // other half's centre.
        yolkX = mTargetX + 190 * mDirection;
        whiteX = mTargetX + 150 * mDirection;
    } else {
        mState = kLost;
        mLost = true;
        // Starts from the pouring half instead. At a distance of 305 the flight is aimed 75 + 190
        // = 265 along, 40 short of the other half's centre.
        yolkX = centre - 75 * mDirection;
        whiteX = centre - 120 * mDirection;
        speed = 2.3;
    }
    mTimer = kWhiteTicks;
    WidgetContainer* parent = mParent;
    // The state and the timer are already set, so even without a parent the half goes on and tips
    // back; mWhite is checked wherever it is used.
    if (!parent)
        return;

    // The yolk's picture lies a quarter turn round at first, so its height lies across.
    Image* yolkImage = GetRequiredImage(L"eggyolk");
    auto* yolk =
        new DynamicWidget(yolkX - HeightOf(yolkImage) / 2, mY - WidthOf(yolkImage) - kYolkRise, yolkImage);
    yolk->mMouseVisible = false;
    parent->AddWidget(yolk);
    parent->PutBehind(yolk, this);
    yolk->RotateBy(-90 * mDirection, 0);
    yolk->RotateBy(90 * mDirection, 2);
    yolk->MoveTo(yolk->mX - kYolkFlight * mDirection, yolk->mY, 0, 0, true, speed, 0, kFallAcceleration);
    mYolk = yolk;

    auto* white = new DynamicWidget(0, 0, GetRequiredImage(L"eggwhites"), 1, kWhiteFrames);
    // Placed after creation because the centring needs the width of the widget, whose picture
    // holds several frames.
    white->Move(whiteX - white->mWidth / 2, yolk->mY + kYolkRise);
    white->mMouseVisible = false;
    parent->AddWidget(white);
    // Gives the order, from back to front: white, yolk, shell.
    parent->PutBehind(white, yolk);
    if (mDirection > 0)
        white->Flip(false);
    white->RotateBy(-40 * mDirection, 0);
    white->RotateBy(40 * mDirection, 2.5);
    // The target is a whole parent's width away so that the white keeps drifting until UpdateSelf
    // stops or redirects it.
    white->MoveTo(white->mX - parent->mWidth * mDirection, white->mY, 0, 0, false, 0.3 * speed);
    mWhite = white;
}

void EggShell::DropWhite(int toY, double speed) {
    if (DynamicWidget* white = mWhite.Get())
        white->MoveTo(white->mX, toY, 0, 0, true, speed, 0, kFallAcceleration);
}

void EggShell::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    // Relies on the three outcomes standing next to each other in State. The other states are
    // moved on by UpdateFractionSelf.
    if (mState < kTooClose || mState > kLost)
        return;
    const int bottom = mParent ? mParent->mHeight : GetScreenRect().height;
    DynamicWidget* white = mWhite.Get();
    // For kWhiteTicks updates the white just drifts. After that a clean pass starts dripping and
    // stays in kClean with the timer at 0, so later updates skip this block and reach the drip
    // test below. The other two outcomes drop the white and tip back at once.
    if (mTimer > 0) {
        if (--mTimer > 0)
            return;
        if (mState == kClean) {
            // The white drips from the rim until its last drop comes loose.
            if (white) {
                white->SetFrame(2);
                white->CycleFrames(kDripRate, 0, FrameCycle::kForward, 0, -1, 0);
                white->StopMotion();
            }
            return;
        }
        if (mState == kLost && white)
            white->SetFrame(1);
        // A lost pass lets the white fall to the bottom of the parent; one from too close lets it
        // fall to just above the half's top edge.
        DropWhite(mState == kLost ? bottom : mY - 35, 3.0);
        mState = kTippingBack;
        return;
    }
    // Waits for the last drip frame. If the white no longer exists there is nothing to wait for
    // and the half tips back.
    if (mState != kClean || (white && white->GetFrame() < kLastDrip))
        return;
    if (white) {
        white->CycleFrames(0, 0);
        DropWhite(bottom, 1.5);
        // What is left hanging from the rim, for a moment.
        auto* trail = new FadeWidget(white->mX, white->mY, white->mImage, kDripTrailTicks, 0);
        trail->SetFrame(3);
        if (mDirection > 0)
            trail->Flip(false);
        trail->mMouseVisible = false;
        if (mParent) {
            // The parent takes the trail over; without one it has to be deleted here.
            mParent->AddWidget(trail);
            mParent->PutBehind(trail, this);
        } else {
            delete trail;
        }
    }
    mState = kTippingBack;
}

void EggShell::UpdateFractionSelf(float fraction) {
    DraggableWidget::UpdateFractionSelf(fraction);
    switch (mState) {
    case kTipping:
        // Scaled by the fraction, so the tilt takes the same time at any frame rate: 90 degrees at
        // 2.5 make 36 updates.
        mAngle += kTipSpeed * fraction;
        MarkDirty();
        if (mAngle >= mMaxAngle)
            Pour();
        break;
    case kTippingBack:
        mAngle -= kTipSpeed * fraction;
        MarkDirty();
        if (mAngle < 0) {
            mAngle = 0;
            mState = kSlidingHome;
        }
        break;
    case kSlidingHome: {
        const double way = mHomeX - mExactX;
        const double distance = std::abs(way);
        // A fifteenth of the way left, but at least 2 per update and no more than what remains.
        // From 150 away the first full update moves 10; below 30 the steady 2 takes over, and the
        // outer min prevents overshooting.
        const double step = std::min(distance, std::max(distance / 15, 2.0) * fraction);
        SetExactPosition(mExactX + (way < 0 ? -step : step), mExactY);
        MarkDirty();
        if (mX == mHomeX)
            mState = kResting;
        break;
    }
    default:
        break;
    }
}

void EggShell::Draw(Graphics* g) {
    if (mState != kResting) {
        // Turned about its inner top corner, toward the other half.
        Transform turn;
        // Shifts the picture so that its inner top corner is the turning point. For a width of 100
        // the right half then turns about x 0 and the left half about x 100.
        turn.Translate(mDirection * mWidth / 2.0f, mHeight / 2.0f);
        turn.RotateDegrees(static_cast<float>(mDirection * mAngle));
        if (mUpImage)
            g->DrawImageTransformed(mUpImage, turn, mWidth / 2.0f - mDirection * mWidth / 2.0f, 0);
        return;
    }
    ActiveWidget::Draw(g);
    const auto* minigame = dynamic_cast<const Minigame*>(mParent);
    if (mArrow && !mDisabled && !mIsDown && minigame && !minigame->mIntroRunning && !minigame->IsFinished())
        g->DrawImageTransformed(mArrow.get(), mArrowTransform);
}

// The minigame.

SeparateYolk::SeparateYolk(RecipeRun* run) : Minigame(run, true) {
    mSwapsLeft = GetParamInt(L"swaps");
    SetProgressBarHud(true, mSwapsLeft);
    const int dx = GetParamInt(L"dx");
    const int y = GetParamInt(L"y");
    mShells.push_back(new EggShell(GetParamInt(L"left-x"), y, GetRequiredImage(L"eggshell_bottom"), dx));
    // The mirrored offset lets the right half be dragged left and gives it the opposite
    // mDirection.
    mShells.push_back(new EggShell(GetParamInt(L"right-x"), y, GetRequiredImage(L"eggshell_top"), -dx));
    for (EggShell* shell : mShells)
        AddWidget(shell);
    // The left half holds the yolk first, matching mCurrent = 0.
    mShells[1]->SetDisabled(true);
}

SeparateYolk::~SeparateYolk() = default;

void SeparateYolk::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& /*step*/) {
    for (const wchar_t* name : {L"eggshell_bottom", L"eggshell_top", L"eggyolk", L"eggwhites"})
        RequireImage(name);
}

void SeparateYolk::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // A half let go before play starts or after it has ended stays where it is.
    if (!IsPlaying())
        return;
    EggShell* shell = mShells[mCurrent];
    if (id != shell->mId || shell->mDisabled || shell->mState != EggShell::kResting)
        return;
    const EggShell* other = mShells[1 - mCurrent];
    // The target is taken at the moment of release.
    shell->StartPourTo(other->mX + other->mWidth / 2);
}

void SeparateYolk::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    // A pass is judged once the half that poured is home again.
    EggShell* shell = mShells[mCurrent];
    // An enabled resting half is still waiting for the player. StartPourTo disables it, so
    // disabled and resting together mean that its pass is complete.
    if (!shell->mDisabled || shell->mState != EggShell::kResting)
        return;
    const auto finish = [this] {
        // Whatever elements the step has after its own, it is over.
        while (NextScriptStep()) {
        }
    };
    if (shell->mLost) {
        shell->mLost = false;
        SetMistakes(1.0);
        ShowUpsetChef();
        finish();
        return;
    }
    if (shell->mClean) {
        shell->mClean = false;
        AddSuccess();
        ShowHappyChef();
        // Also without any swaps asked for, a clean pass is enough.
        if (--mSwapsLeft <= 0) {
            finish();
            return;
        }
    } else {
        ShowUpsetChef();
    }
    // The half that just poured receives next. In front of the other it also covers the next yolk,
    // which Pour puts behind the pouring half.
    BringToFront(shell);
    mCurrent = 1 - mCurrent;
    mShells[mCurrent]->SetDisabled(false);
}

} // namespace larkmead
