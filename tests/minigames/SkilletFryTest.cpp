/*
 * Drives the skillet-fry step with real mouse input and checks what its cards do to the egg, the
 * lid, the burner, the smoke and the score. A test opens either the shipped egg step or a small
 * script of its own, waits until the current card has reached the marker's zone, and lets a
 * SkilletPlayer do or botch that card. The fixture keeps the opened step in mFry, which the
 * helpers read, so a step has to be opened before they are called. Expected values are read
 * straight from the step's widgets between updates, so a check's place in the order matters.
 */
#include "minigames/KindFixture.h"

#include "anim/AnimationWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/Skillet.h"
#include "cooking/StepNotice.h"
#include "minigames/SkilletPlayers.h"
#include "minigames/heat/SkilletFry.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// Builds one script element with the tag stored among its attributes under kTagKey. The map is
// taken by value, so callers can pass a literal or reuse their own, and a tag already in it is
// overwritten.
ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {.attributes = std::move(attributes)};
}

// A card is a "step" command. The action given here replaces one in the map, while a time in the
// map is kept and 150 only fills the gap.
ScriptElement Card(const std::wstring& action, AttributeMap attributes = {}) {
    attributes[L"action"] = action;
    if (!attributes.contains(L"time"))
        attributes[L"time"] = L"150";
    return Command(L"step", std::move(attributes));
}

class SkilletFryTest : public KindTest {
protected:
    /// "Sunny Eggs" fries an egg through every kind of card but the trace.
    SkilletFry* OpenDemo() { return mFry = Open<SkilletFry>(L"sunny_eggs", 0); }

    // Element 0 describes the step and the commands follow it in script order. The name is forced,
    // but the other values are set with try_emplace, so a test's own value wins: {states: "2"}
    // stays 2 and still gets food, x and y from here. The y of 202 is also the height the toss
    // test expects the egg to return to.
    SkilletFry* OpenOwn(std::vector<ScriptElement> commands, AttributeMap step = {}) {
        step[L"name"] = L"skillet-fry";
        step.try_emplace(L"food", L"egg");
        step.try_emplace(L"states", L"4");
        step.try_emplace(L"x", L"253");
        step.try_emplace(L"y", L"202");
        ScriptElements elements{{.attributes = std::move(step)}};
        elements.insert(elements.end(), commands.begin(), commands.end());
        return mFry = OpenStep<SkilletFry>(std::move(elements));
    }

    // Made afresh on each call; it holds a reference to the running game, so mGame must outlive
    // it.
    SkilletPlayer Pans() { return SkilletPlayer(*mGame); }

    /// Does the card's action as soon as it can be done.
    bool Play(StepNotice* card, bool wrong = false) {
        // A null card gives false, so the result of WaitForCardInZone can be passed in unchecked.
        // DoCard both tries and acts: it returns false while an icon glides or a control is
        // disabled, and is then tried again.
        return card && RunUntil([&] { return Pans().DoCard(mFry, *card, wrong); });
    }

    /// Until the card the script holds on is well inside the marker's zone.
    StepNotice* WaitForCardInZone() {
        // The card is fetched again on each pass because the script may move on to another one
        // while waiting. A finished step also ends the wait, so that a lost step shows up as null
        // rather than as a timeout. The margin of 10 is the one SkilletPlayer::PlayWell uses.
        StepNotice* card = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            card = mFry->mCurrentCard.Get();
            return mFry->IsFinished() || (mFry->IsPlaying() && card && !card->mResultShown &&
                                          card->mX <= StepNotice::kZoneRight - 10);
        }));
        return mFry->IsFinished() ? nullptr : card;
    }

    // Looks at direct children only; a widget nested deeper is not found.
    bool HasChild(const std::function<bool(Widget*)>& test) const {
        return std::ranges::any_of(mFry->GetChildren(), test);
    }

    SkilletFry* mFry = nullptr;
};

TEST_F(SkilletFryTest, AGoodPlayerFriesTheEggThroughEveryCardForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_FALSE(mFry->mFood->mVisible) << "the egg goes in after the oil";
    // The overload for step-card games is the closest match for a SkilletFry, so this 9 is the
    // number of cards played, not the yes or no of the Minigame overload.
    EXPECT_EQ(Pans().PlayWell(mFry), 9);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFry->mProgress, 1);
    EXPECT_EQ(mFry->GetScore(), 100);
    EXPECT_TRUE(mFry->mFood->mVisible);
    EXPECT_EQ(mFry->mFood->mState, 2) << "pressed, then fried on its other side";
    EXPECT_EQ(mFry->mSkillet->mBurner.GetHeatLevel(), 0);
}

TEST_F(SkilletFryTest, TheEggCanBeSeenSettingUnderTheLidAndInTheAir) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Up to the lid: heat, oil, press.
    for (int played = 0; played < 4;) {
        ASSERT_TRUE(Play(WaitForCardInZone()));
        ++played;
    }
    // The picture is taken only once the press's fade has run out and the lid is on, so it doesn't
    // depend on how far a fade had come.
    ASSERT_TRUE(RunUntil([&] { return mFry->mFood->mFadeCounter == 0 && mFry->mLid->mVisible; }));
    ExpectScreen("skillet_fry_covered");
    for (int played = 0; played < 2;) {
        ASSERT_TRUE(Play(WaitForCardInZone()));
        ++played;
    }
    // The flip card: the egg goes up.
    StepNotice* card = WaitForCardInZone();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->mAction, L"flip");
    ASSERT_TRUE(Play(card));
    // Phase 1 is the stage the toss test below counts as the top, so the picture catches the egg
    // in mid-air.
    ASSERT_TRUE(RunUntil([&] { return mFry->mFood->mFlipPhase == 1; }));
    ExpectScreen("skillet_fry_tossed");
}

TEST_F(SkilletFryTest, ALazyPlayerLetsTheFirstCardPassAndTheEggBurns) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFry->mProgress, 0);
    EXPECT_EQ(mFry->GetScore(), 0);
    // The step is finished before the egg is black: burning is a fade of 10 updates, so IsBurnt is
    // checked only after those have run.
    RunUpdates(*mGame, 10);
    EXPECT_TRUE(mFry->mFood->IsBurnt());
}

TEST_F(SkilletFryTest, WrongChoicesEndTheStepWithNothing) {
    // lidOnAfter is whether the lid must be seen once the step has been lost.
    struct Case {
        const char* name;
        std::vector<ScriptElement> commands;
        bool lidOnAfter;
    };
    const std::vector<Case> cases = {
        // An ingredient with the lid on is wrong even when it is the card's, and nothing is poured.
        {"oil under the lid",
         {Card(L"cover"), Card(L"pour", {{L"food", L"oil"}}), Card(L"shake", {{L"food", L"pepper"}})},
         true},
        // The lid on an "add" card is wrong, and the lid goes on all the same.
        {"the lid for the oil", {Card(L"pour", {{L"food", L"oil"}}), Card(L"cover")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenOwn(c.commands), nullptr);
        SkilletPlayer pans = Pans();
        StepNotice* first = WaitForCardInZone();
        ASSERT_NE(first, nullptr);
        // Tells the two cases apart. With the cover card first, it is done right and the mistake
        // comes on the second card; otherwise the first card is itself answered with the wrong
        // icon.
        const bool coverFirst = first->mAction == L"cover";
        // Right on the lid card, then wrong; wrong at once on the oil card.
        ASSERT_TRUE(
            RunUntil([&] { return SkilletPlayer::OfferedIcon(mFry, *first, !coverFirst) != nullptr; }));
        ASSERT_TRUE(pans.DoCard(mFry, *first, !coverFirst));
        if (coverFirst) {
            EXPECT_EQ(mFry->mProgress, 1);
            StepNotice* second = WaitForCardInZone();
            ASSERT_NE(second, nullptr);
            ASSERT_TRUE(
                RunUntil([&] { return SkilletPlayer::OfferedIcon(mFry, *second, false) != nullptr; }));
            // This clicks the icon that matches the card. It still loses the step, because the lid
            // put on by the first card is in the way.
            ASSERT_TRUE(pans.DoCard(mFry, *second));
        }
        // In the first case progress stood at 1 a moment ago, so a mistake takes back what was
        // already earned.
        EXPECT_EQ(mFry->mProgress, 0);
        EXPECT_TRUE(mFry->IsFinished());
        EXPECT_EQ(mFry->mLid->mVisible, c.lidOnAfter);
        EXPECT_FALSE(HasChild(
            [](Widget* w) { return dynamic_cast<PourIngredient*>(w) || dynamic_cast<ShakeIngredient*>(w); }));
        // The egg turns black over 10 updates.
        EXPECT_EQ(mFry->mFood->mFadeLength, 10);
        RunUpdates(*mGame, 10);
        EXPECT_TRUE(mFry->mFood->IsBurnt());
        EXPECT_EQ(mFry->GetScore(), 0);
    }
}

TEST_F(SkilletFryTest, ATracedLineAndAPressEachCountAndMayChangeTheEgg) {
    ASSERT_NE(OpenOwn({Card(L"trace", {{L"x", L"250"}, {L"y", L"230"}, {L"dx", L"150"}, {L"dy", L"0"}}),
                       Card(L"press", {{L"state", L"1"}})}),
              nullptr);
    ASSERT_TRUE(Play(WaitForCardInZone()));
    EXPECT_EQ(mFry->mProgress, 1);
    // Once the line has been traced the step lets go of its path, so a test must not keep the
    // pointer past the drag.
    EXPECT_EQ(mFry->mCurrentPath, nullptr);
    StepNotice* press = WaitForCardInZone();
    ASSERT_NE(press, nullptr);
    // The arrow belongs to the waiting press card: it shows before the press and must be gone
    // right after it.
    EXPECT_TRUE(mFry->mFoodArrow->mVisible);
    ASSERT_TRUE(Play(press));
    EXPECT_FALSE(mFry->mFoodArrow->mVisible);
    EXPECT_EQ(mFry->mFood->mState, 1) << "no fade asked for";
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFry->GetScore(), 100);
}

TEST_F(SkilletFryTest, AFlipInTheLastStateIsJudgedButNotTossed) {
    // With the four states OpenOwn sets, numbered 0 to 3, state 3 leaves no further side to show.
    // The flip then counts for progress and score while the egg stays in the pan.
    ASSERT_NE(OpenOwn({Command(L"food", {{L"state", L"3"}}), Card(L"flip")}), nullptr);
    StepNotice* card = WaitForCardInZone();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Pans().DoCard(mFry, *card));
    EXPECT_EQ(mFry->mProgress, 1);
    EXPECT_TRUE(card->mResultShown);
    EXPECT_FALSE(mFry->mFood->IsInTheAir());
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFry->GetScore(), 100);
}

TEST_F(SkilletFryTest, ATossLastsAboutFiftySixUpdatesAndShowsANewStateOnTheWayDown) {
    ASSERT_NE(OpenOwn({Card(L"flip", {{L"state", L"2"}})}), nullptr);
    SkilletFood* food = mFry->mFood;
    StepNotice* card = WaitForCardInZone();
    ASSERT_NE(card, nullptr);
    // The toss starts in the frame that sees the pan jerk up.
    ASSERT_TRUE(Pans().DoCard(mFry, *card));
    ASSERT_TRUE(food->IsInTheAir());
    EXPECT_EQ(food->mState, 0) << "the new state waits for the fall";
    EXPECT_EQ(food->mNextState, 2);
    ASSERT_TRUE(RunUntil([&] { return !food->IsInTheAir(); }));
    EXPECT_EQ(food->mState, 2);

    // Timed from the toss itself.
    food->Toss();
    // The order matters: set after Toss, the state is held back until the fall even with a fade of
    // 0. On an egg lying in the pan a fade of 0 takes effect at once, as the press test shows.
    food->SetCookState(3, 0);
    EXPECT_EQ(food->mState, 2);
    int updates = 0;
    bool seenTop = false;
    // The limit of 200 turns an egg that never lands into a failed count below instead of an
    // endless loop.
    while (food->IsInTheAir() && updates < 200) {
        RunUpdates(*mGame);
        ++updates;
        if (food->mFlipPhase == 1)
            seenTop = true;
        // Until its speed reaches 3 the egg must still show the old state. The second test for
        // being in the air leaves out the landing update, by which time the state may already be
        // 3.
        if (food->mVerticalSpeed < 3 && food->IsInTheAir()) {
            EXPECT_EQ(food->mState, 2) << "update " << updates;
        }
    }
    EXPECT_TRUE(seenTop);
    EXPECT_NEAR(updates, 56, 2);
    EXPECT_EQ(food->mState, 3);
    EXPECT_EQ(food->mY, 202);

    // With a fade, the state comes only once the fade is over.
    food->SetCookState(1, 30);
    RunUpdates(*mGame, 29);
    EXPECT_EQ(food->mState, 3);
    RunUpdates(*mGame);
    EXPECT_EQ(food->mState, 1);
}

TEST_F(SkilletFryTest, AHiddenEggCannotBePressedUntilItIsShown) {
    // The press card stands before show-food in the script, so the egg is still hidden while that
    // card passes.
    ASSERT_NE(OpenOwn({Card(L"press"), Command(L"show-food"), Card(L"press")}, {{L"hide-food", L"true"}}),
              nullptr);
    StepNotice* card = WaitForCardInZone();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(mFry->mFood->mVisible);
    // A click where the egg would be does nothing; the card passes and the step is lost.
    ClickAt(StepPlayer::CentreOf(mFry->mFood));
    EXPECT_FALSE(card->mResultShown);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFry->GetScore(), 0);

    // Here show-food comes first, so the same press card can be answered.
    ASSERT_NE(OpenOwn({Command(L"show-food"), Card(L"press")}, {{L"hide-food", L"true"}}), nullptr);
    card = WaitForCardInZone();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(mFry->mFood->mVisible);
    ASSERT_TRUE(Pans().DoCard(mFry, *card));
    EXPECT_EQ(mFry->mProgress, 1);
}

TEST_F(SkilletFryTest, TheFryingEggSmokesUnlessTheLidIsOnAndItsPuffsReportToThePan) {
    ASSERT_NE(OpenOwn({Card(L"high-heat"), Card(L"cover"), Card(L"no-heat")}), nullptr);
    Skillet* skillet = mFry->mSkillet;
    ASSERT_TRUE(Play(WaitForCardInZone()));
    ASSERT_TRUE(RunUntil([&] { return !skillet->mSmokePuffs.empty(); }, 100));
    AnimationWidget* puff = skillet->mSmokePuffs.front().Get();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->mParent, mFry) << "the puffs rise in the minigame";
    EXPECT_TRUE(puff->mVisible);
    ASSERT_TRUE(Play(WaitForCardInZone()));
    EXPECT_TRUE(skillet->mCovered);
    // The list holds weak references, and an entry may already be empty; only living puffs are
    // checked.
    for (const WeakRef<AnimationWidget>& each : skillet->mSmokePuffs) {
        if (AnimationWidget* shown = each.Get()) {
            EXPECT_FALSE(shown->mVisible) << "hidden under the lid";
        }
    }
    // Ended puffs leave the pan's list; the step then closes with puffs still rising, which must not reach
    // the pan afterwards.
    const WeakRef<AnimationWidget> first = puff;
    // The weak copy is what makes this wait possible: the plain pointer can't tell that its puff
    // is gone and must not be used after this.
    ASSERT_TRUE(RunUntil([&] { return first.Get() == nullptr; }, 1000));
    EXPECT_TRUE(std::ranges::none_of(skillet->mSmokePuffs, [](const auto& p) { return p.Get() == nullptr; }));
    // At least one puff has to be listed when the step is removed, otherwise the closing updates
    // would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return !skillet->mSmokePuffs.empty(); }, 100));
    mFry->RemoveFromParent();
    mRun.reset();
    RunUpdates(*mGame, 200);
}

TEST_F(SkilletFryTest, TooFewStatesAreReportedAndPlayGoesOn) {
    struct Case {
        const wchar_t* states;
        int columns;
        bool flipImage;
    };
    for (const Case& c :
         {Case{L"0", 1, false}, Case{L"", 1, false}, Case{L"1", 1, false}, Case{L"2", 2, true}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.states)));
        // Capturing starts before the step is opened, because the warning is given while it reads
        // its states.
        LogCapture log;
        ASSERT_NE(OpenOwn({Card(L"flip")}, {{L"states", c.states}}), nullptr);
        EXPECT_EQ(mFry->mFood->mStates, c.columns);
        EXPECT_EQ(mFry->mFood->mPanImage->GetColumns(), c.columns);
        EXPECT_EQ(mFry->mFood->mFlipImage != nullptr, c.flipImage);
        if (c.columns == 1) {
            EXPECT_THAT(log.Warnings(), testing::HasSubstr("states"));
        }
        if (c.flipImage) {
            EXPECT_EQ(mFry->mFood->mFlipImage->GetRows(), 1);
        }
        StepNotice* card = WaitForCardInZone();
        ASSERT_NE(card, nullptr);
        // With one state the egg is already in its last, so the flip is judged but not tossed and
        // no flip image is needed. With two, state 0 has a successor and the egg goes up. The
        // score is full either way.
        ASSERT_TRUE(Pans().DoCard(mFry, *card));
        EXPECT_EQ(mFry->mFood->IsInTheAir(), c.flipImage);
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(mFry->GetScore(), 100);
    }
}

} // namespace
} // namespace larkmead::test
