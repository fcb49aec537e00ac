/*
 * Runs a pot on its burner through heat, smoke, food changes and shaking, mostly by ticking the
 * scene and then reading the pot's children and timers. Food and smoke puffs are both children of
 * the pot, so their positions are relative to it. Heat and food together start the smoke, the lid
 * hides it, and a puff lives as long as the 200-update script registered here.
 */
#include "cooking/CookingPot.h"

#include "anim/AnimationWidget.h"
#include "cooking/KitchenFixture.h"
#include "platform/os/Random.h"
#include "widgets/DynamicWidget.h"

namespace larkmead::test {
namespace {

class CookingPotTest : public KitchenTest {
protected:
    // The pictures are registered before the pot is built, and mPotImage must be set before it is
    // passed on. Each cell of the flame and the potato has a size the tests use in their sums, and
    // the potato's three colours are its three frames.
    CookingPotTest() {
        AddCells(L"burner_fire", 60, 20, 2, std::vector<uint32_t>(6, kYellowCell));
        mPotImage = AddSolidImage(L"pot", 200, 150, kRedPixel);
        AddCells(L"boil_potato", 20, 10, 3, {kWhiteCell, kGreenCell, kCyanCell});
        AddSolidImage(L"boil_carrot", 20, 10, kMagentaCell);
        AddPauseScript(L"smoke", 200);
        // Burner at (100, 400); the pot 250 above it, centred over the flame.
        mPot = Add(new CookingPot(100, 400, mPotImage, 0, -250, 40, 20, L"boil_", 100, 10, 80, 20));
    }

    // Counts the puffs among the children, not in mSmokePuffs, so a puff that left the list but
    // stayed in the pot would still show up. The food is of another type and is not counted.
    int CountPuffs() const {
        return int(std::ranges::count_if(mPot->GetChildren(), [](const Widget* child) {
            return dynamic_cast<const AnimationWidget*>(child) != nullptr;
        }));
    }

    Image* mPotImage;
    WeakRef<CookingPot> mPot;
};

TEST_F(CookingPotTest, StandsOverTheFlameThatItDrawsBeneathItself) {
    // The flame is 60 wide and starts at 100, so its centre is 130. Half of the 200-pixel pot to
    // the left of that gives x 30, and 400 - 250 gives y 150.
    EXPECT_EQ(Point(mPot->mX, mPot->mY), Point(100 + 30 - 100, 150));
    mPot->mBurner.SetHeatLevel(1);
    const auto picture = Render();
    EXPECT_EQ(PixelAt(*picture, 130, 410), kYellowCell) << "below the pot";
    EXPECT_EQ(PixelAt(*picture, 130, 290), kRedPixel) << "the pot hides the rest";
}

TEST_F(CookingPotTest, SmokeRisesOnlyWhileTheBurnerIsOnAndFoodIsIn) {
    Tick(200);
    EXPECT_EQ(CountPuffs(), 0) << "cold and empty";
    mPot->mBurner.SetHeatLevel(2);
    Tick(200);
    EXPECT_EQ(CountPuffs(), 0) << "hot but empty";
    mPot->SetFoodImage(L"potato", false, false, 3);
    Tick();
    EXPECT_EQ(CountPuffs(), 1) << "from the first update with food";

    // The puffs crowd toward the centre of the smoke area.
    for (const Widget* child : mPot->GetChildren()) {
        if (dynamic_cast<const AnimationWidget*>(child)) {
            EXPECT_LE(std::abs(child->mX - 100), 80);
            EXPECT_LE(std::abs(child->mY - 10), 20);
        }
    }
}

TEST_F(CookingPotTest, PuffsComeFasterTheHotterTheBurner) {
    mPot->SetFoodImage(L"potato", false, false, 3);
    // Each range holds 40 values and moves down by 15 per heat level: 80 - 15 x level, plus 0 to
    // 39.
    for (const auto& [level, fewest, most] : {std::tuple{1, 65, 104}, {2, 50, 89}, {3, 35, 74}}) {
        mPot->mBurner.SetHeatLevel(level);
        for (int seed = 0; seed < 30; ++seed) {
            SeedRandom(seed);
            // An expired timer makes the next update release a puff and draw a new wait, which is
            // the value checked. The fixed seeds make the draws repeatable.
            mPot->mSmokeTimer = 0;
            Tick();
            EXPECT_GE(mPot->mSmokeTimer, fewest) << level;
            EXPECT_LE(mPot->mSmokeTimer, most) << level;
        }
    }
}

TEST_F(CookingPotTest, CoverHidesThePuffsAndFinishedPuffsLeaveTheList) {
    mPot->SetFoodImage(L"potato", false, false, 3);
    mPot->mBurner.SetHeatLevel(3);
    // At level 3 a wait is at most 74 updates, so 80 bring at least two puffs, and the first is
    // still there because its script lasts 200.
    Tick(80);
    ASSERT_GE(mPot->mSmokePuffs.size(), 2u);
    mPot->SetCovered(true);
    for (AnimationWidget* puff : mPot->mSmokePuffs)
        EXPECT_FALSE(puff->mVisible);
    mPot->mSmokeTimer = 0;
    Tick();
    // A new puff is added behind the other children, so the last child is the one just released.
    EXPECT_FALSE(mPot->GetChildren().back()->mVisible) << "a new puff under the lid is hidden";

    mPot->mBurner.SetHeatLevel(0);
    // With the burner off no puff is added, and 300 updates outlast the 200 of the youngest one.
    Tick(300);
    EXPECT_TRUE(mPot->mSmokePuffs.empty());
    EXPECT_EQ(CountPuffs(), 0);
    mPot->SetCovered(false);
}

TEST_F(CookingPotTest, FoodChangesAtOnceOrCrossFades) {
    // A fade without food to fade from shows the food at once, unless asked to fade it in.
    mPot->SetFoodImage(L"potato", true, false, 3);
    EXPECT_EQ(mPot->GetFood()->GetOpacity(), 1);
    // Takes the food out again, so that the next call also starts from an empty pot and differs
    // only in asking for the fade-in.
    mPot->ReplaceFood(nullptr, false, 1, 0);
    mPot->SetFoodImage(L"potato", true, true, 3);
    EXPECT_EQ(mPot->GetFood()->GetOpacity(), 0);
    // A fade takes 100 updates, so half of them bring the opacity to about 0.5 and the next 61
    // finish it.
    Tick(50);
    EXPECT_NEAR(mPot->GetFood()->GetOpacity(), 0.5, 0.02);
    Tick(60);

    // The frame already shown changes nothing; another one cross-fades, the old one held 25 updates first.
    DynamicWidget* first = mPot->GetFood();
    mPot->ShowFoodFrame(true, 0);
    EXPECT_EQ(mPot->GetFood(), first);
    EXPECT_EQ(mPot->GetChildren().size(), 1u);
    mPot->ShowFoodFrame(true, 2);
    DynamicWidget* second = mPot->GetFood();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetFrame(), 2);
    EXPECT_EQ(second->mImage->GetColumns(), 3);
    // The old food deletes itself, so the test holds it by a weak reference, which then becomes
    // null, and not by a plain pointer.
    WeakRef<DynamicWidget> old = first;
    Tick(24);
    EXPECT_EQ(old->GetOpacity(), 1);
    // Together with the 24 before, this makes 135 updates, enough for the 25 of waiting and the
    // 100 of fading.
    Tick(111);
    EXPECT_FALSE(old) << "the faded food removes itself";
    EXPECT_EQ(second->GetOpacity(), 1);

    mPot->SetFoodImage(L"carrot", false, false, 1);
    Tick();
    EXPECT_EQ(mPot->GetChildren().size(), 1u) << "without a fade the old food goes at once";
    EXPECT_EQ(PixelAt(*Render(), 30 + 40 + 5, 150 + 20 + 5), kMagentaCell);
}

TEST_F(CookingPotTest, FoodUnderAVisibleLidMovesWithThePotAndLagsWithout) {
    mPot->SetFoodImage(L"potato", false, false, 3);
    auto lid = Add(new PassiveWidget(60, 130, nullptr));
    for (const bool lidShows : {true, false}) {
        SCOPED_TRACE(lidShows);
        lid->SetVisible(lidShows);
        mPot->Shake(-20, 2, 10, lid, nullptr);
        std::vector<int> potYs, foodYs;
        for (int update = 0; update < 25; ++update) {
            Tick();
            potYs.push_back(mPot->mY);
            // The food's mY is relative to the pot, so adding the pot's gives its place on the
            // screen.
            foodYs.push_back(mPot->mY + mPot->GetFood()->mY);
        }
        EXPECT_EQ(*std::ranges::min_element(potYs), 130) << "20 above its rest";
        EXPECT_EQ(potYs.back(), 150);
        EXPECT_EQ(lid->mY, 130) << "the lid went up and came back with the pot";
        // A visible lid keeps the food at 20 below the pot's top throughout. With the lid hidden,
        // the food follows 10 updates late, so its update 19 matches the pot's update 9.
        if (lidShows) {
            for (int update = 0; update < 25; ++update)
                EXPECT_EQ(foodYs[update], potYs[update] + 20) << update;
        } else {
            // The food keeps its place on the screen for the delay, then repeats the pot's path.
            EXPECT_EQ(foodYs[5], 170);
            EXPECT_EQ(foodYs[9], 170);
            EXPECT_EQ(foodYs[10 + 9], potYs[9] + 20);
            Tick(30);
            EXPECT_EQ(mPot->GetFood()->mY, 20) << "back in its place";
            EXPECT_TRUE(mPot->mPendingOffsets.empty());
        }
    }
}

TEST_F(CookingPotTest, OverThePotMeansBetweenTheRimsAndAboveTheLine) {
    // The pot spans x 30 to 230 and y 150 to 300.
    for (const auto& [x, y, width, height, over] : {std::tuple{66, 100, 20, 20, false},
                                                    {67, 100, 20, 20, true},
                                                    {172, 100, 20, 20, true},
                                                    {173, 100, 20, 20, false},
                                                    {67, 259, 20, 20, true},
                                                    {67, 260, 20, 20, false}}) {
        PassiveWidget widget(x, y, nullptr);
        widget.mWidth = width;
        widget.mHeight = height;
        EXPECT_EQ(mPot->IsOverPot(&widget), over) << x << ", " << y;
    }
}

} // namespace
} // namespace larkmead::test
