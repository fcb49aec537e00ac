#pragma once

#include "render/Transform.h"
#include "widgets/PassiveWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class AnimationWidget;
class DynamicWidget;
class Image;
class PathListener;

/// An invisible widget over the play field that asks the player to trace a shape with the left button held.
/// It shows an arrow of the shape, changes the cursor near the start, shows an animated hint after a while
/// of idling, follows the drag within a tolerance and, once the shape is traced, tells its listener and
/// removes itself. It also goes when the minigame finishes.
class Path : public PassiveWidget {
public:
    /// Over the whole play field, in front of the minigame's other children.
    Path(PathListener* listener, bool twoWay);
    ~Path() override;

    /// The hint for this shape, offset by (dx, dy); null when it has no script to run.
    virtual AnimationWidget* CreateHintAnimation(int dx, int dy) = 0;
    /// Tells the listener, then removes the path. Only once.
    void Complete();

    void UpdateSelf() override;
    void RemoveWidget(Widget* widget) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    /// Within `r` of the point (the edge counts).
    static bool IsWithin(int x, int y, int pointX, int pointY, int r);
    /// Within `tolerance` of the infinite line through A and B; of A itself when A and B are one point.
    static bool IsNearLine(int x, int y, int ax, int ay, int bx, int by, int tolerance);

    /// True: the dragging cursor while tracing. False: no cursor while pressed (a tool image stands for it).
    bool mShowCursor = true;
    bool mShowHint = true;
    PathListener* mListener;
    /// How near a point counts as reached: the start, the end, a corner.
    int mRadius = 60;
    /// How far the trace may stray from the shape.
    int mTolerance = 60;
    // In the path's own coordinates.
    int mStartX = 0;
    int mStartY = 0;
    int mEndX = 0;
    int mEndY = 0;
    bool mTwoWay;
    /// A trace is under way: it began at the start.
    bool mTracking = false;
    /// The left button is down on the path.
    bool mPressed = false;
    /// Updates until the hint shows; 0 while a trace moves away from the start.
    int mHintCountdown = kHintDelay;
    WeakRef<AnimationWidget> mHint;

    static constexpr int kHintDelay = 100;

protected:
    void UpdateCursor();
    /// Whether the minigame lets the player trace now: it is playing, past its start overlay.
    static bool IsMinigamePlaying();

    int mMouseX = 0;
    int mMouseY = 0;
    bool mCompleted = false;
};

/// Marks the `LinePath` constructor that takes a start and an offset to the end.
struct PathOffset {};

/// A straight line, from the start to the end or, two-way, either way.
class LinePath : public Path {
public:
    /// In the parent's coordinates. A confined path covers only the line and its tolerance, and takes a
    /// press only at a point where a trace may start: every other press goes to what lies under it.
    LinePath(int x1, int y1, int x2, int y2, bool twoWay, bool confine, PathListener* listener);
    /// The end is (x + dx, y + dy).
    LinePath(PathOffset, int x, int y, int dx, int dy, bool twoWay, bool confine, PathListener* listener);
    ~LinePath() override;

    /// In the parent's coordinates.
    void SetLine(int x1, int y1, int x2, int y2);

    AnimationWidget* CreateHintAnimation(int dx, int dy) override;
    void Draw(Graphics* g) override;
    /// A confined path is hit only where a trace may start, and not at all while disabled.
    bool IsPointVisible(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    void RemoveWidget(Widget* widget) override;

    /// An arrow from (x1, y1) to (x2, y2), made of the images `baseName` + "_head_right", "_body" and
    /// "_head_left" (bidirectional) or "_tail", laid out left to right; the transform turns it along the line
    /// and centres it on the line's midpoint. The image stays null when none of the pieces exists.
    static void BuildArrowImage(int x1, int y1, int x2, int y2, bool bidirectional,
                                std::unique_ptr<Image>& image, Transform& transform,
                                const std::wstring& baseName);

    /// Played when the line is traced; -1 for none.
    int mSound = -1;
    /// A slicing flash fades out before the path completes.
    bool mFlash = false;
    bool mConfine;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    WeakRef<DynamicWidget> mFlashWidget;

private:
    /// Within reach of the start or, two-way, of the end; in the path's own coordinates.
    bool IsStartPoint(int x, int y) const;
    void OnTraced();
};

/// Three quarters of a circle of radius 100, traced the long way round from one side of a gap to the other.
class CirclePath : public Path {
public:
    /// The centre, in the parent's coordinates. Positions: 0 the gap on top, 1 on the left, 2 at the bottom,
    /// 3 on the right.
    CirclePath(int x, int y, bool counterClockwise, int position, PathListener* listener);

    AnimationWidget* CreateHintAnimation(int dx, int dy) override;
    void Draw(Graphics* g) override;
    void OnMouseDrag(int x, int y) override;

    static constexpr int kCircleRadius = 100;

    int mCenterX;
    int mCenterY;
    int mGapX = 0;
    int mGapY = 0;
    bool mCounterClockwise;
    int mPosition;
    /// Draws `mImage`, "arrow_circle".
    Transform mTransform;
};

/// Four corners visited in order: along the top, across to the bottom, along the bottom.
class ZigZagPath : public Path {
public:
    /// The centre, in the parent's coordinates; a rotation in quarter turns, counter-clockwise.
    ZigZagPath(int x, int y, bool forward, int rotation, PathListener* listener);

    AnimationWidget* CreateHintAnimation(int dx, int dy) override;
    void Draw(Graphics* g) override;
    void OnMouseDrag(int x, int y) override;

    /// In the path's own coordinates.
    std::vector<Point> mPoints;
    int mNextPoint = 0;
    bool mForward;
    int mRotation;
    int mCenterX = 0;
    int mCenterY = 0;
    /// Draws `mImage`, "arrow_zigzag".
    Transform mTransform;
};

} // namespace larkmead
