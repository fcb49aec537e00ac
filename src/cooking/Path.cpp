/*
 * Lets the player trace a line, a circle or a zigzag with the left button held, and reports the
 * finished shape. Path handles the press, the cursor and the hint countdown; each shape's
 * OnMouseDrag calls the base version first, then decides whether the trace begins, strays or ends.
 * The points are in the widget's own coordinates, so the widget must be placed before they are
 * worked out. Reaching the end leads to Complete, which tells the listener and takes the widget
 * away; a line may first play a slicing flash.
 */
#include "cooking/Path.h"

#include "anim/AnimationWidget.h"
#include "app/Cursor.h"
#include "app/GameApp.h"
#include "cooking/CookMenu.h"
#include "cooking/Minigame.h"
#include "cooking/PathListener.h"
#include "data/ResourceTables.h"
#include "data/ScriptRecord.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

/// Cosine and sine of a number of quarter turns, exactly.
Point QuarterTurn(int turns) {
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -1 gives 3, and 5 gives 1.
    switch (((turns % 4) + 4) % 4) {
    case 1:
        return {0, 1};
    case 2:
        return {-1, 0};
    case 3:
        return {0, -1};
    default:
        return {1, 0};
    }
}

/// A hint that runs this script, or null when the script is missing or empty (it would never end).
AnimationWidget* MakeHint(const std::wstring& script) {
    const ScriptRecord* record = AnimationScriptMap.FindEntry(script);
    if (!record || record->elements.empty())
        return nullptr;
    return new AnimationWidget(script, 0, 0);
}

} // namespace

// Path

Path::Path(PathListener* listener, bool twoWay)
    : PassiveWidget(0, PlayAreaTop, nullptr, true), mListener(listener), mTwoWay(twoWay) {
    const int width = gApp ? gApp->mWidth : 800;
    const int height = gApp ? gApp->mHeight : 600;
    Resize(0, PlayAreaTop, width, height - PlayAreaTop);
    mZOrder = 1000;
}

Path::~Path() = default;

bool Path::IsWithin(int x, int y, int pointX, int pointY, int r) {
    const int64_t dx = x - pointX;
    const int64_t dy = y - pointY;
    return dx * dx + dy * dy <= int64_t(r) * r;
}

bool Path::IsNearLine(int x, int y, int ax, int ay, int bx, int by, int tolerance) {
    const int64_t lengthSquared = int64_t(ay - by) * (ay - by) + int64_t(ax - bx) * (ax - bx);
    if (lengthSquared == 0)
        return IsWithin(x, y, ax, ay, tolerance);
    // The cross product divided by the length of AB is the distance to the line; both sides are
    // compared squared. With A (0, 0), B (100, 0) and tolerance 60, the point (50, 60) gives
    // -6000; squared and divided by 10000 that is 3600, which passes, while (50, 61) gives 3721
    // and fails. A point beyond A or B passes too if it lies near the line's extension.
    const int64_t cross = int64_t(by - ay) * (x - bx) - int64_t(y - by) * (bx - ax);
    return cross * cross / lengthSquared <= int64_t(tolerance) * tolerance;
}

bool Path::IsMinigamePlaying() {
    return !CurrentMinigame || CurrentMinigame->IsPlaying();
}

void Path::Complete() {
    if (mCompleted)
        return;
    // Set before the listener is told, so that a call coming back from the listener cannot report
    // the path twice.
    mCompleted = true;
    if (mListener)
        mListener->OnPathCompleted(mId);
    RemoveFromParent();
}

void Path::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    if (CurrentMinigame && CurrentMinigame->IsFinished()) {
        if (!mPendingRemoval)
            RemoveFromParent();
        return;
    }
    if (!mShowHint || mDisabled || !IsMinigamePlaying() || mHint)
        return;
    // Zero means that a trace has suspended the countdown, so it must not be decremented. From
    // 100, the hundredth update that gets here brings it to 0 and goes on to show the hint.
    if (mHintCountdown <= 0 || --mHintCountdown > 0)
        return;
    // Restarted at once, because a countdown left at 0 would read as a trace under way. It stands
    // still while mHint is set, so the next hint comes 100 updates after this one has gone.
    mHintCountdown = kHintDelay;
    int dx = 0;
    int dy = 0;
    if (Image* cursor = LookupImage(L"cursor")) {
        // The frame size depends on the column count, so the count is set first. Half a frame is
        // taken off to centre the cursor picture on the traced points: a frame 32 wide gives dx =
        // -16.
        cursor->SetColumns(3);
        dx = -cursor->GetFrameWidth() / 2;
        dy = -cursor->GetFrameHeight() / 2;
    }
    if (AnimationWidget* hint = CreateHintAnimation(dx, dy)) {
        mHint = hint;
        AddWidget(hint);
    }
}

void Path::RemoveWidget(Widget* widget) {
    if (widget == mHint.Get())
        mHint = nullptr;
    PassiveWidget::RemoveWidget(widget);
}

void Path::UpdateCursor() {
    if (!gApp)
        return;
    if (!mDisabled) {
        if (mTracking && mPressed) {
            gApp->SetCursor(mShowCursor ? kCursorDragging : kCursorNone);
            return;
        }
        if (mIsOver && !mPressed &&
            (IsWithin(mMouseX, mMouseY, mStartX, mStartY, mRadius) ||
             (mTwoWay && IsWithin(mMouseX, mMouseY, mEndX, mEndY, mRadius)))) {
            gApp->SetCursor(kCursorHand);
            return;
        }
    }
    gApp->SetCursor(mDisabled || !mPressed || mShowCursor ? kCursorPointer : kCursorNone);
}

void Path::OnMouseEnter() {
    PassiveWidget::OnMouseEnter();
    UpdateCursor();
}

void Path::OnMouseLeave() {
    PassiveWidget::OnMouseLeave();
    // A trace under way may leave the part of the path that takes presses; it keeps its cursor.
    if (mTracking && mPressed)
        UpdateCursor();
    else if (gApp)
        gApp->SetCursor(kCursorPointer);
}

void Path::OnMouseMove(int x, int y) {
    PassiveWidget::OnMouseMove(x, y);
    mMouseX = x;
    mMouseY = y;
    UpdateCursor();
}

void Path::OnMouseDown(int x, int y, int clickCode) {
    PassiveWidget::OnMouseDown(x, y, clickCode);
    mMouseX = x;
    mMouseY = y;
    // Another button's press clears the flag, and the shapes ignore drags without it, so such a
    // press halts a left-button trace.
    mPressed = clickCode == kClickLeft || clickCode == kClickLeftDouble;
    UpdateCursor();
    if (mPressed) {
        // OnMouseUp leaves mTracking as it was, so an unfinished trace is dropped here; otherwise
        // a new press could resume it halfway along the shape.
        mTracking = false;
        // So that a press on the start begins a trace.
        OnMouseDrag(x, y);
    }
}

void Path::OnMouseUp(int x, int y) {
    PassiveWidget::OnMouseUp(x, y);
    mMouseX = x;
    mMouseY = y;
    mPressed = false;
    UpdateCursor();
    if (mHintCountdown == 0)
        mHintCountdown = kHintDelay;
}

void Path::OnMouseDrag(int x, int y) {
    PassiveWidget::OnMouseDrag(x, y);
    mMouseX = x;
    mMouseY = y;
    UpdateCursor();
    // Wobbling within reach of the start keeps the hint; leaving it with a trace under way removes
    // the hint and suspends the countdown.
    if (mHintCountdown > 0 && mPressed && mTracking && !IsWithin(x, y, mStartX, mStartY, mRadius)) {
        mHintCountdown = 0;
        if (Widget* hint = mHint.Get())
            hint->RemoveFromParent();
        mHint = nullptr;
    }
    // The shapes clear mTracking after this method has run, so a lost trace restarts the countdown
    // at the next drag.
    if (mHintCountdown == 0 && !mTracking)
        mHintCountdown = kHintDelay;
}

// LinePath

LinePath::LinePath(int x1, int y1, int x2, int y2, bool twoWay, bool confine, PathListener* listener)
    : Path(listener, twoWay), mConfine(confine) {
    SetLine(x1, y1, x2, y2);
}

LinePath::LinePath(PathOffset, int x, int y, int dx, int dy, bool twoWay, bool confine,
                   PathListener* listener)
    : LinePath(x, y, x + dx, y + dy, twoWay, confine, listener) {}

LinePath::~LinePath() = default;

void LinePath::SetLine(int x1, int y1, int x2, int y2) {
    // The widget must be placed before the points are made relative to it. A confined line from
    // (100, 200) to (300, 200) with tolerance 60 covers 320 by 120 pixels from (40, 140), so its
    // start becomes (60, 60) and its end (260, 60). A later change of mTolerance does not alter
    // this area until SetLine runs again.
    if (mConfine) {
        const int left = std::min(x1, x2) - mTolerance;
        const int top = std::min(y1, y2) - mTolerance;
        Resize(left, top, std::abs(x2 - x1) + 2 * mTolerance, std::abs(y2 - y1) + 2 * mTolerance);
    }
    mStartX = x1 - mX;
    mStartY = y1 - mY;
    mEndX = x2 - mX;
    mEndY = y2 - mY;
    BuildArrowImage(mStartX, mStartY, mEndX, mEndY, mTwoWay, mArrowImage, mArrowTransform, L"arrow");
    MarkDirty();
}

void LinePath::BuildArrowImage(int x1, int y1, int x2, int y2, bool bidirectional,
                               std::unique_ptr<Image>& image, Transform& transform,
                               const std::wstring& baseName) {
    Image* right = LookupImage(baseName + L"_head_right");
    Image* body = LookupImage(baseName + L"_body");
    Image* left = LookupImage(baseName + (bidirectional ? L"_head_left" : L"_tail"));
    const int rightWidth = right ? right->GetWidth() : 0;
    const int leftWidth = left ? left->GetWidth() : 0;
    int height = right ? right->GetHeight() : 0;
    if (!right)
        height = std::max(left ? left->GetHeight() : 0, body ? body->GetHeight() : 0);

    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const int length = int(std::sqrt(dx * dx + dy * dy));
    const int width = length + leftWidth / 2 + rightWidth / 2;

    transform.Reset();
    // The y axis points down the screen, so the angle is negated. The turn comes before the move,
    // which would otherwise be turned as well.
    transform.RotateRadians(float(-std::atan2(dy, dx)));
    transform.Translate(float(x1 + x2) / 2, float(y1 + y2) / 2);

    image.reset();
    if (width <= 0 || height <= 0 || !Image::IsValidSize(width, height))
        return;
    image = std::make_unique<Image>();
    if (!image->Create(width, height)) {
        image.reset();
        return;
    }
    image->SetColumns(1);
    image->SetRows(1);
    Graphics g(image.get());
    const auto middle = [height](const Image* piece) { return (height - piece->GetHeight()) / 2; };
    if (left)
        g.DrawImage(left, 0, middle(left));
    // On a short line the ends meet or overlap and leave no room for a body: a length of 30 with
    // ends 40 wide gives a width of 70, and the 30 left of the head is not more than 40.
    if (body && width - rightWidth > leftWidth)
        g.DrawImageStretched(body, leftWidth, middle(body), width - rightWidth - leftWidth,
                             body->GetHeight());
    if (right)
        g.DrawImage(right, width - rightWidth, middle(right));
}

AnimationWidget* LinePath::CreateHintAnimation(int dx, int dy) {
    AnimationWidget* hint = MakeHint(L"line-cursor");
    if (hint) {
        hint->SetIntVariable(L"start-x", mStartX + dx);
        hint->SetIntVariable(L"start-y", mStartY + dy);
        hint->SetIntVariable(L"end-x", mEndX + dx);
        hint->SetIntVariable(L"end-y", mEndY + dy);
    }
    return hint;
}

void LinePath::Draw(Graphics* g) {
    if (mArrowImage && IsMinigamePlaying() && !mDisabled)
        g->DrawImageTransformed(mArrowImage.get(), mArrowTransform);
}

bool LinePath::IsStartPoint(int x, int y) const {
    return IsWithin(x, y, mStartX, mStartY, mRadius) || (mTwoWay && IsWithin(x, y, mEndX, mEndY, mRadius));
}

bool LinePath::IsPointVisible(int x, int y) {
    // Pieces side by side have lines whose strips overlap: a press beside a line's start belongs to what
    // lies beneath, a neighbour's piece or its own line.
    if (mConfine)
        return !mDisabled && IsStartPoint(x, y);
    return Path::IsPointVisible(x, y);
}

void LinePath::OnMouseDown(int x, int y, int clickCode) {
    const bool left = clickCode == kClickLeft || clickCode == kClickLeftDouble;
    // A button pressed while another is held comes here wherever it is.
    if (mConfine && left && !IsStartPoint(x, y)) {
        // Skipping Path's version leaves mPressed and mTracking alone, so a trace under way
        // survives this press.
        PassiveWidget::OnMouseDown(x, y, clickCode);
        return;
    }
    Path::OnMouseDown(x, y, clickCode);
}

void LinePath::OnMouseDrag(int x, int y) {
    Path::OnMouseDrag(x, y);
    if (!mPressed || mCompleted || mFlashWidget)
        return;
    if (mTracking) {
        if (IsWithin(x, y, mEndX, mEndY, mRadius))
            OnTraced();
        else if (!IsNearLine(x, y, mStartX, mStartY, mEndX, mEndY, mTolerance))
            mTracking = false;
    } else if (IsWithin(x, y, mStartX, mStartY, mRadius)) {
        mTracking = true;
    } else if (mTwoWay && IsWithin(x, y, mEndX, mEndY, mRadius)) {
        // Starting from the far end swaps the two ends, so the tests above, the hint and the angle
        // of the flash follow the direction of the trace.
        std::swap(mStartX, mEndX);
        std::swap(mStartY, mEndY);
        mTracking = true;
    }
}

void LinePath::OnTraced() {
    if (mSound >= 0 && gGameApp)
        gGameApp->PlaySampleAtPan(mSound, 0);
    Image* flash = mFlash ? LookupImage(L"knife_sliceflash") : nullptr;
    if (!flash) {
        Complete();
        return;
    }
    SetDisabled(true);
    if (gApp)
        gApp->SetCursor(kCursorPointer);
    auto* widget = new DynamicWidget((mStartX + mEndX - flash->GetFrameWidth()) / 2,
                                     (mStartY + mEndY - flash->GetFrameHeight()) / 2, flash);
    widget->RotateBy(std::atan2(double(mEndY - mStartY), double(mEndX - mStartX)) * -kDegreesPerRadian, 0);
    widget->FadeTo(0, 0.05, true);
    // RemoveWidget recognises the flash by this reference and completes the path when it goes, so
    // it must be set before the flash can end.
    mFlashWidget = widget;
    AddWidget(widget);
}

void LinePath::RemoveWidget(Widget* widget) {
    const bool flashEnded = widget && widget == mFlashWidget.Get();
    Path::RemoveWidget(widget);
    if (flashEnded) {
        mFlashWidget = nullptr;
        // Only a flash that faded out completes the path, not one taken away with the path.
        if (mParent && !mPendingRemoval)
            Complete();
    }
}

// CirclePath

CirclePath::CirclePath(int x, int y, bool counterClockwise, int position, PathListener* listener)
    : Path(listener, false), mCounterClockwise(counterClockwise), mPosition(position) {
    mRadius = 70;
    mTolerance = 70;
    mImage = LookupImage(L"arrow_circle");
    constexpr int kHalfSide = 70 + kCircleRadius;
    Resize(x - kHalfSide, y - kHalfSide, 2 * kHalfSide, 2 * kHalfSide);
    mCenterX = x - mX;
    mCenterY = y - mY;

    // The start and end lie 45 degrees either side of the gap; the trace goes the long way, 270 degrees.
    const Point turn = QuarterTurn(position);
    const int c = turn.x;
    const int s = turn.y;
    // For clockwise and position 0, a is 70 and b is -70, so with the centre at (170, 170) the
    // trace starts at (240, 100), upper right, and ends at (100, 100), upper left, with the gap's
    // middle at (170, 70). Counter-clockwise negates a, which swaps start and end.
    const int a = int(std::cos(std::numbers::pi / 4) * (counterClockwise ? -kCircleRadius : kCircleRadius));
    const int b = int(std::sin(std::numbers::pi / 4) * -kCircleRadius);
    mGapX = mCenterX - kCircleRadius * s;
    mGapY = mCenterY - kCircleRadius * c;
    mStartX = mCenterX + c * a + s * b;
    mStartY = mCenterY + b * c - s * a;
    mEndX = mCenterX + s * b - c * a;
    mEndY = mCenterY + b * c + s * a;

    // The picture is used as it is for counter-clockwise and mirrored for clockwise. Mirroring
    // must come before the turn, or a gap on the left would land on the right.
    if (!counterClockwise)
        mTransform.Scale(-1, 1);
    if (position != 0)
        mTransform.RotateDegrees(float(position * 90));
    mTransform.Translate(float(mCenterX), float(mCenterY));
}

AnimationWidget* CirclePath::CreateHintAnimation(int dx, int dy) {
    AnimationWidget* hint = MakeHint(L"circle-cursor");
    if (hint) {
        hint->SetIntVariable(L"start-x", mStartX + dx);
        hint->SetIntVariable(L"start-y", mStartY + dy);
        hint->SetIntVariable(L"center-x", mCenterX + dx);
        hint->SetIntVariable(L"center-y", mCenterY + dy);
        hint->SetIntVariable(L"radius", kCircleRadius);
        hint->SetIntVariable(L"angle", mCounterClockwise ? 270 : -270);
    }
    return hint;
}

void CirclePath::Draw(Graphics* g) {
    if (mImage && IsMinigamePlaying())
        g->DrawImageTransformed(mImage, mTransform);
}

void CirclePath::OnMouseDrag(int x, int y) {
    Path::OnMouseDrag(x, y);
    if (!mPressed || mCompleted)
        return;
    if (mTracking) {
        if (IsWithin(x, y, mEndX, mEndY, mRadius)) {
            Complete();
            return;
        }
        const int64_t dx = x - mCenterX;
        const int64_t dy = y - mCenterY;
        const int64_t inner = kCircleRadius - mTolerance;
        const int64_t outer = kCircleRadius + mTolerance;
        const bool inRing = dx * dx + dy * dy >= inner * inner && dx * dx + dy * dy <= outer * outer;
        // The gap lies inside the ring, so it has a test of its own, which drops a trace that
        // enters it. The start is about 76 pixels from the gap's middle and so outside that reach
        // of 70.
        if (!inRing || IsWithin(x, y, mGapX, mGapY, mTolerance))
            mTracking = false;
    } else if (IsWithin(x, y, mStartX, mStartY, mRadius)) {
        mTracking = true;
    }
}

// ZigZagPath

ZigZagPath::ZigZagPath(int x, int y, bool forward, int rotation, PathListener* listener)
    : Path(listener, false), mForward(forward), mRotation(rotation) {
    mImage = LookupImage(L"arrow_zigzag");
    const int w = mImage ? mImage->GetWidth() : 0;
    const int h = mImage ? mImage->GetHeight() : 0;
    Resize(x - (w + 2 * mTolerance) / 2, y - (h + 2 * mTolerance) / 2, w + 2 * mTolerance,
           h + 2 * mTolerance);
    mCenterX = x - mX;
    mCenterY = y - mY;

    static constexpr Point kForward[] = {{14, 14}, {203, 14}, {14, 182}, {203, 182}};
    static constexpr Point kBackward[] = {{203, 14}, {14, 14}, {203, 182}, {14, 182}};
    const Point turn = QuarterTurn(rotation);
    for (const Point& corner : forward ? kForward : kBackward) {
        // Each corner is turned about the image's centre. For an image 217 by 196, the corner (14,
        // 14) lies at (-94.5, -84) from it; one quarter turn counter-clockwise puts it at (-84,
        // 94.5), the lower left.
        const double u = corner.x - w / 2.0;
        const double v = corner.y - h / 2.0;
        mPoints.push_back({int(mCenterX + u * turn.x + v * turn.y), int(mCenterY - u * turn.y + v * turn.x)});
    }
    mStartX = mPoints[0].x;
    mStartY = mPoints[0].y;
    mEndX = mPoints.back().x;
    mEndY = mPoints.back().y;

    if (!forward)
        mTransform.Scale(-1, 1);
    if (rotation != 0)
        mTransform.RotateDegrees(float(rotation * 90));
    mTransform.Translate(float(mCenterX), float(mCenterY));
}

AnimationWidget* ZigZagPath::CreateHintAnimation(int dx, int dy) {
    AnimationWidget* hint = MakeHint(L"zigzag-cursor");
    if (hint) {
        hint->SetIntVariable(L"start-x", mStartX + dx);
        hint->SetIntVariable(L"start-y", mStartY + dy);
        for (size_t n = 2; n <= mPoints.size(); ++n) {
            hint->SetIntVariable(L"pt" + std::to_wstring(n) + L"-x", mPoints[n - 1].x + dx);
            hint->SetIntVariable(L"pt" + std::to_wstring(n) + L"-y", mPoints[n - 1].y + dy);
        }
    }
    return hint;
}

void ZigZagPath::Draw(Graphics* g) {
    if (mImage && IsMinigamePlaying())
        g->DrawImageTransformed(mImage, mTransform);
}

void ZigZagPath::OnMouseDrag(int x, int y) {
    Path::OnMouseDrag(x, y);
    if (!mPressed || mCompleted)
        return;
    if (mTracking) {
        const Point& next = mPoints[mNextPoint];
        if (IsWithin(x, y, next.x, next.y, mRadius)) {
            // After the last corner mNextPoint is 4, past the end of mPoints; Complete sets
            // mCompleted, which stops later drags before they use it.
            if (++mNextPoint >= int(mPoints.size()))
                Complete();
            return;
        }
        const Point& previous = mPoints[mNextPoint - 1];
        if (!IsNearLine(x, y, previous.x, previous.y, next.x, next.y, mTolerance))
            mTracking = false;
    } else if (IsWithin(x, y, mStartX, mStartY, mRadius)) {
        mTracking = true;
        // A lost trace begins again at the first corner, whatever corners it had reached.
        mNextPoint = 1;
    }
}

} // namespace larkmead
