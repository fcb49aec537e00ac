#include "cooking/PourIngredient.h"

#include "widgets/SceneFixture.h"

namespace larkmead::test {
namespace {

constexpr uint32_t kGreenPixel = 0xFF00FF00;

class PourIngredientTest : public SceneTest {
protected:
    PourIngredientTest() {
        AddSolidImage(L"measuringcup2", 60, 40);
        // Two cels of 20 by 50 each, taller than the fall from the stream's start to the landing line.
        AddSolidImage(L"measuringcup_rice_pour", 40, 50, kGreenPixel);
        AddSolidImage(L"rice_splash", 60, 10, kBluePixel);
    }

    /// The cup-card geometry: cup 88 above the vessel, landing 72 below it.
    WeakRef<PourIngredient> Pour(bool splash) {
        return Add(new PourIngredient(196, 112, L"measuringcup2", 24, 24, L"rice", 1.6, 272, splash));
    }
};

TEST_F(PourIngredientTest, ReportsTheLandingOnceAndEndsAtTheLine) {
    auto pour = Pour(false);
    // The stream is 50 high and starts 24 below the cup, so it lands when its top passes 110.
    const int landing = TicksUntil([&] { return pour->mLandingState != PourIngredient::kFalling; });
    EXPECT_EQ(landing, 55);
    EXPECT_TRUE(pour->CheckLanded());
    EXPECT_FALSE(pour->CheckLanded());
    // From 24 to the landing line at 160 at 1.6 a time unit, and the update that deletes it.
    EXPECT_NEAR(landing + TicksUntil([&] { return !pour; }), 85, 1);
}

TEST_F(PourIngredientTest, CheckLandedDoesNotChangeAFallingStream) {
    auto pour = Pour(true);
    Tick(10);
    EXPECT_FALSE(pour->CheckLanded());
    EXPECT_EQ(pour->mLandingState, PourIngredient::kFalling);
}

TEST_F(PourIngredientTest, StreamStopsAtTheLandingLine) {
    auto pour = Pour(false);
    Tick(70); // the stream's top is at 136, 24 above the line at 160 (y 272 on the screen)
    const auto picture = Render();
    EXPECT_EQ(picture->GetBits()[271 * 800 + 230], kGreenPixel);
    EXPECT_EQ(picture->GetBits()[272 * 800 + 230], kBlackPixel);
    EXPECT_EQ(picture->GetBits()[(112 + 130) * 800 + 230], kBlackPixel) << "above the stream's top";
}

TEST_F(PourIngredientTest, SplashShowsOnlyOnceTheLandingWasReported) {
    for (const bool splash : {false, true}) {
        auto pour = Pour(splash);
        Tick(63);
        const auto splashPixel = [&] { return Render()->GetBits()[265 * 800 + 230]; };
        EXPECT_NE(splashPixel(), kBluePixel);
        EXPECT_TRUE(pour->CheckLanded());
        EXPECT_EQ(splashPixel() == kBluePixel, splash);
        EXPECT_EQ(pour->mSplashFrameCounter != 0, splash) << "the splash frames run only with a splash";
        pour->RemoveFromParent();
        Tick();
    }
}

TEST_F(PourIngredientTest, ShakerMakesSixTurnsAndStaysWhereItEnds) {
    AddSolidImage(L"pour_salt", 30, 60);
    auto shaker = Add(new ShakeIngredient(300, 200, L"salt"));
    Tick(10);
    EXPECT_LT(shaker->GetX(), 300) << "first to the left";
    EXPECT_GT(shaker->GetY(), 200) << "and down";
    int turns = 0;
    double lastX = 0;
    while (shaker && turns < 10) {
        lastX = shaker->GetX();
        const int before = shaker->mTurnCount;
        Tick(21);
        turns += shaker ? shaker->mTurnCount - before : 1;
    }
    EXPECT_FALSE(shaker);
    EXPECT_EQ(turns, 6);
    EXPECT_NE(lastX, 300) << "not moved back to its start";
}

} // namespace
} // namespace larkmead::test
