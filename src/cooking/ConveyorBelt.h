#pragma once

#include "widgets/ActiveWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace larkmead {

class Image;

/// A moving belt along the bottom of the screen that carries widgets from left to right and brings each one
/// round again from the left once it has left at the right edge. The carried widgets stay children of their
/// own parent; the belt only moves them.
class ConveyorBelt : public PassiveWidget {
public:
    struct Carried {
        WeakRef<ActiveWidget> widget;
        /// The container it stands in, for its height on the belt.
        std::wstring container;
    };

    /// The widgets start 200 pixels apart, the first one on the screen and the others queued off its left
    /// edge, each raised or lowered by its container's offset.
    ConveyorBelt(double speed, std::vector<Carried> carried, const std::map<std::wstring, int>& offsets);
    ~ConveyorBelt() override;

    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;

    static constexpr int kSpacing = 200;
    /// How far above the screen's bottom edge the carried widgets ride.
    static constexpr int kRideHeight = 80;

    Image* mBeltImage;
    Image* mRailImage;
    int mBeltY = 15;
    double mScroll = 0;
    double mTileStep = 0;
    double mSpeed;
    double mLoopLength = 0;
    std::vector<Carried> mCarried;
};

} // namespace larkmead
