#pragma once

#include "widgets/ActiveWidget.h"
#include "widgets/Motion.h"

namespace larkmead {

/// An active widget that can glide.
class Icon : public ActiveWidget {
public:
    using ActiveWidget::ActiveWidget;

    /// Glides to (x + dx, y + dy). `kKeep` keeps a coordinate; speed 0 jumps and `kAutoSpeed` picks one.
    /// `removeOnArrival` stays set.
    void GlideTo(int x, int y, int dx, int dy, bool removeOnArrival, double speed);
    bool IsGliding() const { return mVelocity != FPoint{}; }

    /// A jump.
    void Move(int x, int y) override;
    void UpdateFractionSelf(float fraction) override;

private:
    Point mTarget;
    FPoint mVelocity;
    bool mRemoveOnArrival = false;
};

} // namespace larkmead
