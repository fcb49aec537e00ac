#pragma once

#include "widgets/DynamicWidget.h"

namespace larkmead {

/// A star that twinkles: it pulses in size and opacity and turns slowly.
class Sparkle : public DynamicWidget {
public:
    /// Centred on (x, y); `peak` is the highest opacity and scale it reaches.
    Sparkle(int x, int y, double peak = 1);

    void UpdateFractionSelf(float fraction) override;
    bool IsMoving() const override { return false; }
};

} // namespace larkmead
