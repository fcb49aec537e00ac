/*
 * Plays the torch step through simulated input and checks the heat, the looks, the progress and
 * the score that follow from it. The fixture opens the step and reads single pixels, while a
 * StampPlayer waits, grabs the torch and holds the flame. Tests that handle the torch themselves
 * first wait until the step is playing. The table test at the end runs the browning on one-pixel
 * images, without a game.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "cooking/Compositing.h"
#include "minigames/heat/CremeBrulee.h"

namespace larkmead::test {
namespace {

class CremeBruleeTest : public KindTest {
protected:
    /// The torch step of "Lagoon Brulee".
    CremeBrulee* OpenDemo() { return mBrulee = Open<CremeBrulee>(L"lagoon_brulee", 0); }

    StampPlayer Stamper() { return StampPlayer(*mGame); }

    /// The heat at a pixel of the custard.
    int HeatAt(Point spot) const {
        // The heat map is inverted: a low byte of 0xFF means no heat, and less means hotter. A
        // pixel of 0xFFFFFF22 has the low byte 34 and so reads as 255 - 34 = 221.
        const Image& heat = *mBrulee->mHeatMap;
        return 255 - static_cast<int>(mBrulee->mHeatMap->GetBits()[spot.y * heat.GetWidth() + spot.x] & 0xFF);
    }

    static int AlphaAt(Image& image, Point spot) {
        return static_cast<int>(image.GetBits()[spot.y * image.GetWidth() + spot.x] >> 24);
    }

    // Null until OpenDemo() has run. HeatAt() reads through it, so a test opens the step first.
    CremeBrulee* mBrulee = nullptr;
};

TEST_F(CremeBruleeTest, AnEvenSweepBrownsTheCustardForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mBrulee);
    ASSERT_TRUE(mBrulee->IsFinished());
    EXPECT_FALSE(mBrulee->mTimedOut);
    EXPECT_GE(mBrulee->mProgress, 0.8);
    EXPECT_LT(mBrulee->mMistakes, 0.2);
    EXPECT_EQ(mBrulee->GetScore(), 100);
}

TEST_F(CremeBruleeTest, HoldingTheFlameStillStampsEveryFourUpdatesAndBurnsThatSpot) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mBrulee));
    player.GrabTorch(mBrulee);
    const Point middle{130, 65};
    player.HoldFlameAt(mBrulee, middle, 1);
    std::vector<int> stampedAt;
    int last = HeatAt(middle);
    // A change between two readings marks a stamp, so 24 updates with a stamp in every fourth give
    // six. The spot must stay below full heat meanwhile, or a stamp would leave no change to see.
    for (int update = 0; update < 24; ++update) {
        RunUpdates(*mGame);
        if (HeatAt(middle) != last)
            stampedAt.push_back(update);
        last = HeatAt(middle);
    }
    ASSERT_EQ(stampedAt.size(), 6u);
    for (size_t i = 1; i < stampedAt.size(); ++i)
        EXPECT_EQ(stampedAt[i] - stampedAt[i - 1], CremeBrulee::kPaintInterval);
    // The same spot browns, then burns; a player who only does that gets nothing.
    ASSERT_TRUE(RunUntil([&] { return HeatAt(middle) >= 221; }, 2000));
    EXPECT_GT(mBrulee->mMistakes, 0);
    player.ReleaseTorch();
    player.ClickAt(StampPlayer::CentreOf(mBrulee->mDoneButton));
    ASSERT_TRUE(mBrulee->IsFinished());
    EXPECT_LT(mBrulee->mProgress, 0.2);
    EXPECT_EQ(mBrulee->GetScore(), 0);
}

TEST_F(CremeBruleeTest, DoneBeforeAnythingIsBrownedScoresNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mBrulee));
    player.ClickAt(StampPlayer::CentreOf(mBrulee->mDoneButton));
    ASSERT_TRUE(mBrulee->IsFinished());
    EXPECT_EQ(mBrulee->mProgress, 0);
    EXPECT_EQ(mBrulee->GetScore(), 0);
}

TEST_F(CremeBruleeTest, HeatBesideTheCustardNeverCounts) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mBrulee));
    player.GrabTorch(mBrulee);
    // The corner of the custard's picture is clear of the custard.
    const Point corner{2, 64};
    // Guards the choice of pixel: with custard under it, the looks below would rightly show
    // something there.
    ASSERT_EQ(AlphaAt(*mBrulee->mFrames[0], corner), 0);
    player.HoldFlameAt(mBrulee, corner, 200);
    // At 221 the burnt look would be full, so only the custard's own alpha of 0 can keep the
    // layers empty.
    EXPECT_GE(HeatAt(corner), 221);
    for (const auto& layer : mBrulee->mLayers)
        EXPECT_EQ(AlphaAt(*layer, corner), 0);
    player.ReleaseTorch();
}

TEST_F(CremeBruleeTest, TheCustardShowsItsLightBrownedAndBurntLooksWhereTheTorchHasBeen) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mBrulee));
    player.GrabTorch(mBrulee);
    // Nine spots, from x 10 to 106, get three paint intervals each. The two holds after them last
    // twenty intervals and two, so that the screen shows different amounts of heat side by side.
    for (int x = 10; x <= 110; x += 12)
        player.HoldFlameAt(mBrulee, {x, 65}, 4 * 3);
    player.HoldFlameAt(mBrulee, {200, 50}, 4 * 20);
    player.HoldFlameAt(mBrulee, {160, 90}, 4 * 2);
    ExpectScreen("creme_brulee");
    player.ReleaseTorch();
}

// The three looks follow the heat: light from the first heat (full at 51), browned from 85 (full at 136),
// burnt from 170 (full at 221), each never above the custard's own alpha.
TEST(CremeBruleeBrowning, EachLookBeginsAndFillsAtItsHeat) {
    struct Case {
        int heat;
        int custardAlpha;
        int light, browned, burnt;
    };
    // Each look gains 5 alpha per step of heat: heat 86 is one past 85 and gives browned 5. Heat
    // 255 over custard alpha 100 comes out like heat 100: light stops at 100, browned is (100 -
    // 85) * 5 = 75, and burnt has not begun.
    const Case cases[] = {{0, 255, 0, 0, 0},         {1, 255, 5, 0, 0},       {51, 255, 255, 0, 0},
                          {84, 255, 255, 0, 0},      {85, 255, 255, 0, 0},    {86, 255, 255, 5, 0},
                          {136, 255, 255, 255, 0},   {170, 255, 255, 255, 0}, {171, 255, 255, 255, 5},
                          {221, 255, 255, 255, 255}, {255, 100, 100, 75, 0},  {255, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("heat " + std::to_string(c.heat) + ", custard alpha " + std::to_string(c.custardAlpha));
        std::unique_ptr<Image> looks[4];
        // The colour bytes stay at or below the alpha: 255 / 16 = 15 gives 0xF0 in each, and 100 /
        // 16 = 6 gives 0x60, which is 96.
        for (auto& look : looks)
            look = compositing::MakeFilled(
                1, 1, static_cast<uint32_t>(c.custardAlpha) << 24 | 0x101010 * (c.custardAlpha / 16));
        std::unique_ptr<Image> layers[3];
        for (auto& layer : layers)
            layer = compositing::MakeFilled(1, 1, 0);
        auto heat = compositing::MakeFilled(1, 1, 0xFFFFFF00 | static_cast<uint32_t>(255 - c.heat));
        Image* const sources[4] = {looks[0].get(), looks[1].get(), looks[2].get(), looks[3].get()};
        Image* const shown[3] = {layers[0].get(), layers[1].get(), layers[2].get()};
        const compositing::BrowningSums sums = compositing::Brown(sources, shown, *heat);
        EXPECT_EQ(layers[0]->GetBits()[0] >> 24, static_cast<uint32_t>(c.light));
        EXPECT_EQ(layers[1]->GetBits()[0] >> 24, static_cast<uint32_t>(c.browned));
        EXPECT_EQ(layers[2]->GetBits()[0] >> 24, static_cast<uint32_t>(c.burnt));
        // With a single pixel the sums equal that pixel's alpha in the browned and burnt layers.
        EXPECT_EQ(sums.browned, c.browned);
        EXPECT_EQ(sums.burnt, c.burnt);
    }
}

} // namespace
} // namespace larkmead::test
