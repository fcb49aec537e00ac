/*
 * Tests a vertical meter first by its numbers, then by the pixels it draws. The fixture sets the
 * column's ends and registers solid images in distinct colours, so one pixel tells which layer
 * lies on top.
 */
#include "cooking/VerticalMeter.h"

#include "cooking/KitchenFixture.h"

namespace larkmead::test {
namespace {

class VerticalMeterTest : public KitchenTest {
protected:
    VerticalMeterTest() {
        IntConstantTable.Set(L"vertical_meter_top", 10);
        // Values 0 to 1 span these 100 pixels with 1 at the top, so a value v lies at y 110 - 100
        // * v.
        IntConstantTable.Set(L"vertical_meter_bottom", 110);
        AddSolidImage(L"meter_yellow", 20, 120, kYellowCell);
        AddSolidImage(L"meter_indicator", 30, 4, kWhiteCell);
    }
};

TEST_F(VerticalMeterTest, ValueIsClampedAndZonesCountFromTheBottom) {
    VerticalMeter meter(0, 0, 0.5);
    EXPECT_EQ(meter.GetZoneIndex(), 0) << "no zones";
    for (const auto& [value, shown] : {std::pair{1.3, 1.0}, {-0.2, 0.0}, {0.4, 0.4}}) {
        meter.SetValue(value);
        EXPECT_EQ(meter.mValue, shown) << value;
    }
    // The zones need no image here, since this test draws nothing.
    meter.AddZone(nullptr, 0.25);
    meter.AddZone(nullptr, 0.75);
    // A value equal to a bound counts to the zone above it: 0.25 gives 1.
    for (const auto& [value, zone] : {std::pair{0.2, 0}, {0.25, 1}, {0.5, 1}, {0.75, 2}, {1.0, 2}}) {
        meter.SetValue(value);
        EXPECT_EQ(meter.GetZoneIndex(), zone) << value;
    }
}

TEST_F(VerticalMeterTest, ZonesCoverTheColumnDownToTheirBoundsUnderTheIndicator) {
    auto meter = Add(new VerticalMeter(100, 100, 0.5));
    meter->AddZone(AddSolidImage(L"meter_green", 20, 120, kGreenCell), 0.25);
    meter->AddZone(AddSolidImage(L"meter_red", 20, 120, kRedPixel), 0.75);
    const auto picture = Render();
    // Value 0.25 lies at y 85 of the meter, 0.75 at y 35; the indicator is centred on y 60, two pixels left
    // of the column's centre.
    for (const auto& [y, pixel] : {std::pair{34, kRedPixel},
                                   {35, kGreenCell},
                                   {84, kGreenCell},
                                   {85, kYellowCell},
                                   {58, kWhiteCell},
                                   {61, kWhiteCell},
                                   {62, kGreenCell}})
        EXPECT_EQ(PixelAt(*picture, 110, 100 + y), pixel) << y;
    // The indicator is 30 wide and centred on x 108, so 93 is its first column.
    EXPECT_EQ(PixelAt(*picture, 100 - 7, 160), kWhiteCell);
    EXPECT_EQ(PixelAt(*picture, 100 - 8, 160), kBlackPixel);
}

} // namespace
} // namespace larkmead::test
