/*
 * Runs a cutting step by turning script commands into knives to press or drag and lines to trace,
 * then letting the script go on once the player has acted. HandleCustomCommand sets up one action
 * and, for the two knife widgets, a wait state of its own. ChoppingKnife and SlicingKnife run
 * their own motion and call Step on the parent Cut when done, but only if it still waits in the
 * matching state. For a "cut" line, Cut itself records the pointer's trail and draws a knife there
 * in place of the cursor.
 */
#include "minigames/cutting/Cut.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "app/GameApp.h"
#include "cooking/Path.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace larkmead {

namespace {

const std::wstring kKnifeTop = L"knife_top";
const std::wstring kKnifeTopTilt = L"knife_top_tilt";
const std::wstring kKnifeSide = L"knife_side";

/// The stroke's deepest point, halfway through, in pixels.
constexpr double kStrokeDepth = 50;
/// The hint arrow under the slicing knife is this long and starts this far from its middle.
constexpr int kHintLength = 100;
constexpr int kHintInset = 8;
// A slice let go of before its end: the hint arrow bounces on ahead, this far and this long, four times.
constexpr double kNudgeDistance = 14;
constexpr double kNudgeTicks = 100;
/// The pointer sits this far below the top of the knife drawn at it.
constexpr int kPointerKnifeGrip = 15;

void SetCursor(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

// The step's own states are plain integers, so they are cast to the base's type to be stored and
// compared with its wait state.
AnimatorWaitState ScriptState(int state) {
    return static_cast<AnimatorWaitState>(state);
}

} // namespace

// The chopping knife.

ChoppingKnife::ChoppingKnife(int chopSound, bool tilted)
    : ActiveWidget(0, 0, GetRequiredImage(tilted ? kKnifeTopTilt : kKnifeTop), -1), mChopSound(chopSound) {
    // A second picture also selects the way of drawing: Draw then swaps pictures for the stroke
    // instead of moving the knife.
    if (tilted)
        mSecondImage = GetRequiredImage(kKnifeTop);
    // The turned knife covers its picture turned, so the picture's pixels cannot decide a hit.
    mHitByRectangle = true;
    SetVisible(false);
}

// A picture 40 wide and 120 high, shown at (200, 100), covers x 180 to 220 and y 100 to 220 when
// upright. Lying down, its sides are swapped and it covers x 200 to 320 and y 80 to 120.
void ChoppingKnife::ShowAt(int x, int y, bool upright) {
    mUpright = upright;
    const int w = mUpImage ? mUpImage->GetWidth() : 0;
    const int h = mUpImage ? mUpImage->GetHeight() : 0;
    if (upright)
        Resize(x - w / 2, y, w, h);
    else
        Resize(x, y - w / 2, h, w);
    if (mParent)
        mParent->BringToFront(this);
    mChopTimer = 0;
    SetVisible(true);
    SetDisabled(false);
}

void ChoppingKnife::OnMouseDown(int x, int y, int clickCode) {
    ActiveWidget::OnMouseDown(x, y, clickCode);
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mChopSound, 0);
    // Disabling the knife keeps a second press from restarting the stroke; ShowAt enables it again
    // for the next chop.
    mChopTimer = kStrokeTicks;
    SetDisabled(true);
}

void ChoppingKnife::UpdateFractionSelf(float fraction) {
    ActiveWidget::UpdateFractionSelf(fraction);
    // The stroke ends once: only then is the script told.
    if (mChopTimer > 0) {
        mChopTimer -= fraction;
        if (mChopTimer <= 0) {
            // The knife is put to rest and hidden before Step, so that if the script asks for
            // another chop at once, its ShowAt is not undone here.
            mChopTimer = 0;
            SetVisible(false);
            auto* cut = dynamic_cast<Cut*>(mParent);
            if (cut && cut->GetWaitState() == ScriptState(Cut::kChopping))
                cut->Step(true);
        }
    }
    MarkDirty();
}

void ChoppingKnife::Draw(Graphics* g) {
    if (!mUpImage)
        return;
    if (mSecondImage) {
        g->DrawImage(mChopTimer > 0 ? mSecondImage : mUpImage, 0, 0);
        return;
    }
    // The depth rises and falls evenly over the ten ticks: 0 with 10 left, 50 with 5 left, 20 with
    // 2 left. The fives are half of kStrokeTicks and must change with it.
    const double depth = mChopTimer > 0 ? (5 - std::abs(mChopTimer - 5)) * kStrokeDepth / 5 : 0;
    Transform transform;
    transform.Reset();
    if (mUpright) {
        transform.Translate(0, static_cast<float>(depth));
    } else {
        transform.RotateDegrees(90);
        transform.Translate(static_cast<float>(depth), 0);
    }
    g->DrawImageTransformed(mUpImage, transform, mWidth / 2.0f, mHeight / 2.0f);
}

// The slicing knife.

SlicingKnife::SlicingKnife(double speed, int arrowOffset)
    : DraggableWidget(0, 0, GetRequiredImage(kKnifeSide), -1), mSpeed(speed), mArrowOffset(arrowOffset) {
    mDragEnabled = true;
    mHitByRectangle = true;
    SetVisible(false);
}

SlicingKnife::~SlicingKnife() = default;

// Null when the knife has no parent or the parent is not a Cut, so callers test the result.
Cut* SlicingKnife::GetCut() const {
    return dynamic_cast<Cut*>(mParent);
}

// The state check keeps the knife from moving the script on when it is waiting for something else.
void SlicingKnife::Resume() {
    Cut* cut = GetCut();
    if (cut && cut->GetWaitState() == ScriptState(Cut::kSlicing))
        cut->Step(true);
}

void SlicingKnife::BeginSlice(int x, int restingY, int length, const std::wstring& pieceId) {
    mPieceId = pieceId;
    // Starts at the parent's lower edge, so the knife comes up into view from below; without a
    // parent it starts at its resting height.
    SetExactPosition(x, mParent ? mParent->mHeight : restingY);
    mRestingY = restingY;
    mLeftward = length < 0;
    mEndX = x + length;
    // The arrow starts a little behind the knife's middle and points along the drag. Leftward it
    // runs from 8 right of the middle to 92 left of it, and rightward the other way round. The
    // coordinates are the knife's own.
    const int a = mLeftward ? mWidth / 2 + kHintInset : mWidth / 2 - kHintInset;
    const int b = mHeight + mArrowOffset;
    LinePath::BuildArrowImage(a, b, mLeftward ? a - kHintLength : a + kHintLength, b, false, mHintArrow,
                              mHintTransform, L"directionalarrow");
    // One row high, so the drag runs level, and one wider than the distance, so the end itself is
    // included. From x 300 with length -120, the end is 180 and the range is 121 wide.
    mBounds = Rect(std::min(x, mEndX), restingY, std::abs(x - mEndX) + 1, 1);
    SetVisible(true);
    // The knife cannot be grabbed until it has risen; UpdateFractionSelf enables it on arrival.
    SetDisabled(true);
    mSliceState = kRising;
}

void SlicingKnife::UpdateFractionSelf(float fraction) {
    DraggableWidget::UpdateFractionSelf(fraction);
    if (mNudgeLeft > 0) {
        // Pressing the knife again, or leaving the waiting state, ends the bounce at once.
        mNudgeLeft = mSliceState == kWaitingForDrag && !mIsDown ? mNudgeLeft - fraction : 0;
        MarkDirty();
    }
    if (mSliceState == kRising) {
        double y = mExactY - fraction * mSpeed;
        // The last move is cut short at the resting height: from 202 at speed 4, one tick gives
        // 198, which becomes 200 if that is the target. A speed of zero or less jumps there
        // directly, as the knife would otherwise never arrive.
        if (y <= mRestingY || mSpeed <= 0) {
            y = mRestingY;
            SetDisabled(false);
            mSliceState = kWaitingForDrag;
        }
        SetExactPosition(mExactX, y);
        MarkDirty();
    } else if (mSliceState == kSlidingAway) {
        // At least one pixel per tick, so the knife still leaves, and the script goes on, when the
        // speed is zero.
        const double x = mExactX + (mLeftward ? -1 : 1) * fraction * std::max(mSpeed, 1.0);
        SetExactPosition(x, mExactY);
        MarkDirty();
        const int parentWidth = mParent ? mParent->mWidth : 0;
        // The script waits until the whole knife is past the side it slides towards.
        if (x + mWidth < 0 || x > parentWidth) {
            SetVisible(false);
            mSliceState = kIdle;
            Resume();
        }
    }
}

void SlicingKnife::OnMouseDrag(int x, int y) {
    if (mSliceState != kWaitingForDrag)
        return;
    // The base moves the knife first, then the range shrinks to what is left. With the end at 180,
    // a drag from 300 to 250 leaves 180 to 250.
    DraggableWidget::OnMouseDrag(x, y);
    // Once moved, the knife never goes back.
    mBounds = Rect(std::min(mX, mEndX), mRestingY, std::abs(mX - mEndX) + 1, 1);
    if (mX != mEndX)
        return;
    SetDisabled(true);
    // Without a piece id the knife slides off and the script resumes later, from
    // UpdateFractionSelf. With one, a copy takes its place and the script resumes at once.
    if (mPieceId.empty()) {
        mSliceState = kSlidingAway;
        return;
    }
    if (Cut* cut = GetCut())
        cut->AddKnifeCopy(mPieceId, !mLeftward);
    SetVisible(false);
    // Set before Resume, so that a new slice started by the script from there keeps its rising
    // state.
    mSliceState = kIdle;
    Resume();
}

void SlicingKnife::OnMouseUp(int x, int y) {
    DraggableWidget::OnMouseUp(x, y);
    // Let go short of the end: nothing else happens, so the arrow shows that the knife goes on.
    if (mSliceState == kWaitingForDrag)
        mNudgeLeft = kNudgeTicks;
}

double SlicingKnife::GetNudgeOffset() const {
    if (mNudgeLeft <= 0)
        return 0;
    // Each bounce takes 25 of the 100 ticks. With 100 left the offset is 0, with 87.5 left it
    // peaks at 14, and with 75 left it is back at 0; the absolute value keeps the arrow from
    // swinging backwards.
    const double bounce = std::abs(std::sin((kNudgeTicks - mNudgeLeft) * 4 * std::numbers::pi / kNudgeTicks));
    return (mLeftward ? -1 : 1) * kNudgeDistance * bounce;
}

void SlicingKnife::Draw(Graphics* g) {
    if (mUpImage) {
        Transform transform;
        transform.Reset();
        // The picture is used as it is for a leftward slice and mirrored for a rightward one.
        // AddKnifeCopy is told to mirror by the same rule, so the copy matches.
        if (!mLeftward)
            transform.Scale(-1, 1);
        g->DrawImageTransformedFloat(mUpImage, transform, mWidth / 2.0f, mHeight / 2.0f);
    }
    const Minigame* minigame = CurrentMinigame;
    // Having no current minigame counts as covered too, so the hint is drawn only during actual
    // play.
    const bool overlays = !minigame || minigame->mIntroRunning || minigame->IsFinished();
    if (mSliceState == kWaitingForDrag && !mIsDown && !overlays && mHintArrow) {
        // The arrow lies below the knife, outside its own area.
        g->ResetClip();
        g->DrawImageTransformed(mHintArrow.get(), mHintTransform, static_cast<float>(GetNudgeOffset()), 0);
    }
}

// The step.

Cut::Cut(RecipeRun* run) : ScriptedMinigame(run, true, true) {
    mCutSound = GetParamSound(L"cut-sound");
    const bool tilted = GetStepAttributes().Get(L"version") == L"angle";
    mChoppingKnife = new ChoppingKnife(GetParamSound(L"chop-sound"), tilted);
    AddWidget(mChoppingKnife);
    // The traced "cut" line uses the chopping knife's resting picture, so the "angle" version
    // shows the tilted knife at the pointer as well.
    mPointerKnifeImage = mChoppingKnife->mUpImage;
    mSlicingKnife = new SlicingKnife(GetParamFloat(L"slice-speed"), GetParamInt(L"slice-arrow-dy"));
    AddWidget(mSlicingKnife);
    for (const wchar_t* tag : {L"cut", L"trace", L"trace-circle", L"chop", L"slice"})
        mProgressTags.insert(tag);
}

Cut::~Cut() = default;

bool Cut::IsDraggingKnife() const {
    const Path* path = mCurrentPath;
    return mKnifeCut && GetWaitState() == kWaitForTrace && path && path->mPressed;
}

void Cut::UpdateSelf() {
    ScriptedMinigame::UpdateSelf();
    FollowPointer();
}

// Stores the pointer's path in mMouseTrail, used as a ring: mTrailHead is the newest point and
// mTrailTail the oldest. DrawOverlayLayer takes the knife's place and angle from it.
void Cut::FollowPointer() {
    const bool dragging = IsDraggingKnife();
    const bool started = dragging && !mFollowing;
    // Updated before the early return, so that letting go is noticed and the next drag counts as a
    // new start.
    mFollowing = dragging;
    const int length = static_cast<int>(mMouseTrail.size());
    if (!dragging || !mWidgetManager || length == 0)
        return;
    const Point corner = GetAbsolutePosition();
    // The manager's position is made relative to this widget, as the knife is drawn in its
    // coordinates.
    const Point pointer{mWidgetManager->mLastMouseX - corner.x, mWidgetManager->mLastMouseY - corner.y};
    if (started) {
        // A new drag begins with a single point, so the trail of the previous cut cannot turn the
        // knife.
        mMouseTrail[mTrailHead] = pointer;
        mTrailTail = mTrailHead;
        return;
    }
    // A pointer at rest adds no points, which leaves the trail, and so the knife's angle, as it
    // was.
    if (pointer == GetNewestMousePoint())
        return;
    mTrailHead = (mTrailHead + 1) % length;
    mMouseTrail[mTrailHead] = pointer;
    // A full ring drops its oldest point: with four places, head 3 and tail 0, the next point goes
    // to 0 and the tail moves to 1.
    if (mTrailHead == mTrailTail)
        mTrailTail = (mTrailTail + 1) % length;
    MarkDirty();
}

void Cut::Draw(Graphics* g) {
    ScriptedMinigame::Draw(g);
    // Asks for the overlay pass with priority 1, the one in which DrawOverlayLayer paints the
    // pointer's knife.
    DeferOverlay(1);
}

void Cut::DrawOverlayLayer(Graphics* g, int priority) {
    ScriptedMinigame::DrawOverlayLayer(g, priority);
    if (priority != 1 || !IsDraggingKnife() || !mPointerKnifeImage)
        return;
    Transform transform;
    transform.Reset();
    // Moves the picture's centre so that the pointer lies 15 pixels below its top: a picture 200
    // high is shifted down by 85. This comes before the turn, so the knife swings about the
    // pointer.
    transform.Translate(0, mPointerKnifeImage->GetHeight() / 2.0f - kPointerKnifeGrip);
    // Dragging straight down gives atan2 a quarter turn and so no rotation; other directions turn
    // the knife from there. Without movement there is no direction, and the knife stays upright.
    const Point delta = GetMouseTrailDelta();
    if (delta.x != 0 || delta.y != 0)
        transform.RotateRadians(static_cast<float>(std::numbers::pi / 2 - std::atan2(delta.y, delta.x)));
    const Point pointer = GetNewestMousePoint();
    g->DrawImageTransformed(mPointerKnifeImage, transform, static_cast<float>(pointer.x),
                            static_cast<float>(pointer.y));
}

void Cut::OnMouseDown(int x, int y, int clickCode) {
    ScriptedMinigame::OnMouseDown(x, y, clickCode);
    if (IsDraggingKnife())
        SetCursor(kCursorNone);
}

void Cut::OnMouseDrag(int x, int y) {
    ScriptedMinigame::OnMouseDrag(x, y);
    if (IsDraggingKnife())
        SetCursor(kCursorNone);
}

void Cut::OnMouseUp(int x, int y) {
    ScriptedMinigame::OnMouseUp(x, y);
    // Restored on each release, whether or not a knife was drawn, so the cursor cannot stay hidden
    // after a drag.
    SetCursor(kCursorPointer);
}

bool Cut::HandleCustomCommand(std::wstring& tag) {
    // The base sees each command first, and its answer is returned only for tags not dealt with
    // below.
    const bool handled = ScriptedMinigame::HandleCustomCommand(tag);
    if (tag == L"cut") {
        mKnifeCut = true;
        mTwoWayTrace = true;
        mLineSound = mCutSound;
        // The line can be null, so it is set up only when one was made. Its own cursor is turned
        // off because the knife is drawn at the pointer.
        if (LinePath* line = AddLineTrace()) {
            line->mShowCursor = false;
            line->mSound = mLineSound;
            line->mFlash = true;
        }
        return true;
    }
    if (tag == L"trace" || tag == L"trace-circle") {
        // These settings outlast a command, so a trace that follows a "cut" must undo them or it
        // would still show the knife.
        mKnifeCut = false;
        mTwoWayTrace = false;
        mLineSound = -1;
        if (tag == L"trace")
            AddLineTrace();
        else
            AddCircleTrace();
        return true;
    }
    if (tag == L"chop") {
        // Only "horizontal" lays the knife down; a missing or different direction leaves it
        // upright.
        mChoppingKnife->ShowAt(GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                               GetAttribute(L"dir") != L"horizontal");
        // The knife checks for this state at the end of its stroke; without it the script would
        // not be moved on.
        SetWaitState(ScriptState(kChopping));
        return true;
    }
    if (tag == L"slice") {
        mSlicingKnife->BeginSlice(GetIntAttribute(L"x"), GetIntAttribute(L"y"), GetIntAttribute(L"dx"),
                                  GetAttribute(L"id"));
        // The knife can pass behind a named object, but only one that is a direct child of this
        // step, since the two must share a parent to be ordered. Otherwise it goes to the front.
        DynamicWidget* under = GetObject(GetAttribute(L"under"));
        if (under && under->mParent == this)
            PutBehind(mSlicingKnife, under);
        else
            BringToFront(mSlicingKnife);
        SetWaitState(ScriptState(kSlicing));
        return true;
    }
    return handled;
}

void Cut::AddKnifeCopy(const std::wstring& id, bool mirrored) {
    auto* copy = new DynamicWidget(mSlicingKnife->mX, mSlicingKnife->mY, mSlicingKnife->mUpImage, 1);
    // The copy has to be added before it can be ordered, and it is placed behind the knife only if
    // this step became its parent.
    AddObject(id, copy);
    if (copy->mParent == this)
        PutBehind(copy, mSlicingKnife);
    if (mirrored)
        copy->Flip(false);
}

void Cut::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
}

} // namespace larkmead
