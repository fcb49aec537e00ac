/*
 * Runs the egg-cracking step as a chain that ends in a widget removal: the step makes one egg,
 * mouse drags reach it through DragTo, and a stop against the bowl's rim can become a Knock.
 * Knocks raise mTimerLimit, and UpdateSelf lets mTimer run up to that limit, which drives the
 * crack's frames, the lock on moving and the fall of the contents. When the contents widget is
 * gone the egg removes itself, and the step's RemoveWidget scores it and brings the next one.
 */
#include "minigames/ingredients/CrackEgg.h"

#include "app/GameApp.h"
#include "cooking/CookMenu.h"
#include "platform/os/Log.h"
#include "platform/os/Numeric.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

/// A knock counts when the egg stops this close to the rim's corner.
constexpr double kKnockRadius = 100;

Image* EggImage() {
    Image* image = GetRequiredImage(L"eggcrack");
    if (image)
        image->SetColumns(CrackableEgg::kFrames);
    return image;
}

} // namespace

// The egg.

CrackableEgg::CrackableEgg(int x, int y, int playAreaTop, int areaBottom, int screenWidth, int bowlRight,
                           int bowlTop, int bowlLeft, int tapSpeed, int crackSpeed, int explodeSpeed,
                           int hitSound, int crackSound)
    : PassiveWidget(x, y, EggImage(), true), mBowlLeft(bowlLeft), mBowlRight(bowlRight), mBowlTop(bowlTop),
      mAreaBottom(areaBottom), mTapSpeed(tapSpeed), mCrackSpeed(crackSpeed), mExplodeSpeed(explodeSpeed),
      mHitSound(hitSound), mCrackSound(crackSound) {
    mMinY = playAreaTop - 15;
    mMaxY = areaBottom - mHeight + 15;
    mMaxX = screenWidth - GetFrameWidth() + 15;
    // The rim is compared with the egg's top left corner, so the egg's height is taken off. With
    // the bowl's top at 400 and an egg 100 high, mRimY is 330, which lets the egg's bottom edge
    // sink 30 pixels below the bowl's top.
    mRimX = bowlRight - 20;
    mRimY = bowlTop - mHeight + 30;
}

int CrackableEgg::GetFrameWidth() const {
    return mImage ? mImage->GetFrameWidth() : mWidth;
}

void CrackableEgg::DragTo(int x, int y, int speed) {
    if (mTimer >= kOpenTime)
        return;
    ShowHandCursor(true);
    const int nx = std::clamp(x - GetFrameWidth() / 2, 0, std::max(mMaxX, 0));
    const int ny = std::clamp(y - mHeight / 2, mMinY, std::max(mMaxY, mMinY));
    if (nx < mRimX && ny > mRimY) {
        // The egg stops where its way enters the rim's region.
        const int x0 = mX;
        const int y0 = mY;
        const double dx = nx - x0;
        const double dy = ny - y0;
        // The shares of the way at which the egg passes the rim's x and y. It is inside the region
        // once both are passed, hence the larger one. With the rim at (300, 200), a move from
        // (340, 180) to (280, 220) gives u = 0.67 and v = 0.5, so the egg stops at (300, 206).
        const double u = dx < 0 ? (mRimX - x0) / dx : 0;
        const double v = dy > 0 ? (mRimY - y0) / dy : 0;
        const double t = std::max({0.0, u, v});
        // Whichever edge it meets, it stands exactly on it, whatever the rounding of t.
        const int stopX = t > 0 && t == u ? mRimX : TruncateToInt(x0 + t * dx);
        const int stopY = t > 0 && t == v ? mRimY : TruncateToInt(y0 + t * dy);
        MarkDirtyFull();
        PlaceAt(stopX, stopY);
        MarkDirty();
        // An egg already resting against the rim has t = 0, so pushing on without drawing back
        // counts no further knock. Meeting the rim's side counts at any depth, while landing on
        // its top counts only near the corner.
        const bool nearRim = std::hypot(stopX - mRimX, stopY - mRimY) <= kKnockRadius;
        if (t > 0 && (nearRim || (dx < 0 && stopX == mRimX)))
            Knock(speed);
        return;
    }
    MarkDirtyFull();
    PlaceAt(nx, ny);
    MarkDirty();
}

// mKnocks adds up speeds, not hits. With a tap speed of 10 and a crack speed of 40, two knocks at
// 15 make 30, which opens the crack by one frame; a third at 10 makes 40 and lets it run to the
// end.
void CrackableEgg::Knock(int speed) {
    if (mTimerLimit >= kOpenTime)
        return;
    if (speed >= mTapSpeed) {
        if (gGameApp)
            gGameApp->PlaySampleAtPan(mHitSound, 0);
        mKnocks += speed;
        if (mKnocks >= mCrackSpeed - mTapSpeed)
            mTimerLimit = std::max(mTimerLimit, kTicksPerFrame);
    }
    if (mKnocks >= mCrackSpeed)
        mTimerLimit = kEndTime;
    if (speed >= mExplodeSpeed) {
        // A burst opens the shell at once, and like any full crack lets the contents fall, whatever the
        // knocks so far.
        mTimer = std::max(mTimer, kOpenTime);
        mTimerLimit = kEndTime;
        MarkDirty();
    }
}

void CrackableEgg::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    if (mTimer >= mTimerLimit)
        return;
    ++mTimer;
    MarkDirty();
    if (mTimer >= kOpenTime)
        SetDisabled(true);
    // One tick past kOpenTime, because a burst sets mTimer to kOpenTime itself and the next update
    // arrives at 151. A slow crack passes the same tick, so either way the sound plays once.
    if (mTimer == kOpenTime + 1 && gGameApp)
        gGameApp->PlaySampleAtPan(mCrackSound, 0);
    if (mTimer == kEndTime)
        DropContents();
}

void CrackableEgg::DropContents() {
    auto* contents = new DynamicWidget(mX, mY, GetRequiredImage(L"falling_egg"), 1);
    int targetY = mAreaBottom;
    // The egg's left edge must lie half a frame short of the rim: with mRimX at 300 and a frame 80
    // wide, below 260. The result is fixed before the fall and decides the score later.
    if (mBowlLeft < mX && mX < mRimX - GetFrameWidth() / 2) {
        targetY = mBowlTop;
        mInBowl = true;
    }
    // It sinks out of sight behind the bowl's rim or the floor's edge.
    contents->SetClipRect(kKeep, kKeep, kKeep, targetY, false);
    contents->MoveTo(mX, targetY, 0, 0, true, -1);
    contents->mRemovalListener = this;
    contents->mMouseVisible = false;
    mContents = contents;
    mContentsId = contents->mId;
    if (CurrentMinigame) {
        CurrentMinigame->AddWidget(contents);
        CurrentMinigame->BringToFront(this);
    } else if (mParent) {
        mParent->AddWidget(contents);
    }
}

void CrackableEgg::Draw(Graphics* g) {
    const int frame = mTimer / kTicksPerFrame;
    // Until DropContents makes the real widget, the contents are drawn inside the open shell; the
    // widget then starts from the same position, so the change does not show.
    if (frame == kFrames - 1 && !mContents)
        g->DrawImage(GetRequiredImage(L"falling_egg"), 0, 0);
    g->DrawImageFrame(mImage, 0, 0, frame);
}

void CrackableEgg::OnWidgetRemoved(int widgetId) {
    if (widgetId == mContentsId && !mPendingRemoval)
        RemoveFromParent();
}

// The step.

CrackEgg::CrackEgg(RecipeRun* run) : Minigame(run, true) {
    mEggsLeft = GetIntAttribute(L"eggs");
    mEggX = GetParamInt(L"egg-x");
    mEggY = GetParamInt(L"egg-y");
    mTapSpeed = GetParamInt(L"tap-speed");
    mCrackSpeed = GetParamInt(L"crack-speed");
    mExplodeSpeed = GetParamInt(L"explode-speed");
    mHitSound = GetParamSound(L"hit-sound");
    mCrackSound = GetParamSound(L"crack-sound");
    SetProgressBarHud(true, std::max(mEggsLeft, 0));
    mHalfThreshold = 0.49;
    mBowl =
        new PassiveWidget(GetParamInt(L"bowl-x"), GetParamInt(L"bowl-y"), GetRequiredImage(L"bowl_eggcrack"));
    AddWidget(mBowl);
    if (mEggsLeft < 1)
        os::LogWarning(text::ToUtf8(L"the egg-cracking step \"" + GetStepRecord().id +
                                    L"\" has no eggs; it ends once it starts"));
    else
        NextEgg();
    // The pointer's speed is the step from its previous position.
    ResizeMouseTrail(2);
}

CrackEgg::~CrackEgg() = default;

void CrackEgg::OnPlayStarted() {
    // A step without eggs ends as soon as it is played.
    if (!mEgg && !IsFinished())
        NextEgg();
}

void CrackEgg::NextEgg() {
    // With three eggs, the first three calls take the count from 3 to 0 and make an egg each; the
    // fourth ends the step.
    if (mEggsLeft-- < 1) {
        // Whatever elements follow the step's own, the step is over.
        while (NextScriptStep()) {
        }
        return;
    }
    const int areaBottom = mHeight - HeightOf(mBottomHudImage);
    mEgg =
        new CrackableEgg(mEggX, mEggY, PlayAreaTop, areaBottom, mWidth, mBowl->mX + mBowl->mWidth, mBowl->mY,
                         mBowl->mX, mTapSpeed, mCrackSpeed, mExplodeSpeed, mHitSound, mCrackSound);
    AddWidget(mEgg);
}

void CrackEgg::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    if (widget != mEgg || !mEgg)
        return;
    const bool inBowl = mEgg->mInBowl;
    mEgg = nullptr;
    // Without this, a button still held down would drag the next egg as soon as it appears.
    mHolding = false;
    if (mIntroRunning || IsFinished())
        return;
    if (inBowl) {
        AddSuccess();
        ShowHappyChef();
    } else {
        AddMistake();
        ShowUpsetChef();
    }
    NextEgg();
}

void CrackEgg::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0)
        return;
    mHolding = mEgg && mEgg->Contains(x, y);
    if (mHolding)
        mEgg->DragTo(x, y, 0);
}

void CrackEgg::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!mHolding || !mEgg)
        return;
    const Point delta = GetMouseTrailDelta();
    mEgg->DragTo(x, y, TruncateToInt(std::hypot(delta.x, delta.y)));
}

void CrackEgg::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& /*step*/) {
    RequireImage(L"eggcrack");
    RequireImage(L"falling_egg");
}

} // namespace larkmead
