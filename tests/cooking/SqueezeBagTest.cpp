/*
 * Checks the squeeze bag in its two forms, one picture whose frame follows the pressure and one
 * with resting and flowing child pictures, and then the widget that waits, fades and removes
 * itself. Pressure goes in through SetSqueeze and the result is read from the frame number or from
 * rendered pixels.
 */
#include "cooking/SqueezeBag.h"

#include "cooking/KitchenFixture.h"

namespace larkmead::test {
namespace {

using SqueezeBagTest = KitchenTest;

TEST_F(SqueezeBagTest, FirstFormShowsThePressureInThirds) {
    Image* image = AddCells(L"bag", 20, 30, 3, {kWhiteCell, kGreenCell, kRedPixel});
    SqueezeBag bag(100, 50, image, 5, -10);
    EXPECT_EQ(Rect(bag.mX, bag.mY, bag.mWidth, bag.mHeight), Rect(100, 50, 20, 30)) << "one frame, left edge";
    // The frame is the amount times three, rounded down and held to 0 to 2: 0.33 gives 0.99 and
    // frame 0, 0.34 gives 1.02 and frame 1, and 1.0 would give 3 but stays at 2.
    for (const auto& [amount, frame] :
         {std::pair{0.0, 0}, {0.33, 0}, {0.34, 1}, {0.66, 1}, {0.67, 2}, {1.0, 2}, {1.5, 2}, {-0.5, 0}}) {
        bag.SetSqueeze(amount);
        EXPECT_EQ(bag.mSqueezeFrame, frame) << amount;
    }
    // The last two constructor arguments shift the bag from the given place: 200 + 5 and 200 - 10.
    bag.PlaceAt(200, 200);
    EXPECT_EQ(Point(bag.mX, bag.mY), Point(205, 190));
}

TEST_F(SqueezeBagTest, SecondFormSwapsItsRestingPictureForTheFlow) {
    Image* image = AddCells(L"bottle", 20, 30, 2, {kWhiteCell, kGreenCell});
    Image* rest = AddSolidImage(L"drop", 4, 4, kYellowCell);
    Image* flow = AddCells(L"flow", 4, 20, 2, {kCyanCell, kMagentaCell});
    auto bag = Add(new SqueezeBag(100, 50, image, 0, 0, rest, 8, 30, flow, 8, 30));
    // The first pixel lies in the bag, the second in the child at (108, 80), a place the drop and
    // the flow share.
    const auto look = [&] {
        const auto picture = Render();
        return std::pair(PixelAt(*picture, 105, 55), PixelAt(*picture, 109, 81));
    };
    EXPECT_EQ(look(), std::pair(kWhiteCell, kYellowCell)) << "at rest";
    // An even split of 0.2 over two frames would still be frame 0; here a slight pressure already
    // shows the second.
    EXPECT_TRUE(bag->SetSqueeze(0.2));
    EXPECT_EQ(look(), std::pair(kGreenCell, kCyanCell));
    Tick(10);
    EXPECT_EQ(look().second, kMagentaCell) << "the flow runs";
    EXPECT_FALSE(bag->SetSqueeze(-1));
    EXPECT_EQ(look(), std::pair(kWhiteCell, kBlackPixel)) << "a negative pressure shows neither child";
}

TEST_F(SqueezeBagTest, BagIsHitOnlyWhereItIsOpaque) {
    // The left half of each frame is clear.
    Image* image = AddCells(L"bag", 10, 30, 6, {0, kWhiteCell, 0, kGreenCell, 0, kRedPixel});
    struct Hand : ButtonListener {
        void OnButtonPress(int) override { ++presses; }
        int presses = 0;
    } hand;
    auto bag = Add(new SqueezeBag(100, 50, image, 0, 0));
    bag->mListener = &hand;
    Click(mApp, 105, 60);
    EXPECT_EQ(hand.presses, 0);
    Click(mApp, 115, 60);
    EXPECT_EQ(hand.presses, 1);
    // The listener is a local of this test and the bag stays in the app, so the link is cut before
    // the listener goes.
    bag->mListener = nullptr;
}

TEST_F(SqueezeBagTest, FadeWidgetWaitsThenFadesOrVanishes) {
    Image* mark = AddSolidImage(L"mark", 10, 10, kGreenCell);
    for (const auto& [delay, fade, lastTick] : {std::tuple{0, 0, 1}, {30, 0, 30}, {30, 20, 50}}) {
        WeakRef<FadeWidget> widget = Add(new FadeWidget(10, 10, mark, delay, fade));
        std::vector<double> opacities;
        int ticks = 0;
        // The widget deletes itself, which empties the weak reference. The limit keeps a widget
        // that stays from hanging the test.
        while (widget && ticks < 200) {
            opacities.push_back(widget->GetOpacity());
            Tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, lastTick) << delay << ", " << fade;
        // Opacity is noted before each update, so entry 29 is the state after 29 updates, the last
        // before a delay of 30 ends.
        EXPECT_EQ(opacities[std::max(delay - 1, 0)], 1) << "unchanged until the delay is over";
        // With delay 30 and fade 20, entry 40 is ten updates into the fade, half way. The
        // tolerance is a little over one update's share, 1 / 20.
        if (fade == 0)
            EXPECT_EQ(*std::ranges::min_element(opacities), 1) << "never drawn faded";
        else
            EXPECT_NEAR(opacities[delay + fade / 2], 0.5, 0.06);
    }
}

} // namespace
} // namespace larkmead::test
