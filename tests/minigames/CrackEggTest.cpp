/*
 * Checks how eggs are knocked open on the rim of a bowl and how each one's place decides whether
 * its contents count as progress or as a mistake. The fixture opens a step and waits until play
 * begins, so that tests find the first egg in place. Some tests use simulated mouse play, while
 * others call the egg's own methods with chosen positions and speeds to pin exact limits. An
 * opened egg is replaced by the next until the step finishes, so positions needed later are read
 * before the first one goes.
 */
#include "minigames/KindFixture.h"
#include "minigames/MeasurePlayers.h"
#include "platform/audio/SoundManager.h"

#include "minigames/ingredients/CrackEgg.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class CrackEggTest : public KindTest {
protected:
    /// The first step of "Terrace Eggs": three eggs.
    CrackEgg* OpenDemo() { return Started(Open<CrackEgg>(L"terrace_eggs", 0)); }

    CrackEgg* OpenEggs(int eggs) {
        return Started(OpenStep<CrackEgg>(
            {{.attributes = {
                  {L"name", L"crack-egg"}, {L"time", L"6000"}, {L"eggs", std::to_wstring(eggs)}}}}));
    }

    // A null step is passed through, so the caller's ASSERT reports it. The wait uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    CrackEgg* Started(CrackEgg* eggs) {
        mEggs = eggs;
        if (mEggs) {
            EXPECT_TRUE(WaitUntilPlaying());
        }
        return mEggs;
    }

    // Returns a new player on each call, so a test that holds an egg across several moves keeps
    // the pointer position itself.
    MeasurePlayer Hands() { return MeasurePlayer(*mGame); }

    /// Opens the egg in play where it stands and waits until the next one comes; whether its contents went
    /// into the bowl.
    bool OpenEggAt(int x) {
        CrackableEgg* egg = mEggs->mEgg;
        EXPECT_NE(egg, nullptr);
        if (!egg)
            return false;
        egg->PlaceAt(x, egg->mRimY);
        // The larger of the two speeds completes the crack even when a definition sets the burst
        // below it: with 20 and 60 the knock is 60.
        egg->Knock(std::max(mEggs->mExplodeSpeed, mEggs->mCrackSpeed));
        // The last egg has no successor, so the end of the step has to stop the wait too.
        EXPECT_TRUE(RunUntil([&] { return mEggs->mEgg != egg || mEggs->IsFinished(); }, 400));
        // Progress rises only for an egg in the bowl. Going from 0 to 0.25 returns true and stores
        // 0.25; if the next egg misses, progress stays at 0.25 and the result is false.
        return mEggs->mProgress > mLastProgress ? (mLastProgress = mEggs->mProgress, true) : false;
    }

    int CountPlaying(const std::wstring& sound) const {
        return mGame->mSoundManager->CountPlaying(LookupSoundId(sound));
    }

    CrackEgg* mEggs = nullptr;
    // Progress as of the last egg that landed in the bowl. It is not reset on opening, so a test
    // using OpenEggAt should open just one step.
    double mLastProgress = 0;
};

TEST_F(CrackEggTest, GentleTapsOnTheRimOverTheBowlCrackEveryEggIntoIt) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mEggs->mItemCount, 3);
    Hands().Play(mEggs, true);
    ASSERT_TRUE(mEggs->IsFinished());
    EXPECT_FALSE(mEggs->mTimedOut);
    EXPECT_DOUBLE_EQ(mEggs->mProgress, 1);
    EXPECT_EQ(mEggs->mMistakes, 0);
    EXPECT_EQ(mEggs->GetScore(), 100);
}

TEST_F(CrackEggTest, EggsSlammedIntoTheBowlsSideBurstOutsideIt) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().Play(mEggs, false);
    ASSERT_TRUE(mEggs->IsFinished());
    EXPECT_FALSE(mEggs->mTimedOut);
    EXPECT_EQ(mEggs->mProgress, 0);
    // Each of the three burst eggs adds a third, so the mistakes come to 1 and the step ends
    // without waiting for the clock.
    EXPECT_DOUBLE_EQ(mEggs->mMistakes, 1);
    EXPECT_EQ(mEggs->GetScore(), 0);
}

TEST_F(CrackEggTest, KnocksAddUpToACrack) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The first three values set up the egg, the knocks are applied in order, and the last three
    // are the state expected afterwards.
    struct Case {
        int tap, crack, explode;
        std::vector<int> knocks;
        int total;
        int limit;
        int timer;
    };
    // The first crack shows once the total reaches the crack speed less one tap. For 30 and 8 that
    // is 22, so 8 + 8 = 16 shows nothing and 24 does.
    const Case cases[] = {
        // A knock slower than a tap counts for nothing.
        {8, 30, 70, {7}, 0, 0, 0},
        {8, 20, 70, {10, 10}, 20, CrackableEgg::kEndTime, 0},
        // 24 is at least 30 - 8: the first crack shows; the fourth tap completes it.
        {8, 30, 70, {8, 8, 8}, 24, CrackableEgg::kTicksPerFrame, 0},
        {8, 30, 70, {8, 8, 8, 8}, 32, CrackableEgg::kEndTime, 0},
        // Too hard: the shell bursts open at once.
        {8, 30, 70, {70}, 70, CrackableEgg::kEndTime, CrackableEgg::kOpenTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.knocks));
        // This egg stands apart from the running step and no update runs in the loop, so the timer
        // is exactly what the knocks left it at.
        CrackableEgg egg(500, 150, 90, 520, 800, 450, 300, 150, c.tap, c.crack, c.explode,
                         LookupSoundId(L"egg_tap"), LookupSoundId(L"egg_crack"));
        for (const int speed : c.knocks)
            egg.Knock(speed);
        EXPECT_EQ(egg.mKnocks, c.total);
        EXPECT_EQ(egg.mTimerLimit, c.limit);
        EXPECT_EQ(egg.mTimer, c.timer);
    }
    // Only knocks that count are heard.
    const int before = CountPlaying(L"egg_tap");
    // A single counted knock of 8 is below the 22 that shows a crack, so this egg needs only its
    // tap sound.
    CrackableEgg egg(500, 150, 90, 520, 800, 450, 300, 150, 8, 30, 70, LookupSoundId(L"egg_tap"), -1);
    egg.Knock(7);
    RunUpdates(*mGame);
    // Compared with an earlier count because taps from the cases above may still be sounding.
    EXPECT_EQ(CountPlaying(L"egg_tap"), before);
    egg.Knock(8);
    RunUpdates(*mGame);
    EXPECT_EQ(CountPlaying(L"egg_tap"), before + 1);
}

TEST_F(CrackEggTest, ABurstBelowTheCrackSpeedStillLetsTheContentsFall) {
    // A definition whose burst is softer than its crack: the burst counts as a full crack.
    Definition(L"crack-egg")[L"explode-speed"] = L"20";
    Definition(L"crack-egg")[L"crack-speed"] = L"60";
    ASSERT_NE(OpenDemo(), nullptr);
    const CrackableEgg* first = mEggs->mEgg;
    ASSERT_NE(first, nullptr);
    Hands().CrackOne(mEggs, false);
    EXPECT_GE(first->mTimer, CrackableEgg::kOpenTime);
    // The knocks alone stayed below the crack speed, so the shell can only have opened through the
    // burst.
    EXPECT_LT(first->mKnocks, 60);
    ASSERT_TRUE(RunUntil([&] { return mEggs->mEgg != first; }, 200)) << "the egg hangs open";
    EXPECT_DOUBLE_EQ(mEggs->mMistakes, 1.0 / 3);
    Hands().Play(mEggs, false);
    EXPECT_TRUE(mEggs->IsFinished());
    EXPECT_FALSE(mEggs->mTimedOut);
}

TEST_F(CrackEggTest, TheRimStopsTheEggAndOnlyAKnockThereCounts) {
    ASSERT_NE(OpenDemo(), nullptr);
    CrackableEgg& egg = *mEggs->mEgg;
    const int half = egg.mWidth / 2;
    const int rimX = egg.mRimX;
    const int rimY = egg.mRimY;
    // From above, onto the rim: stopped on its line.
    egg.PlaceAt(rimX - 50, rimY - 10);
    // The drag point is the egg's centre, so half its size is added to the corner aimed at. The
    // drag aims 30 below the rim, but the egg stops on the rim's line.
    egg.DragTo(rimX - 50 + half, rimY + 30 + egg.mHeight / 2, 12);
    EXPECT_EQ(egg.mX, rimX - 50);
    EXPECT_EQ(egg.mY, rimY);
    EXPECT_EQ(egg.mKnocks, 12);
    // From the right, into the bowl's side: stopped at its edge.
    egg.PlaceAt(rimX + 30, rimY + 40);
    // Aims 100 left of the rim's corner and is held at the corner itself. The knock of 9 joins the
    // earlier 12 to make 21.
    egg.DragTo(rimX - 100 + half, rimY + 40 + egg.mHeight / 2, 9);
    EXPECT_EQ(egg.mX, rimX);
    EXPECT_EQ(egg.mY, rimY + 40);
    EXPECT_EQ(egg.mKnocks, 21);
    // Onto the rim far from its corner: stopped, but no knock.
    egg.PlaceAt(rimX - 150, rimY - 10);
    // Contact 50 from the corner counted above, but at 150 the same speed of 12 adds nothing and
    // the total stays at 21.
    egg.DragTo(rimX - 150 + half, rimY + 30 + egg.mHeight / 2, 12);
    EXPECT_EQ(egg.mY, rimY);
    EXPECT_EQ(egg.mKnocks, 21);
    // Once the shell is open the egg stays where it is.
    egg.mTimer = CrackableEgg::kOpenTime;
    egg.DragTo(600, 150, 0);
    EXPECT_EQ(egg.mX, rimX - 150);
}

TEST_F(CrackEggTest, WhereTheShellOpensDecidesBowlOrFloor) {
    // One egg for each case below, so the step finishes with the last of them.
    ASSERT_NE(OpenEggs(6), nullptr);
    const CrackableEgg& egg = *mEggs->mEgg;
    // Copied now because the reference is to the first egg, which is replaced after the first
    // case.
    const int rimX = egg.mRimX;
    const int half = egg.mWidth / 2;
    const int bowlLeft = egg.mBowlLeft;
    struct Case {
        int x;
        bool inBowl;
    };
    // An egg lands in the bowl when its left edge is right of bowlLeft and its middle is left of
    // the rim, both limits excluded. With the rim at 500 and an egg 60 wide, 469 is in and 470 is
    // out.
    for (const Case c : {Case{rimX, false},
                         {rimX - half, false},
                         {rimX - half - 1, true},
                         {bowlLeft + 1, true},
                         {bowlLeft, false},
                         {bowlLeft - 40, false}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(OpenEggAt(c.x), c.inBowl);
    }
    EXPECT_TRUE(mEggs->IsFinished());
}

TEST_F(CrackEggTest, HalfTheEggsInTheBowlStillScoreFifty) {
    ASSERT_NE(OpenEggs(4), nullptr);
    const int inside = mEggs->mEgg->mRimX - 100;
    const int outside = mEggs->mEgg->mRimX;
    for (const int x : {inside, outside, inside, outside})
        OpenEggAt(x);
    ASSERT_TRUE(mEggs->IsFinished());
    EXPECT_DOUBLE_EQ(mEggs->mProgress, 0.5);
    EXPECT_DOUBLE_EQ(mEggs->mMistakes, 0.5);
    // The mistakes take nothing further off: half the progress is a score of 50.
    EXPECT_EQ(mEggs->GetScore(), 50);
}

TEST_F(CrackEggTest, AStepWithoutEggsEndsOnceItStarts) {
    ASSERT_NE(OpenEggs(0), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no eggs"));
    // The opening helper has already seen play begin, so the step ends after its start and not
    // during setup.
    EXPECT_EQ(mEggs->mEgg, nullptr);
    EXPECT_TRUE(WaitUntilFinished(2000));
    EXPECT_FALSE(mEggs->mTimedOut);
    EXPECT_EQ(mEggs->GetScore(), 0);
}

TEST_F(CrackEggTest, TheEggCracksOnTheRimAndItsContentsFallIntoTheBowl) {
    ASSERT_NE(OpenDemo(), nullptr);
    CrackableEgg& egg = *mEggs->mEgg;
    ExpectScreen("crack_egg_whole");
    // Starts 10 above the rim, so that each downward stroke of 12 reaches it and each upward one
    // lifts the egg clear for the next knock.
    Point pointer = Hands().TakeEggTo(egg, {egg.mRimX - 70, egg.mRimY - 10});
    Hands().MoveHeld(pointer, {pointer.x, pointer.y + 12}, 12);
    Hands().MoveHeld(pointer, {pointer.x, pointer.y - 12}, 12);
    Hands().MoveHeld(pointer, {pointer.x, pointer.y + 12}, 12);
    // Two knocks are enough for the first crack, and the third completes it.
    EXPECT_EQ(egg.mTimerLimit, CrackableEgg::kTicksPerFrame);
    Hands().MoveHeld(pointer, {pointer.x, pointer.y - 12}, 12);
    Hands().MoveHeld(pointer, {pointer.x, pointer.y + 12}, 12);
    EXPECT_EQ(egg.mTimerLimit, CrackableEgg::kEndTime);
    MouseUp(*mGame, pointer.x, pointer.y);
    // Five ticks past the second frame change keeps the picture away from the moment when the
    // frame switches.
    ASSERT_TRUE(RunUntil([&] { return egg.mTimer >= 2 * CrackableEgg::kTicksPerFrame + 5; }));
    ExpectScreen("crack_egg_cracking");
    // The contents exist only from a certain point of the opening, so whether they go into the
    // bowl is checked once they have appeared.
    ASSERT_TRUE(RunUntil([&] { return egg.mContents != nullptr; }));
    EXPECT_TRUE(egg.mInBowl);
    RunUpdates(*mGame, 2);
    ExpectScreen("crack_egg_falling");
}

} // namespace
} // namespace larkmead::test
