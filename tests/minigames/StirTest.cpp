/*
 * Plays the stirring step with simulated drags and checks which traces count, where the whisk
 * stands between gestures and when the step ends. The fixture opens a recipe's step or builds one
 * with a chosen gesture count, and keeps it in one pointer that the helpers read, so a test has to
 * open a step before it calls them. The usual loop waits until a path is on offer, drags along its
 * points and then looks at the step's counters.
 */
#include "minigames/KindFixture.h"

#include "minigames/heat/Stir.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace larkmead::test {
namespace {

class StirTest : public KindTest {
protected:
    /// The stir step of "Lagoon Cream": six gestures in a bowl of mango.
    Stir* OpenDemo() { return mStir = Open<Stir>(L"lagoon_cream", 2); }

    Stir* OpenCount(int count) {
        return mStir = OpenStep<Stir>({{.attributes = {{L"name", L"stir"},
                                                       {L"food", L"tomato"},
                                                       {L"count", std::to_wstring(count)},
                                                       {L"time", L"4000"}}}});
    }

    // Success also covers a step that has finished, and then there may be no path. A caller that
    // dereferences FindPath() must know that gestures remain or ask IsFinished() first.
    bool WaitForGesture() {
        return WaitUntilPlaying() && RunUntil([&] { return mStir->IsFinished() || FindPath() != nullptr; });
    }

    int PlayWell() { return Player().PlayWell(mStir); }

    Stir* mStir = nullptr;
};

TEST_F(StirTest, AGoodPlayerTracesEveryGestureForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(PlayWell(), 6);
    ASSERT_TRUE(mStir->IsFinished());
    EXPECT_FALSE(mStir->mTimedOut);
    EXPECT_EQ(mStir->GetScore(), 100);
    EXPECT_DOUBLE_EQ(mStir->mStirredFood->GetOpacity(), 1) << "the stirred look has faded in completely";
}

TEST_F(StirTest, TheBowlShowsTheGestureAndTheStirredLookFadesIn) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForGesture());
    ExpectScreen("stir_first_gesture");
    for (int gesture = 0; gesture < 3; ++gesture) {
        ASSERT_TRUE(WaitForGesture());
        Drag(TracePoints(*FindPath()));
    }
    RunUpdates(*mGame, 40);
    ExpectScreen("stir_half_stirred");
}

TEST_F(StirTest, APlayerWhoTracesEachGestureBackwardsGetsNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForGesture());
    // Kept to compare identity afterwards: a reversed trace must neither complete the gesture nor
    // swap it for a new one.
    const Path* first = FindPath();
    for (int tries = 0; tries < 3 && !mStir->IsFinished(); ++tries) {
        std::vector<Point> points = TracePoints(*FindPath());
        std::ranges::reverse(points);
        Drag(points);
    }
    EXPECT_EQ(FindPath(), first) << "the same gesture is still waiting";
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mStir->mTimedOut);
    EXPECT_EQ(mStir->mProgress, 0);
    EXPECT_EQ(mStir->GetScore(), 0);
}

TEST_F(StirTest, QuarterTurnsWrapRoundTheBowl) {
    struct Case {
        int position;
        int turns;
        int expected;
    };
    // Five quarter turns against the direction from the top are 4 - 5 = -1 turns.
    const Case cases[] = {{0, -1, 3}, {0, 3, 3}, {0, 5, 1}, {3, 1, 0}, {2, 2, 0}, {1, -3, 2}, {3, 4, 3}};
    // Sums below zero need care because % keeps the sign in C++: 1 - 3 = -2 has to give position
    // 2, not -2.
    for (const Case& c : cases)
        EXPECT_EQ(Stir::TurnPosition(c.position, c.turns), c.expected) << c.position << " + " << c.turns;
}

TEST_F(StirTest, EachGestureStartsWhereTheWhiskStands) {
    ASSERT_NE(OpenCount(4), nullptr);
    // The wait succeeds at the end of the step too, so the second condition stops the loop before
    // a null path is dereferenced.
    while (WaitForGesture() && !mStir->IsFinished()) {
        const Path* path = FindPath();
        if (const auto* circle = dynamic_cast<const CirclePath*>(path)) {
            EXPECT_EQ(circle->mPosition, mStir->mWhiskPosition);
        }
        if (const auto* zigzag = dynamic_cast<const ZigZagPath*>(path)) {
            EXPECT_EQ(zigzag->mRotation, mStir->mWhiskPosition);
        }
        Drag(TracePoints(*path));
        EXPECT_GE(mStir->mWhiskPosition, 0);
        EXPECT_LE(mStir->mWhiskPosition, 3);
    }
    EXPECT_EQ(mStir->GetScore(), 100);
}

TEST_F(StirTest, ANewGestureWaitsForTheWhiskAndTheFade) {
    ASSERT_NE(OpenCount(1), nullptr);
    ASSERT_TRUE(WaitForGesture());
    Drag(TracePoints(*FindPath()));
    // The gesture may sit in either counter at this moment, so the sum is checked: it is counted
    // exactly once.
    EXPECT_EQ(mStir->mSuccessCount + mStir->mProgress, 1);
    // Whichever ends last, the whisk's motion or the fade to full, the step waits for it.
    ASSERT_TRUE(RunUntil([&] { return mStir->IsFinished(); }));
    EXPECT_FALSE(mStir->mWhisk->IsMoving());
    EXPECT_FALSE(mStir->mStirredFood->IsMoving());
    EXPECT_DOUBLE_EQ(mStir->mStirredFood->GetOpacity(), 1);
}

TEST_F(StirTest, NoGesturesEndTheStepAtOnce) {
    ASSERT_NE(OpenCount(0), nullptr);
    EXPECT_TRUE(mStir->IsFinished());
    EXPECT_EQ(FindPath(), nullptr);
}

} // namespace
} // namespace larkmead::test
