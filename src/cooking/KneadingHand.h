#pragma once

#include "render/Rect.h"
#include "widgets/DynamicWidget.h"

#include <deque>

namespace larkmead {

/// The player's right arm and hand over a bowl. It walks a queue of way-points, can sweep a full circle about
/// a pivot, and closes and opens its fingers as it works. Callers speak in palm points, the spot under the
/// palm where the hand touches the food; the hand turns them into its own position.
class KneadingHand : public DynamicWidget {
public:
    /// Both points are palm points. The hand starts at rest on the first.
    KneadingHand(int startX, int startY, int pivotX, int pivotY);
    ~KneadingHand() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    /// The hand, then the arm hanging below it.
    void Draw(Graphics* g) override;

    Point GetPalmPoint() const;
    Point PalmToPosition(int palmX, int palmY) const;
    /// Goes to point 1 and on to point 2, closing and opening the fingers once on the way unless the two are
    /// the same. Earlier way-points still queued are visited first.
    void MoveThrough(int x1, int y1, int x2, int y2, double speed);
    /// One full turn about the pivot, counter-clockwise when the flag is set, then on to the point.
    void CircleAround(bool counterClockwise, int x, int y, double speed);
    /// Starts toward the next way-point; with none left, settles exactly on the present target.
    void NextWaypoint();

    double mSpeed = 0;
    std::deque<Point> mWaypoints;
    /// The position of the way-point being approached.
    Point mTarget;
    /// The position whose palm point the hand circles about.
    Point mPivot;
    /// Three poses side by side: open, half closed, closed.
    Image* mHandImage;
    /// 0 to 31: the pose.
    int mSqueezeCounter = 0;
    /// +1 while the fingers close, -1 while they open, 0 at rest.
    int mSqueezeStep = 0;

private:
    int GetHandFrameWidth() const;
};

} // namespace larkmead
