#pragma once

#include "widgets/PassiveWidget.h"

#include <vector>

namespace larkmead {

/// An upright gauge: an indicator slides along a column, from 0 at the bottom to 1 at the top, over coloured
/// zones that begin at given values.
class VerticalMeter : public PassiveWidget {
public:
    /// The column is "meter_yellow"; "vertical_meter_top" and "vertical_meter_bottom" are the y of the values
    /// 1 and 0 in it.
    VerticalMeter(int x, int y, double value);

    void Draw(Graphics* g) override;

    /// Clamped to 0..1.
    void SetValue(double value);
    /// Zones are expected in increasing order of their bounds. Each image covers the column from its top down
    /// to the level of its bound, so it has to be as tall as that.
    void AddZone(Image* image, double bound);
    /// The first zone whose bound is above the value, or the number of zones.
    int GetZoneIndex() const;

    std::vector<double> mZoneBounds;
    std::vector<Image*> mZoneImages;
    double mValue;
    Image* mIndicator;
    int mTopY;
    int mBottomY;

private:
    /// The y of a value in the meter.
    double LevelOf(double value) const { return mBottomY + (mTopY - mBottomY) * value; }
};

} // namespace larkmead
