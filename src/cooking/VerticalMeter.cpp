/*
 * Draws a gauge from a value between 0 and 1 and tells which zone the value is in. Bounds and
 * indicator share one conversion from value to y, so they line up.
 */
#include "cooking/VerticalMeter.h"

#include "data/ResourceTables.h"
#include "platform/os/Numeric.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

VerticalMeter::VerticalMeter(int x, int y, double value)
    : PassiveWidget(x, y, GetRequiredImage(L"meter_yellow")), mValue(value),
      mIndicator(GetRequiredImage(L"meter_indicator")), mTopY(GetIntConstant(L"vertical_meter_top")),
      mBottomY(GetIntConstant(L"vertical_meter_bottom")) {}

void VerticalMeter::SetValue(double value) {
    mValue = std::clamp(value, 0.0, 1.0);
    MarkDirty();
}

void VerticalMeter::AddZone(Image* image, double bound) {
    mZoneImages.push_back(image);
    // The two lists run in parallel and must grow together, as Draw uses one index for both.
    mZoneBounds.push_back(bound);
    MarkDirty();
}

int VerticalMeter::GetZoneIndex() const {
    // The comparison is strict: with bounds 0.3 and 0.7, a value of exactly 0.3 gives 1, and 0.8
    // gives 2.
    const auto above = std::ranges::find_if(mZoneBounds, [this](double bound) { return bound > mValue; });
    return int(above - mZoneBounds.begin());
}

void VerticalMeter::Draw(Graphics* g) {
    PassiveWidget::Draw(g);
    // Later zones paint over earlier ones. With the top at 10 and the bottom at 210, bound 0.3
    // covers down to y = 150, then 0.7 covers down to 70.
    for (size_t i = 0; i < mZoneImages.size(); ++i) {
        if (Image* zone = mZoneImages[i])
            g->DrawImagePart(zone, 0, 0,
                             Rect(0, 0, zone->GetWidth(), TruncateToInt(LevelOf(mZoneBounds[i]))));
    }
    if (mIndicator)
        g->DrawImageFloat(mIndicator, float((mWidth - mIndicator->GetWidth()) * 0.5 - 2),
                          float(LevelOf(mValue) - mIndicator->GetHeight() * 0.5));
}

} // namespace larkmead
