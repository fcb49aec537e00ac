/*
 * Checks the boiling step by moving its heat slider and running updates. The slider sets a target
 * that mHeat follows with some wobble, and the heat moves mStateIndex through a list of states
 * that ends in boiling over, which closes the step with a mistake and no points. Some tests edit
 * the shared definition of the step, and must do so before they open it. mBoil points at the step
 * opened last.
 */
#include "minigames/KindFixture.h"

#include "anim/AnimationWidget.h"
#include "cooking/CookingPot.h"
#include "cooking/DraggableWidget.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "minigames/heat/Boil.h"
#include "platform/audio/SoundManager.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class BoilTest : public KindTest {
protected:
    /// "Harbour Mash" boils potatoes and asks for salt; "Carrot Coins" boils carrots without.
    Boil* OpenDemo(const std::wstring& recipe = L"harbour_mash") { return mBoil = Open<Boil>(recipe, 1); }

    // The three entries written here win over any in `step`, so a test that wants no opening
    // animation has to build its elements itself.
    Boil* OpenOwn(AttributeMap step, std::vector<ScriptElement> more = {}) {
        step[L"name"] = L"boil";
        step[L"pot-food"] = L"potato";
        step[L"animation"] = L"boil_intro";
        ScriptElements elements{{.attributes = std::move(step)}};
        elements.insert(elements.end(), more.begin(), more.end());
        return mBoil = OpenStep<Boil>(std::move(elements));
    }

    void SetHeat(double value) { Player().SetHeat(mBoil, value); }
    void PlayWell() { Player().PlayWell(mBoil); }

    Boil* mBoil = nullptr;
};

TEST_F(BoilTest, AGoodPlayerKeepsThePotSimmeringForFullMarks) {
    for (const wchar_t* recipe : {L"harbour_mash", L"carrot_coins"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(recipe)));
        ASSERT_NE(OpenDemo(recipe), nullptr);
        ASSERT_NO_FATAL_FAILURE(PlayWell());
        ASSERT_TRUE(mBoil->IsFinished());
        EXPECT_FALSE(mBoil->mTimedOut);
        EXPECT_EQ(mBoil->mProgress, 1);
        EXPECT_EQ(mBoil->mMistakes, 0);
        EXPECT_EQ(mBoil->GetScore(), 100);
    }
}

TEST_F(BoilTest, ThePotSimmersAndBoilsOverForAllToSee) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(0.6);
    // The arrow appears once the salt lies in place, so the picture shows the salt along with the
    // simmering pot.
    ASSERT_TRUE(RunUntil([&] { return mBoil->mIconArrow.Get() && mBoil->mStateIndex == 1; }));
    ExpectScreen("boil_simmering");
    SetHeat(1);
    ASSERT_TRUE(RunUntil([&] { return mBoil->mStateIndex == 2; }));
    RunUpdates(*mGame, 20);
    ExpectScreen("boil_boiling_over");
}

TEST_F(BoilTest, APlayerWhoTurnsTheHeatFullUpBoilsThePotOverForNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(1);
    EXPECT_EQ(mBoil->mPot->mBurner.mLevel, 3);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mBoil->mTimedOut);
    EXPECT_EQ(mBoil->mStateIndex, 2);
    EXPECT_EQ(mBoil->mMistakes, 1);
    EXPECT_EQ(mBoil->GetScore(), 0);
}

TEST_F(BoilTest, TheHeatSinksBelowAThirdAndClimbsAboveTwoThirds) {
    struct Case {
        double slider;
        double low;
        double high;
    };
    // In between it settles near 3v - 1, moved by the wobble of at most 0.3.
    const Case cases[] = {{0.2, 0, 0}, {1.0 / 3, 0, 0.3}, {0.5, 0.2, 0.8}, {0.6, 0.5, 1}};
    // A slider at 0.2 aims at 3 * 0.2 - 1 = -0.4, which even the wobble can't lift above 0. At 0.5
    // the heat stays within 0.5 plus or minus 0.3, and at 0.6 the upper end 0.8 + 0.3 is cut off
    // at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Definition(L"boil")[L"init-heat"] = std::to_wstring(c.slider);
        ASSERT_NE(OpenOwn({{L"time", L"6000"}}), nullptr);
        // Boiling over would end the step; the last state starts beyond any heat here.
        ASSERT_TRUE(WaitUntilPlaying());
        // This is well under the 6000 of "time", yet long enough for the heat to leave its
        // starting value and settle.
        RunUpdates(*mGame, 1500);
        EXPECT_GE(mBoil->mHeat, c.low);
        EXPECT_LE(mBoil->mHeat, c.high);
        EXPECT_DOUBLE_EQ(mBoil->mMeter->mValue, mBoil->mHeat);
    }
    EXPECT_NEAR(Boil::TargetHeat(2 / 3.0, 0, 0), 0.82, 1e-9) << "two thirds aims at 1, less the wobble";
}

TEST_F(BoilTest, TheStateMovesAtMostOneStepAnUpdateAndStaysInTheList) {
    const std::vector<BoilState> states{{.position = 0}, {.position = 0.5}, {.position = 0.9}};
    struct Case {
        int index;
        double heat;
        int expected;
    };
    // The states start at 0, 0.5 and 0.9. From 0 at 0.95 the result is 1, not 2. A heat equal to a
    // start belongs to that state, so 0.5 keeps 1 while 0.4999 drops to 0. An index past the end
    // counts as the last: 5 becomes 2, then sinks to 1 at 0.2.
    const Case cases[] = {{0, 0.95, 1}, {1, 0.95, 2},   {2, 0.1, 1}, {1, 0.1, 0}, {0, 0, 0},
                          {1, 0.5, 1},  {1, 0.4999, 0}, {0, 0.5, 1}, {2, 0.9, 2}, {5, 0.2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Boil::NextStateIndex(states, c.index, c.heat), c.expected) << c.index << " at " << c.heat;
    EXPECT_EQ(Boil::NextStateIndex({}, 0, 0.5), 0);
}

TEST_F(BoilTest, TheSaltComesAfterItsTimeAndClickingItPlaysItsAnimation) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_GE(mBoil->mIconTimer, 399) << "the salt's \"time\"";
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_EQ(mBoil->mIcon.Get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return mBoil->mIconArrow.Get() != nullptr; }));
    FoodIcon* icon = mBoil->mIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->mFood, L"salt");
    EXPECT_EQ(icon->mX, mBoil->mIconX - icon->mWidth / 2) << "it has glided in";
    // The icon and its arrow are hidden, not removed, so a higher count after the click means that
    // the salt's animation was added.
    const size_t children = mBoil->GetChildren().size();
    ClickAt({icon->mX + icon->mWidth / 2, icon->mY + icon->mHeight / 2});
    EXPECT_FALSE(icon->mVisible);
    EXPECT_FALSE(mBoil->mIconArrow->mVisible);
    EXPECT_GT(mBoil->GetChildren().size(), children) << "the salt is shaken in";
}

TEST_F(BoilTest, AnIngredientWithoutTimeNeverComes) {
    ASSERT_NE(OpenOwn({{L"time", L"600"}},
                      {{.attributes = {{kTagKey, L"icon"}, {L"food", L"salt"}, {L"time", L"0"}}}}),
              nullptr);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mBoil->mIcon.Get(), nullptr);
}

TEST_F(BoilTest, ARestlessStateSendsUpABubbleEveryUpdate) {
    MinigameInfo& info = MinigameInfoMap[L"boil"];
    Definition(L"boil");
    // Entry 1 is the first state, since entry 0 holds none: the test of a pot without states keeps
    // only entry 0 and gets the warning.
    info.parameters[1].attributes[L"bubble-speed"] = L"0";
    ASSERT_NE(OpenOwn({{L"time", L"600"}}), nullptr);
    RunUpdates(*mGame, 5);
    const size_t before = mBoil->mBubbles.size();
    RunUpdates(*mGame, 10);
    EXPECT_EQ(mBoil->mBubbles.size(), before + 10);

    // The lower a bubble, the later it is drawn; level ones from left to right.
    std::vector<std::pair<int, int>> order;
    for (const Widget* child : mBoil->mScene->GetChildren()) {
        if (dynamic_cast<const AnimationWidget*>(child))
            order.emplace_back(child->mY + child->mHeight, child->mX);
    }
    EXPECT_GE(order.size(), 10u);
    // Pairs compare by bottom edge first and by x on a tie, so (300, 40), (300, 90), (310, 10) is
    // in order.
    EXPECT_TRUE(std::ranges::is_sorted(order));
}

TEST_F(BoilTest, AStepWithoutAnOpeningAnimationStartsAtOnceAndStillBubbles) {
    ASSERT_NE(mBoil = OpenStep<Boil>(
                  {{.attributes = {{L"name", L"boil"}, {L"pot-food", L"potato"}, {L"time", L"600"}}}}),
              nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_EQ(mBoil->mPhase, Boil::kPlaying);
    EXPECT_TRUE(RunUntil([&] { return !mBoil->mBubbles.empty(); }));
}

TEST_F(BoilTest, AStepClosedBeforeItsEndLeavesNoLoopRunning) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(0.55);
    const int boiling = LookupSoundId(L"boil_loop");
    const int stove = LookupSoundId(L"stovetopmed");
    audio::SoundManager& sounds = *mGame->mSoundManager;
    EXPECT_EQ(sounds.CountPlaying(boiling), 1);
    EXPECT_EQ(sounds.CountPlaying(stove), 1);
    mBoil->RemoveFromParent();
    RunUpdates(*mGame, 2);
    EXPECT_EQ(sounds.CountPlaying(boiling), 0);
    EXPECT_EQ(sounds.CountPlaying(stove), 0);
}

TEST_F(BoilTest, AFinishedStepClosedForARetryLeavesTheNewAttemptItsLoop) {
    ASSERT_NE(OpenDemo(L"carrot_coins"), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(1);
    ASSERT_TRUE(WaitUntilFinished());
    // The finished step is deleted only after the retry has started.
    mRun->RetryStep();
    // mBoil still points at the finished step, so the new attempt is reached through mRun.
    mMinigame = mRun->mCurrentMinigame;
    ASSERT_NE(mMinigame.Get(), nullptr);
    RunUpdates(*mGame, 2);
    // Both attempts use the same sound id. A count of 1 means that the old step's deletion neither
    // silenced the new loop nor left one of its own.
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(LookupSoundId(L"boil_loop")), 1);
}

TEST_F(BoilTest, APotWithoutStatesEndsAtOnceAndFails) {
    MinigameInfo& info = MinigameInfoMap[L"boil"];
    Definition(L"boil");
    // Only the entry without a state remains. The step must then end by itself with 0 points
    // instead of waiting for its time.
    info.parameters.resize(1);
    ASSERT_NE(OpenOwn({{L"time", L"600"}}), nullptr);
    RunUpdates(*mGame);
    EXPECT_TRUE(mBoil->IsFinished());
    EXPECT_EQ(mBoil->GetScore(), 0);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no \"state\" elements"));
}

} // namespace
} // namespace larkmead::test
