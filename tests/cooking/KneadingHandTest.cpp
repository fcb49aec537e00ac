/*
 * Drives one kneading hand update by update and checks where its palm goes, how its fingers close
 * and what it draws. The fixture supplies flat-coloured pictures, so a single rendered pixel tells
 * which pose is showing. Positions are compared at the palm, 30 right of and 145 below the
 * widget's corner: a palm at (300, 300) means a widget at (270, 155).
 */
#include "cooking/KneadingHand.h"

#include "cooking/KitchenFixture.h"

namespace larkmead::test {
namespace {

class KneadingHandTest : public KitchenTest {
protected:
    KneadingHandTest() {
        // Open, half closed, closed; each pose 60 wide, so the palm point is 30 right of the widget.
        AddCells(L"knead_righthand", 60, 160, 3, {kWhiteCell, kGreenCell, kRedPixel});
        AddSolidImage(L"knead_rightarm", 20, 100, kBluePixel);
        // The first pair is the palm's start, the second the pivot for CircleAround, 100 to its
        // right.
        mHand = Add(new KneadingHand(300, 300, 400, 300));
    }

    Point Palm() const { return mHand->GetPalmPoint(); }
    uint32_t Pose() { return PixelAt(*Render(), mHand->mX + 5, mHand->mY + 5); }

    WeakRef<KneadingHand> mHand;
};

TEST_F(KneadingHandTest, StartsAtRestOnItsStartAndSettlesThereWhenToldToMoveOn) {
    EXPECT_EQ(Palm(), Point(300, 300));
    EXPECT_EQ(Point(mHand->mX, mHand->mY), Point(270, 155));
    // Moving on with nothing queued keeps the hand where it started.
    mHand->NextWaypoint();
    Tick(5);
    EXPECT_EQ(Palm(), Point(300, 300));
    // The arm hangs below the hand, 33 to the right, overlapping it by one row.
    const auto picture = Render();
    // The hand covers rows 155 to 314, so this pixel is in its last row and already shows the arm.
    EXPECT_EQ(PixelAt(*picture, 270 + 33, 155 + 159), kBluePixel);
    EXPECT_EQ(PixelAt(*picture, 270 + 32, 155 + 170), kBlackPixel);
}

TEST_F(KneadingHandTest, VisitsTheWayPointsInTurnAndSettlesExactlyOnTheLast) {
    // The two legs are about 54 and 50 pixels long and 3.3 divides neither evenly, so an exact
    // landing needs a shortened last step.
    mHand->MoveThrough(350, 320, 310, 290, 3.3);
    EXPECT_EQ(mHand->mSqueezeStep, 1);
    std::vector<Point> palms;
    for (int update = 0; update < 60; ++update, Tick())
        palms.push_back(Palm());
    EXPECT_TRUE(std::ranges::find(palms, Point(350, 320)) != palms.end()) << "the first point is reached";
    EXPECT_EQ(palms.back(), Point(310, 290));
    EXPECT_EQ(mHand->GetX(), 280);
    EXPECT_EQ(mHand->GetY(), 145);
    EXPECT_EQ(mHand->mVelocity, FPoint{});
}

TEST_F(KneadingHandTest, AMoveWhileOthersAreQueuedStartsTowardTheQueuesFront) {
    mHand->MoveThrough(400, 300, 300, 400, 2);
    Tick(5);
    // Two equal points are queued as one. The unreached (400, 300) is given up, (300, 400) becomes
    // the target, and (200, 300) is left as the single entry.
    mHand->MoveThrough(200, 300, 200, 300, 2);
    EXPECT_EQ(mHand->mTarget, mHand->PalmToPosition(300, 400));
    EXPECT_EQ(mHand->mWaypoints.size(), 1u);
    EXPECT_TRUE(RunUntil(mApp, [&] { return Palm() == Point(200, 300) && mHand->mVelocity == FPoint{}; }));
}

TEST_F(KneadingHandTest, FingersCloseAndOpenOnceUnlessBothPointsAreTheSame) {
    mHand->MoveThrough(320, 300, 320, 300, 1);
    EXPECT_EQ(mHand->mSqueezeStep, 0);
    EXPECT_EQ(mHand->mWaypoints.size(), 0u);
    Tick(10);
    EXPECT_EQ(mHand->mSqueezeCounter, 0);

    mHand->MoveThrough(320, 300, 340, 300, 0.1);
    std::vector<int> counters;
    std::vector<uint32_t> poses;
    for (int update = 0; update < 70; ++update) {
        Tick();
        counters.push_back(mHand->mSqueezeCounter);
        poses.push_back(Pose());
    }
    // The counter climbs to 31 in 31 updates and falls back in 31 more. On the way out entry 30 +
    // n holds 31 - n, so entry 43 is at 18, still closed, and entry 44 at 17, half closed.
    EXPECT_EQ(*std::ranges::max_element(counters), 31);
    EXPECT_EQ(counters[30], 31);
    EXPECT_EQ(counters[61], 0);
    EXPECT_EQ(counters.back(), 0) << "it stops after one squeeze";
    // Poses change at 13 and 18 on the way in and on the way out.
    EXPECT_EQ(poses[11], kWhiteCell);
    EXPECT_EQ(poses[12], kGreenCell);
    EXPECT_EQ(poses[16], kGreenCell);
    EXPECT_EQ(poses[17], kRedPixel);
    EXPECT_EQ(poses[30 + 13], kRedPixel);
    EXPECT_EQ(poses[30 + 14], kGreenCell);
    EXPECT_EQ(poses[30 + 18], kGreenCell);
    EXPECT_EQ(poses[30 + 19], kWhiteCell);
}

TEST_F(KneadingHandTest, CircleSweepsAFullTurnAboutThePivotThenHeadsOn) {
    mHand->CircleAround(true, 350, 250, 4);
    bool wentRound = false;
    for (int update = 0; update < 200 && mHand->IsCircling(); ++update) {
        Tick();
        // The straight way from (300, 300) to (350, 250) stays left of 450, so passing it proves
        // the hand went round.
        wentRound |= Palm().x > 450;
    }
    EXPECT_TRUE(wentRound) << "the far side of the pivot";
    EXPECT_TRUE(RunUntil(mApp, [&] { return mHand->mVelocity == FPoint{} && !mHand->IsCircling(); }));
    EXPECT_EQ(Palm(), Point(350, 250));
}

} // namespace
} // namespace larkmead::test
