/*
 * Tests the pouring step from its parsed attributes down to the judged glasses. The fixture opens
 * either the real demo step or a small one with round numbers, and the tests then drive it on the
 * manual clock. Some send mouse messages through PourPlayer, so that tilt, stream, fill and
 * judgement run as one chain. Others write a glass's fill and incoming amount directly and step a
 * counted number of updates, which pins the exact tick and threshold. In those, the tray has to
 * stand still before the current glass is touched.
 */
#include "minigames/KindFixture.h"

#include "minigames/PourPlayers.h"
#include "minigames/ingredients/Pour.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <numbers>

namespace larkmead::test {
namespace {

constexpr double kPi = std::numbers::pi;

// Keeps the step under test in mPour, which both openers set and the helpers read without a check.
// Each test therefore asserts that the opener gave a step before it goes on.
class PourTest : public KindTest {
protected:
    /// The pouring step of "Lagoon Smoothies": two trays of two glasses.
    Pour* OpenDemo() { return mPour = Open<Pour>(L"lagoon_smoothies", 0); }

    /// One tray of glasses whose mark and limit are exact in binary: 0.75 and 0.875.
    Pour* OpenTrays(AttributeMap extra = {}) {
        AttributeMap step = {{L"name", L"pour"},
                             {L"food", L"smoothie"},
                             {L"count", L"1"},
                             {L"spots", L"2"},
                             {L"bowl-image", L"pour_tray"},
                             {L"spot-x", L"70"},
                             {L"spot-dx", L"230"},
                             {L"spot-y", L"0"},
                             {L"min-target", L"0.75"},
                             {L"max-target", L"0.875"},
                             {L"left-margin", L"8"},
                             {L"right-margin", L"8"},
                             {L"pot", L"smoothie_jug"},
                             {L"center-offset", L"6"},
                             {L"time", L"6000"}};
        // An extra replaces the default of the same name or adds a new attribute, so a test states
        // only what differs, such as a count of 2 with 1 spot.
        for (auto& [key, value] : extra)
            step[key] = value;
        return mPour = OpenStep<Pour>({{.attributes = step}});
    }

    /// Until the current glass is under the spout.
    void WaitForSpot() {
        // mTray is checked first because it is null once the last tray has gone. IsPlaying is
        // needed as well: a tray at rest does not yet mean that the step is running.
        ASSERT_TRUE(
            RunUntil([&] { return mPour->mTray && !mPour->mTray->IsMoving() && mPour->IsPlaying(); }));
    }

    // Valid only while a glass is left to fill: after the last glass of the last tray the index
    // stands one past the end of mSpots.
    PouredFood* Spot() { return mPour->mSpots[mPour->mCurrentSpot]; }

    void Play(bool well) { PourPlayer(*mGame).Play(mPour, well); }

    Pour* mPour = nullptr;
};

TEST_F(PourTest, AGoodPlayerFillsEveryGlassToItsMarkAndBothTraysLeave) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mPour->mItemCount, 4);
    DynamicWidget* first = mPour->mTray;
    // Taken before play starts, since the tray removes itself on the way and the raw pointer may
    // not be followed afterwards.
    WeakRef<DynamicWidget> firstTray = first;
    Play(true);
    ASSERT_TRUE(mPour->IsFinished());
    EXPECT_FALSE(mPour->mTimedOut);
    EXPECT_FALSE(firstTray) << "the first tray slid out and removed itself";
    EXPECT_EQ(mPour->mTray, nullptr) << "the step ended as the last tray left";
    EXPECT_EQ(mPour->mTraysLeft, 0);
    EXPECT_DOUBLE_EQ(mPour->mProgress, 1);
    EXPECT_EQ(mPour->mMistakes, 0);
    EXPECT_EQ(mPour->GetScore(), 100);
}

TEST_F(PourTest, PouringUntilEveryGlassRunsOverIsAMistakeEach) {
    ASSERT_NE(OpenDemo(), nullptr);
    Play(false);
    ASSERT_TRUE(mPour->IsFinished());
    EXPECT_EQ(mPour->mProgress, 0);
    // Each glass weighs one part in the item count, so four spilt glasses of four add 4 x 0.25 =
    // 1.
    EXPECT_DOUBLE_EQ(mPour->mMistakes, 1);
    EXPECT_EQ(mPour->GetScore(), 0);
}

TEST_F(PourTest, TheTiltSetsThePouringLevelAndIsHeldBetweenUprightAndAQuarterTurn) {
    ASSERT_NE(OpenTrays(), nullptr);
    PouringPot& pot = *mPour->mPot;
    struct Case {
        double tilt;
        int level;
    };
    // The steps lie at about 0.393 and 0.589 radians, and each bound belongs to the higher level:
    // a billionth below it still gives the lower one. No update runs between setting the tilt and
    // reading the level, so the pot cannot right itself in between.
    for (const Case c : {Case{0, 0}, Case{kPi / 8 - 1e-9, 0}, Case{kPi / 8, 1}, Case{3 * kPi / 16 - 1e-9, 1},
                         Case{3 * kPi / 16, 2}, Case{kPi / 4, 2}}) {
        pot.mTilt = c.tilt;
        EXPECT_EQ(pot.GetPourLevel(), c.level) << c.tilt;
    }
    pot.mTilt = 0;

    WaitForSpot();
    const Point handle = PourPlayer::HandleOnScreen(&pot);
    MouseMove(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    EXPECT_FALSE(pot.mArrowOn) << "the hint goes at the press";
    // PointerFor works from the pot's corner and its untipped handle, so the same call gives the
    // right point however far the pot is tipped at that moment. This one asks for twice the tilt
    // that the pot accepts.
    const Point high = PourPlayer::PointerFor(&pot, kPi / 2);
    MouseMove(*mGame, high.x, high.y);
    RunUpdates(*mGame);
    EXPECT_DOUBLE_EQ(pot.mTilt, kPi / 4) << "no further than a quarter turn";
    const Point low = PourPlayer::PointerFor(&pot, -0.5);
    MouseMove(*mGame, low.x, low.y);
    RunUpdates(*mGame);
    EXPECT_EQ(pot.mTilt, 0) << "never past upright";

    MouseMove(*mGame, high.x, high.y);
    RunUpdates(*mGame);
    MouseUp(*mGame, high.x, high.y);
    RunUpdates(*mGame);
    // Read after the update that follows the release, so the three updates below measure righting
    // alone: 3 x 0.06 = 0.18.
    const double released = pot.mTilt;
    RunUpdates(*mGame, 3);
    EXPECT_NEAR(pot.mTilt, released - 3 * 0.06, 1e-12) << "it rights itself at 0.06 a tick";
    // From pi/4, about 0.785, righting takes 14 updates at 0.06, so 20 more are ample and the tilt
    // has to stop at exactly 0.
    RunUpdates(*mGame, 20);
    EXPECT_EQ(pot.mTilt, 0);
}

TEST_F(PourTest, WhatIsPouredRisesByATwentiethOfWhatWaitsButAtLeastAHundredthATick) {
    ASSERT_NE(OpenTrays(), nullptr);
    WaitForSpot();
    PouredFood& spot = *Spot();
    struct Case {
        double incoming;
        double rise;
    };
    // A twentieth of 0.5 is 0.025. A twentieth of 0.1 is only 0.005, so the floor of 0.01 applies.
    // With 0.004 waiting, the floor is cut to what is there. The fill starts from 0.1 each time,
    // which keeps the glass well below its mark and in the filling state.
    for (const Case c : {Case{0.5, 0.025}, Case{0.1, 0.01}, Case{0.004, 0.004}}) {
        spot.mFill = 0.1;
        spot.mIncoming = c.incoming;
        RunUpdates(*mGame);
        EXPECT_NEAR(spot.mFill, 0.1 + c.rise, 1e-12) << c.incoming;
        EXPECT_NEAR(spot.mIncoming, c.incoming - c.rise, 1e-12) << c.incoming;
    }
    EXPECT_EQ(spot.mState, PouredFood::kFilling);
    // The last case has left nothing waiting, so any amount found after AddPoured could only have
    // come from that call.
    spot.mState = PouredFood::kWaiting;
    spot.AddPoured(0.3);
    EXPECT_EQ(spot.mIncoming, 0) << "nothing goes into a glass that is not under the spout";
}

TEST_F(PourTest, AGlassIsJudgedPauseTicksAfterItsMarkAndOnlyAboveTheLimitIsAMistake) {
    struct Case {
        const char* what;
        double fill;
        double incoming;
        int state;
        bool success;
    };
    // The last poured bit (1/128) is under a hundredth, so it rises in one tick.
    for (const Case c :
         {Case{"at the mark", 0.75 - 1.0 / 128, 1.0 / 128, PouredFood::kAtMark, true},
          Case{"exactly at the limit", 0.875 - 1.0 / 128, 1.0 / 128, PouredFood::kOverflowing, true},
          Case{"past the limit", 0.87, 1.0 / 128, PouredFood::kOverflowing, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenTrays(), nullptr);
        WaitForSpot();
        PouredFood& spot = *Spot();
        // The eighths and 1/128 add up without rounding: 0.7421875 becomes exactly 0.75, and
        // 0.8671875 exactly 0.875. The latter already spills but still counts as good, while 0.87
        // ends near 0.8778 and is a mistake.
        spot.mFill = c.fill;
        spot.mIncoming = c.incoming;
        RunUpdates(*mGame);
        ASSERT_EQ(spot.mState, c.state);
        // The timer runs from the tick the glass reached its mark or limit.
        const int ticks = spot.mTimer;
        // One tick of the wait is already spent in the update that started it, hence the added 1:
        // the timer reads 49 at the mark and 72 when the glass runs over.
        EXPECT_EQ(ticks + 1, c.state == PouredFood::kAtMark ? 50 : 50 + 3 * 8 - 1);
        EXPECT_EQ(spot.mSpillFrameCounter, c.state == PouredFood::kOverflowing ? 1 : -1);
        // Stops just short of the judgement, to show that it does not come early; the two updates
        // that follow carry the timer past its end.
        RunUpdates(*mGame, ticks - 1);
        EXPECT_NE(spot.mState, PouredFood::kDone);
        EXPECT_EQ(mPour->mCurrentSpot, 0);
        RunUpdates(*mGame, 2);
        EXPECT_EQ(mPour->mCurrentSpot, 1) << "judged and the next glass comes under the spout";
        // PourPlayer also goes by this flag: it lets go of the pot and waits until the next glass
        // can be filled.
        EXPECT_TRUE(mPour->mPot->mDisabled);
        EXPECT_DOUBLE_EQ(mPour->mProgress, c.success ? 0.5 : 0);
        EXPECT_DOUBLE_EQ(mPour->mMistakes, c.success ? 0 : 0.5);
    }
}

TEST_F(PourTest, TheFirstTrayLeavesAsTheSecondComesAndTheStepEndsWhenTheLastHasGone) {
    for (const wchar_t* behind : {L"false", L"true"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(behind)));
        ASSERT_NE(OpenTrays({{L"count", L"2"}, {L"spots", L"1"}, {L"pot-behind", behind}}), nullptr);
        // Compares places in the child list, where a later child counts as in front. The tray is
        // looked up afresh on each call, because the second tray is a new child and has to be put
        // on the right side of the pot too.
        const auto potIsInFront = [&] {
            const auto& children = mPour->GetChildren();
            const auto pot = std::ranges::find(children, mPour->mPot);
            const auto tray = std::ranges::find(children, mPour->mTray);
            return pot > tray;
        };
        EXPECT_EQ(potIsInFront(), behind == std::wstring(L"false"));
        for (int tray = 0; tray < 2; ++tray) {
            SCOPED_TRACE(tray);
            WaitForSpot();
            DynamicWidget* full = mPour->mTray;
            // The next update brings the glass to 0.751, between the mark at 0.75 and the limit at
            // 0.875, so it is judged good without any pouring.
            Spot()->mFill = 0.75;
            Spot()->mIncoming = 0.001;
            // Judged: a new tray comes, or after the last one the spot index runs past the end.
            ASSERT_TRUE(RunUntil([&] { return mPour->mTray != full || mPour->mCurrentSpot == 1; }));
            WeakRef<DynamicWidget> leaving = full;
            EXPECT_TRUE(full->IsMoving());
            // A target of minus its own width puts the tray's right edge at 0, just out of view.
            EXPECT_DOUBLE_EQ(full->mTarget.x, -full->mWidth) << "out to the left";
            if (tray == 0) {
                ASSERT_NE(mPour->mTray, full);
                EXPECT_GE(mPour->mTray->mX, mPour->mWidth - 20) << "the next tray comes in from the right";
                EXPECT_EQ(potIsInFront(), behind == std::wstring(L"false"));
                ASSERT_TRUE(RunUntil([&] { return !leaving; }));
                EXPECT_FALSE(mPour->IsFinished());
            } else {
                EXPECT_EQ(mPour->mTray, full) << "the last tray is still the current one";
                // Waits for whichever comes first, so that the next check can tell them apart: had
                // the step ended too early, the weak reference would still be set.
                EXPECT_TRUE(RunUntil([&] { return !leaving || mPour->IsFinished(); }));
                EXPECT_FALSE(leaving) << "the step ended as the tray left, not before";
                EXPECT_TRUE(mPour->IsFinished());
            }
        }
        EXPECT_EQ(mPour->GetScore(), 100);
    }
}

TEST_F(PourTest, TheStreamEndsAtTheSurfaceOfTheGlassUntilItIsDone) {
    ASSERT_NE(OpenTrays(), nullptr);
    WaitForSpot();
    PouredFood& spot = *Spot();
    const int top = spot.GetAbsolutePosition().y;
    spot.mFill = 0.3;
    // The surface sinks from the top by the unfilled share of 100 pixels: a fill of 0.3 leaves 70,
    // an empty glass the full 100.
    EXPECT_EQ(spot.GetStreamBottomY(), top + 70);
    spot.mFill = 0;
    EXPECT_EQ(spot.GetStreamBottomY(), top + 100);
    RunUpdates(*mGame);
    EXPECT_EQ(mPour->mPot->mStreamBottom, top + 100);
    spot.mState = PouredFood::kDone;
    EXPECT_EQ(spot.GetStreamBottomY(), 600);
}

TEST_F(PourTest, AStepWithoutTraysOrSpotsEndsAtOnce) {
    // The last pair matters because -1 times -3 is a positive 3: a check of the product alone
    // would let it through.
    for (const auto& [count, spots] :
         {std::pair{L"0", L"2"}, std::pair{L"1", L"0"}, std::pair{L"-1", L"-3"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(count) + L"x" + spots));
        ASSERT_NE(OpenTrays({{L"count", count}, {L"spots", spots}}), nullptr);
        EXPECT_TRUE(mPour->mSpots.empty());
        EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("it ends at once"));
        EXPECT_TRUE(WaitUntilFinished(2000));
        EXPECT_FALSE(mPour->mTimedOut);
        EXPECT_EQ(mPour->GetScore(), 0);
    }
}

TEST_F(PourTest, NoPauseOrSpillSpeedStillJudgesTheGlass) {
    // The definition is changed before the step is opened, so that the step is built from these
    // values.
    Definition(L"pour")[L"pause"] = L"0";
    Definition(L"pour")[L"overflow-speed"] = L"0";
    ASSERT_NE(OpenTrays(), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"pause\" is 0; 1 is used"));
    WaitForSpot();
    // Past the limit of 0.875, so the glass spills and, with a pause of one tick, is judged within
    // the five updates.
    Spot()->mFill = 0.95;
    Spot()->mIncoming = 0.001;
    RunUpdates(*mGame, 5);
    test::Draw(*mGame);
    EXPECT_EQ(mPour->mCurrentSpot, 1);
    EXPECT_DOUBLE_EQ(mPour->mMistakes, 0.5);
}

TEST_F(PourTest, ThePotPoursIntoAGlassThatFillsTowardItsMark) {
    ASSERT_NE(OpenDemo(), nullptr);
    WaitForSpot();
    PouringPot& pot = *mPour->mPot;
    const Point handle = PourPlayer::HandleOnScreen(&pot);
    MouseMove(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, handle.x, handle.y);
    // 0.66 lies above 3 pi / 16, about 0.589, so the pot pours at its stronger level. The button
    // stays down, so the pot goes on pouring through both waits without further messages.
    const Point tipped = PourPlayer::PointerFor(&pot, 0.66);
    MouseMove(*mGame, tipped.x, tipped.y);
    ASSERT_TRUE(RunUntil([&] { return Spot()->mFill > 0.45; }));
    EXPECT_EQ(pot.GetPourLevel(), 2);
    ExpectScreen("pour_filling");

    // The next glass comes; the first ran over.
    ASSERT_TRUE(RunUntil([&] { return Spot()->mState == PouredFood::kOverflowing; }));
    MouseUp(*mGame, tipped.x, tipped.y);
    // Righting from 0.66 at 0.06 a tick takes 11 updates, so the pot stands upright again when the
    // picture is taken.
    RunUpdates(*mGame, 30);
    ExpectScreen("pour_spilt");
}

} // namespace
} // namespace larkmead::test
