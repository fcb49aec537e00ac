/*
 * Checks the pot that is filled up to a target line and the measuring cup that fills it, using
 * flat colours so that single pixels show what lies where. Levels run from 0, empty, to 1, which
 * is 100 pixels of water above a floor 156 below the pot's top. The pot takes in its pending
 * amount over many updates, while the cup's level changes at once.
 */
#include "cooking/FillablePot.h"

#include "cooking/KitchenFixture.h"
#include "platform/os/Random.h"

namespace larkmead::test {
namespace {

class FillablePotTest : public KitchenTest {
protected:
    FillablePotTest() {
        // The exterior is fully clear so that the inside and the contents can be seen through it.
        // The contents are 142 wide, which is the pot's 200 less a 29-pixel wall on either side.
        AddSolidImage(L"pot_side_exterior", 200, 170, 0);
        AddSolidImage(L"pot_side_interior", 200, 170, kBluePixel);
        AddSolidImage(L"potside_water", 142, 100, kCyanCell);
        AddSolidImage(L"potside_rice", 142, 100, kWhiteCell);
        AddCells(L"potside_water_top", 142, 6, 2, {kYellowCell, kMagentaCell});
        AddSolidImage(L"measuringcup_clear", 50, 60, 0x40FFFFFF);
        AddSolidImage(L"measuringcup_water", 44, 50, kCyanCell);
    }
};

TEST_F(FillablePotTest, PouredAmountRisesInEverSmallerStepsUpToTheBrim) {
    FillablePot pot(100, 100, L"rice", L"", 0);
    pot.AddPendingLevel(0.5);
    pot.UpdateSelf();
    // One update pours a twentieth of what is pending: 0.5 / 20 = 0.025.
    EXPECT_DOUBLE_EQ(pot.mLevel, 0.025);
    double last = pot.mLevel;
    while (pot.mPending > 0) {
        pot.UpdateSelf();
        // The smallest step is 0.01, but the last one pours only what remains and may be less, so
        // it is left out of the check.
        if (pot.mPending > 0) {
            EXPECT_GE(pot.mLevel - last, 0.01 - 1e-12);
        }
        last = pot.mLevel;
    }
    EXPECT_NEAR(pot.mLevel, 0.5, 1e-9);

    pot.AddPendingLevel(0.8);
    // Even at the smallest step 0.8 needs just 80 updates, so 500 are plenty.
    for (int update = 0; update < 500; ++update)
        pot.UpdateSelf();
    EXPECT_EQ(pot.mLevel, 1) << "the rest is spilled";
}

TEST_F(FillablePotTest, OnlyWaterHasAMovingSurface) {
    EXPECT_EQ(FillablePot(0, 0, L"rice", L"", 0).mSurfaceImage, nullptr);
    auto pot = Add(new FillablePot(100, 100, L"water", L"", 0));
    pot->mLevel = 0.5;
    // Moves the randomly placed target line down to row 236, clear of the rows sampled below.
    pot->mTarget = 0.2;
    std::vector<uint32_t> surface;
    for (int update = 0; update < 31; ++update) {
        // At half level the surface starts at row 206. The strip is 6 high, so 2 further down is
        // inside it and 8 is in the water beneath. Its two frames last 15 updates each.
        surface.push_back(PixelAt(*Render(), 150, 100 + 156 - 50 + 2));
        Tick();
    }
    EXPECT_EQ(std::count(surface.begin(), surface.begin() + 15, kYellowCell), 15);
    EXPECT_EQ(std::count(surface.begin() + 15, surface.begin() + 30, kMagentaCell), 15);
    EXPECT_EQ(surface[30], kYellowCell);
    EXPECT_EQ(PixelAt(*Render(), 150, 100 + 156 - 50 + 8), kCyanCell) << "the water below its surface";
    EXPECT_EQ(PixelAt(*Render(), 150, 100 + 156 - 50 - 1), kBluePixel) << "the inside of the pot above it";
}

TEST_F(FillablePotTest, TargetLineLiesWhereThePotCanBeFilledTo) {
    AddSolidImage(L"potside_potato", 142, 40, kRedPixel);
    AddSolidImage(L"potside_melon", 142, 130, kRedPixel);
    // The line is placed at random when a pot is built, so the limits are tried with many seeds.
    for (int seed = 0; seed < 40; ++seed) {
        SeedRandom(seed);
        const double empty = FillablePot(0, 0, L"water", L"", 0).mTarget;
        EXPECT_GE(empty, 0.5);
        EXPECT_LT(empty, 0.9);
        // Above what lies in the pot: (40 + 5) / 100.
        const double overFood = FillablePot(0, 0, L"water", L"potato", 0).mTarget;
        EXPECT_GE(overFood, 0.45);
        EXPECT_LT(overFood, 0.9);
        // A food taller than the water can rise puts the line at the brim, not out of reach.
        EXPECT_EQ(FillablePot(0, 0, L"water", L"melon", 0).mTarget, 1);
    }
    ExpectWarnings({"melon"});

    auto pot = Add(new FillablePot(100, 100, L"rice", L"", 0));
    pot->mTarget = 0.5;
    const auto picture = Render();
    // Target 0.5 lies 50 above the floor at 156, hence row 106. The line runs from wall to wall,
    // from column 29 to 170.
    EXPECT_EQ(PixelAt(*picture, 100 + 29, 100 + 106), kGreenCell);
    EXPECT_EQ(PixelAt(*picture, 100 + 170, 100 + 106), kGreenCell);
    EXPECT_EQ(PixelAt(*picture, 100 + 28, 100 + 106), kBluePixel);
}

TEST_F(FillablePotTest, OpeningAndSurfaceEdges) {
    FillablePot pot(100, 100, L"water", L"", 10);
    EXPECT_EQ(pot.GetBottomY(), 256);
    EXPECT_EQ(pot.GetSurfaceY(), 256) << "below the offset the surface is the floor";
    pot.mLevel = 0.5;
    // Half level is 50 pixels, less the offset of 10 given to the constructor.
    EXPECT_EQ(pot.GetSurfaceY(), 256 - 40);
    // The walls stand 29 pixels in from either side of the 200-pixel pot.
    for (const auto& [x, y, width, above] : {std::tuple{140, 99, 20, true},
                                             {140, 100, 20, false},
                                             {129, 99, 20, false},
                                             {130, 99, 20, true},
                                             {250, 99, 20, true},
                                             {251, 99, 20, false}})
        EXPECT_EQ(pot.IsAboveOpening(x, y, width), above) << x << ", " << y;
}

TEST_F(FillablePotTest, CupShowsItsFillAndComesHomeEmpty) {
    auto cup = Add(new Beaker(100, 100, L"water"));
    cup->mDragEnabled = true;
    cup->AddLevel(0.3);
    cup->AddLevel(0.5);
    EXPECT_DOUBLE_EQ(cup->mLevel, 0.8);
    cup->AddLevel(0.5);
    EXPECT_EQ(cup->mLevel, 1);
    cup->mLevel = 0.5;
    // Half full: the lower 25 of the 50 rows, 4 below the cup's top and 3 in from its left.
    EXPECT_EQ(PaintedBounds(*Render(), kBlackPixel), Rect(100, 100, 50, 60));
    const auto picture = Render();
    // The glass is translucent and tints what is behind it, so rows are compared with each other
    // instead of with a plain colour. The first and last water rows match, and each differs from
    // its neighbour outside.
    EXPECT_EQ(PixelAt(*picture, 110, 100 + 4 + 25), PixelAt(*picture, 110, 100 + 4 + 49));
    EXPECT_NE(PixelAt(*picture, 110, 100 + 4 + 25), PixelAt(*picture, 110, 100 + 4 + 24));
    EXPECT_NE(PixelAt(*picture, 110, 100 + 4 + 49), PixelAt(*picture, 110, 100 + 4 + 50));

    MouseDown(mApp, 120, 120);
    MouseMove(mApp, 300, 250);
    MouseUp(mApp, 300, 250);
    EXPECT_NE(Point(cup->mX, cup->mY), Point(100, 100));
    cup->ReturnHome();
    // The way home takes time, so position and level are read only after 100 updates.
    Tick(100);
    EXPECT_EQ(Point(cup->mX, cup->mY), Point(100, 100));
    EXPECT_EQ(cup->mLevel, 0);
}

} // namespace
} // namespace larkmead::test
