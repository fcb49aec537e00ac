/*
 * Plays the tossing step through simulated clicks and drags, then reads the result from the step's
 * own fields: food position and speed, tosses left, checklist marks and score. OpenDemo and
 * OpenOwn store the opened step in mFlip, which the other helpers read, so one of them has to run
 * first. PlaceFood comes before Toss, since Toss needs a path in the skillet and gives up without
 * one. Whole games are left to SkilletPlayer, while the tests of single details drive one toss by
 * hand.
 */
#include "minigames/KindFixture.h"

#include "anim/AnimationWidget.h"
#include "cooking/DraggableWidget.h"
#include "cooking/Skillet.h"
#include "minigames/SkilletPlayers.h"
#include "minigames/heat/Flip.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class FlipTest : public KindTest {
protected:
    /// "Sunrise Pancakes" tosses three pancakes twice each.
    Flip* OpenDemo() { return mFlip = Open<Flip>(L"sunrise_pancakes", 0); }

    Flip* OpenOwn(AttributeMap step) {
        // The name is forced, but the rest are defaults that try_emplace adds just where the test
        // gave no value. With {count: 2} passed in, the step gets count 2 and still flips 2 and
        // burn-time 700.
        step[L"name"] = L"flip";
        step.try_emplace(L"food", L"pancake");
        step.try_emplace(L"count", L"1");
        step.try_emplace(L"flips", L"2");
        step.try_emplace(L"burn-time", L"700");
        step.try_emplace(L"x", L"258");
        step.try_emplace(L"y", L"199");
        step.try_emplace(L"time", L"9000");
        return mFlip = OpenStep<Flip>({{.attributes = std::move(step)}});
    }

    SkilletPlayer Pans() { return SkilletPlayer(*mGame); }

    /// Clicks the icon and waits until the food lies in the pan with the toss offered.
    bool PlaceFood() {
        // The icon's centre is read after it stops gliding; taken earlier, the click could land
        // where the icon no longer is.
        if (!WaitUntilPlaying() ||
            !RunUntil([&] { return mFlip->mIcon->mVisible && !mFlip->mIcon->IsGliding(); }))
            return false;
        ClickAt(StepPlayer::CentreOf(mFlip->mIcon));
        // Visible food is not enough: Toss looks for the path at once and fails if it is not there
        // yet.
        return RunUntil([&] { return mFlip->mFood->mVisible && SkilletPlayer::FindPathIn(mFlip->mSkillet); });
    }

    /// Traces the toss gesture and waits for the toss.
    bool Toss() {
        Path* path = SkilletPlayer::FindPathIn(mFlip->mSkillet);
        if (!path)
            return false;
        // Taken before the drag, because the toss may already be counted while the drag is still
        // running.
        const int before = mFlip->mFlipsLeft;
        Drag(StepPlayer::TracePoints(*path));
        return RunUntil([&] { return mFlip->mFlipsLeft != before; }, 100);
    }

    int Marked(int state) const {
        return static_cast<int>(
            std::ranges::count(mFlip->mChecklist, state, &Minigame::ChecklistEntry::state));
    }

    Flip* mFlip = nullptr;
};

TEST_F(FlipTest, AGoodPlayerCatchesEveryPancakeAndServesThemAll) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mFlip->mChecklist.size(), 3u);
    // Three pancakes at two tosses each make 6.
    EXPECT_EQ(Pans().PlayWell(mFlip), 6);
    ASSERT_TRUE(mFlip->IsFinished());
    EXPECT_FALSE(mFlip->mTimedOut);
    EXPECT_EQ(Marked(Minigame::kItemDone), 3);
    EXPECT_EQ(mFlip->GetScore(), 100);
}

TEST_F(FlipTest, APlayerWhoNeverMovesThePanDropsEveryPancake) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Each pancake is lost on its first toss, so its second never happens: 3 tosses instead of 6.
    EXPECT_EQ(Pans().PlayWell(mFlip, false), 3);
    ASSERT_TRUE(mFlip->IsFinished());
    EXPECT_EQ(Marked(Minigame::kItemWrong), 3);
    EXPECT_EQ(mFlip->GetScore(), 0);
}

TEST_F(FlipTest, AMissedPancakeCracksWhereItFellAndTheNextComesLater) {
    ASSERT_NE(OpenOwn({{L"count", L"2"}}), nullptr);
    ASSERT_TRUE(PlaceFood());
    // Kept for comparison, since mFood moves on to another food once this one is cleared away.
    FlipFood* food = mFlip->mFood;
    const int restX = food->mX;
    // Upward speed is negative, so a value below kPlateTossSpeed means a harder throw, and zero is
    // reached at the top.
    ASSERT_TRUE(Toss());
    // Thrown at 22 pixels an update, slowing by 0.22: still faster than a throw onto the plate.
    EXPECT_LT(food->mVelocityY, FlipFood::kPlateTossSpeed);
    EXPECT_FALSE(food->mThrownOff);
    EXPECT_EQ(mFlip->mSkillet->mShakeRange, 150) << "the pan may be pulled while it flies";
    ASSERT_TRUE(RunUntil([&] { return food->mVelocityY >= 0; }));
    // The drift may go to either side, hence the absolute value. It equals the shake range of 150,
    // so the pan can just get under the food.
    EXPECT_EQ(std::abs(food->mX - restX), 150) << "it drifts aside at the top";
    EXPECT_EQ(food->GetFrame(), FlipFood::kTurned);
    // It went off the top of the screen; its shadow shows where it will land.
    ASSERT_TRUE(RunUntil([&] { return food->mVelocityY > 21; }));
    ExpectScreen("flip_falling");
    ASSERT_TRUE(RunUntil([&] { return food->mDropped; }));
    EXPECT_EQ(Marked(Minigame::kItemWrong), 1);
    EXPECT_EQ(mFlip->mSkillet->mShakeRange, 0);
    RunUpdates(*mGame, 5);
    ExpectScreen("flip_cracked");
    // The cracked one lies for 100 updates, then the next one's icon comes.
    RunUpdates(*mGame, 90);
    // 5 + 90 updates have passed since the fall, short of the 100, so the old food is still
    // current; the limit of 10 below spans the change.
    EXPECT_EQ(mFlip->mFood, food);
    ASSERT_TRUE(RunUntil([&] { return mFlip->mFood != food; }, 10));
    EXPECT_TRUE(mFlip->mIcon->mVisible);
    // With a count of 2, nothing is left once the second food is out, so mFoodsLeft does not
    // include the current one.
    EXPECT_EQ(mFlip->mFoodsLeft, 0);
}

TEST_F(FlipTest, WithOneFlipTheFirstTossGoesOntoThePlateWithoutDrift) {
    ASSERT_NE(OpenOwn({{L"flips", L"1"}}), nullptr);
    ASSERT_TRUE(PlaceFood());
    FlipFood* food = mFlip->mFood;
    const int restX = food->mX;
    const int restY = food->mY;
    ASSERT_TRUE(Toss());
    // The mirror of the catchable toss: at or above kPlateTossSpeed but still negative, so a
    // gentler upward throw.
    EXPECT_GE(food->mVelocityY, FlipFood::kPlateTossSpeed);
    EXPECT_LT(food->mVelocityY, 0);
    EXPECT_EQ(food->mLandingOffset, -20);
    EXPECT_TRUE(food->mThrownOff);
    EXPECT_EQ(mFlip->mSkillet->mShakeRange, 0) << "nothing to catch";
    ASSERT_NE(mFlip->mPlate, nullptr);
    ASSERT_TRUE(RunUntil([&] { return food->mLanded != FlipFood::kNeverLanded; }));
    EXPECT_EQ(food->mX, restX);
    // The landing offset of -20 puts the food 20 pixels higher than it lay in the pan, while x is
    // unchanged for want of drift.
    EXPECT_EQ(food->mY, restY - 20);
    EXPECT_EQ(mFlip->mPlate->mX, 188) << "the plate came in under it";
    ExpectScreen("flip_served");
    // The mark and the plate's departure come an update after the landing, so the picture above
    // still shows the food at rest.
    RunUpdates(*mGame);
    EXPECT_EQ(Marked(Minigame::kItemDone), 1);
    EXPECT_LT(food->mX, restX) << "the food leaves with the plate";
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFlip->GetScore(), 100);
}

TEST_F(FlipTest, ASideBurnsTheUpdateAfterItsTimeAndATossStartsTheCountAgain) {
    // Without a placing animation the food goes in at the click.
    ASSERT_NE(OpenOwn({{L"burn-time", L"150"}, {L"flips", L"3"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ClickAt(StepPlayer::CentreOf(mFlip->mIcon));
    FlipFood* food = mFlip->mFood;
    ASSERT_TRUE(food->mVisible);
    EXPECT_FALSE(mFlip->mIcon->mVisible);
    ASSERT_TRUE(Toss());
    // Caught: a fresh count on the other side.
    ASSERT_NO_FATAL_FAILURE(Pans().Catch(mFlip, food));
    ASSERT_TRUE(food->IsOnPan());
    EXPECT_EQ(food->mTimeOnPan, 1);
    // The count stands at 1 after the catch, so 149 more updates bring it to 150, exactly the burn
    // time, and the food is still good. The next update makes it 151 and burns it.
    RunUpdates(*mGame, 149);
    EXPECT_EQ(food->mBurnt, FlipFood::kNotBurnt);
    RunUpdates(*mGame);
    EXPECT_NE(food->mBurnt, FlipFood::kNotBurnt);
    EXPECT_EQ(food->GetFrame(), FlipFood::kBurntFrame);
    // The checklist follows one update behind the burning.
    RunUpdates(*mGame);
    EXPECT_EQ(Marked(Minigame::kItemWrong), 1);
    EXPECT_EQ(SkilletPlayer::FindPathIn(mFlip->mSkillet), nullptr) << "a burnt food is not tossed";
    ASSERT_TRUE(WaitUntilFinished(200));
}

TEST_F(FlipTest, TheIconIsGoneWhileTheBatterGoesIn) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return !mFlip->mIcon->IsGliding(); }));
    const Point icon = StepPlayer::CentreOf(mFlip->mIcon);
    ClickAt(icon);
    ASSERT_NE(mFlip->mPlaceAnimation.Get(), nullptr);
    // The address identifies this one animation: had the second click restarted it, the pointer
    // would differ.
    AnimationWidget* placing = mFlip->mPlaceAnimation.Get();
    ClickAt(icon);
    EXPECT_EQ(mFlip->mPlaceAnimation.Get(), placing) << "a second click starts nothing";
    EXPECT_FALSE(mFlip->mFood->mVisible);
    ASSERT_TRUE(RunUntil([&] { return mFlip->mFood->mVisible; }));
    EXPECT_EQ(mFlip->mPlaceAnimation.Get(), nullptr);
}

TEST_F(FlipTest, NoFoodsEndTheStepAtOnce) {
    ASSERT_NE(OpenOwn({{L"count", L"0"}}), nullptr);
    ASSERT_TRUE(WaitUntilFinished(300));
    // No food is ever created for a count of 0, and an empty step earns 0 points, not full marks.
    EXPECT_EQ(mFlip->mFood, nullptr);
    EXPECT_EQ(mFlip->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
