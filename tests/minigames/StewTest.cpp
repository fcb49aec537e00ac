/*
 * Plays stew steps made of cards that travel to a marker and are judged by what the player does
 * there. A test opens either the stew of a real exam, through a RecipeRun, or one built from its
 * own commands and cards; both ways set mStew, which Score reads. A CardPlayer then plays the
 * cards rightly, early, wrongly or not at all, and the tests check the score, the controls on
 * offer and the tutorial flag in the player's profile. That flag is read when a stew opens, so a
 * test that needs a new player clears it first.
 */
#include "minigames/heat/Stew.h"
#include "cooking/CookingPot.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StepRegistry.h"
#include "cooking/StoveControls.h"
#include "data/Profiles.h"
#include "minigames/CardPlayers.h"
#include "minigames/KindFixture.h"
#include "widgets/Slider.h"

#include <numbers>

namespace larkmead::test {
namespace {

// Builds one script element; the tag is an ordinary attribute stored under kTagKey and replaces
// one passed in under that key.
ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {attributes};
}

// Builds a "step" command. The action and the gap are written last and so win over attributes of
// the same name: Card(L"add", 200, {{L"food", L"salt"}}) holds the action add, the time "200" and
// the food salt.
ScriptElement Card(const std::wstring& action, int gap, AttributeMap attributes = {}) {
    attributes[L"action"] = action;
    attributes[L"time"] = std::to_wstring(gap);
    return Command(L"step", std::move(attributes));
}

class StewTest : public KindTest {
protected:
    /// A player whose tutorial is over, unless the test says otherwise.
    void SetUp() override {
        // The base fixture comes first, then the profile: the state on the next line belongs to
        // the current profile and is null when none is selected.
        KindTest::SetUp();
        CreateProfile(L"Stew");
        GetCurrentProfileState()->shownTutorial = true;
    }

    /// The stew of the Solmara exam, its third step.
    Stew* OpenDemo() {
        // Tests open the demo several times. The minigame of the run before is taken off its
        // parent here, while mRun still leads to it; on the first call there is no run and nothing
        // to remove.
        if (Minigame* open = mRun ? mRun->mCurrentMinigame.Get() : nullptr)
            open->RemoveFromParent();
        // The exam is found by its id, but RecipeRun wants the indices of its category and of the
        // exam within it, so both loops count.
        for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
            for (int e = 0; e < static_cast<int>(CategoryList[c].exams.size()); ++e) {
                if (CategoryList[c].exams[e].id != L"solmara_exam")
                    continue;
                const Exam& exam = CategoryList[c].exams[e];
                // The exam's pictures are loaded before StartStep creates the minigame.
                LoadDynamicImageGroup(exam.id, exam.preloadImages, nullptr);
                mRun = std::make_unique<RecipeRun>(c, e, kExamRun);
                // Steps count from 0, so 2 is the third.
                mRun->mCurrentStep = 2;
                mRun->StartStep();
                mMinigame = mRun->mCurrentMinigame.Get();
                RunUpdates(*mGame);
                // Gives null when the step is some other kind, which the callers' ASSERT_NE
                // catches.
                return mStew = dynamic_cast<Stew*>(mMinigame.Get());
            }
        }
        ADD_FAILURE() << "no Solmara exam";
        return nullptr;
    }

    /// A stew of the test's own commands in the demo pot.
    Stew* OpenCards(ScriptElements commands) {
        // The element that names the step and its pot must come first; the test's commands follow
        // in their own order.
        commands.insert(
            commands.begin(),
            {.attributes = {{L"name", L"stew"}, {L"pot", L"pot_angle"}, {L"pot-food", L"water"}}});
        return mStew = OpenStep<Stew>(std::move(commands));
    }

    CardPlayer Cards() { return CardPlayer(*mGame); }

    // Gives -1 without a stew, a value that none of the tests expects.
    int Score() { return mStew ? mStew->GetScore() : -1; }

    Stew* mStew = nullptr;
};

TEST_F(StewTest, DemoStewPlayedWellScoresFullAndEndsTheTutorial) {
    // Overrides SetUp, so that this stew opens for a new player.
    GetCurrentProfileState()->shownTutorial = false;
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mStew->GetVariable(L"tutorial"), L"1");
    EXPECT_EQ(mStew->mCards.size(), 9u);
    EXPECT_EQ(mStew->mAllIcons.size(), 4u) << "water, sugar, the lid and salt";
    Cards().Play(mStew);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Score(), 100);
    // The full score has set the flag, and the second stew below reads it.
    EXPECT_TRUE(GetCurrentProfileState()->shownTutorial);

    // The next stew shows no tutorial.
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mStew->GetVariable(L"tutorial"), L"0");
}

TEST_F(StewTest, DemoStewPlayedBadly) {
    // Cards: 0 high heat, 1 pour water, 2 shake sugar, 3 lid on, 4 low heat, 5 lid off, 6 shake salt, 7 stir,
    // 8 heat off.
    struct Case {
        const char* what;
        // Index into mCards, counted from 0 as in the list above.
        int card;
        CardPlay play;
        // One early card costs half of the whole score, however many cards there are; a wrong or
        // missed one costs all of it.
        int score;
    };
    const Case cases[] = {
        {"the heat set before its card is under the marker", 0, CardPlay::kEarly, 50},
        {"the lid taken off early", 5, CardPlay::kEarly, 50},
        {"another ingredient", 1, CardPlay::kWrong, 0},
        {"a card left to pass", 2, CardPlay::kNothing, 0},
        {"the wrong heat", 4, CardPlay::kWrong, 0},
        {"no stir", 7, CardPlay::kNothing, 0},
        {"the lid left on", 5, CardPlay::kNothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenDemo(), nullptr);
        // Only the listed card is played differently; the rest are played right, so the score
        // comes from that one card.
        Cards().Play(mStew, {{c.card, c.play}});
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(Score(), c.score);
        if (c.score == 0) {
            // A wrong or missed card ends the step at once: no later card was judged.
            for (size_t i = c.card + 1; i < mStew->mCards.size(); ++i) {
                // A card may be gone by now, and its handle then gives null.
                if (StepNotice* card = mStew->mCards[i].Get()) {
                    EXPECT_FALSE(card->mResultShown) << "card " << i;
                }
            }
        }
    }
}

// When the control a card asks for is missing, the player still gets something to act on: the heat
// slider is enabled while spoon and lid stay disabled. Without the spoon or a lid to lift, the
// card can only fail.
TEST_F(StewTest, ControlsThatAreNotThereOfferTheSliderAndTheCardFails) {
    struct Case {
        const char* what;
        ScriptElements commands;
    };
    const Case cases[] = {
        {"stir with the spoon hidden", {Command(L"hide-spoon"), Card(L"stir", 200)}},
        {"lid off while it is off", {Card(L"uncover", 200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenCards(c.commands), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        // The controls are switched when a card becomes the current one, so checking them earlier
        // would prove nothing.
        ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard.Get() != nullptr; }));
        EXPECT_FALSE(mStew->mHeatSlider->mDisabled);
        EXPECT_TRUE(mStew->mSpoon->mDisabled);
        EXPECT_TRUE(mStew->mLid->mDisabled);
        // Whatever heat the player sets, a card with no heat of its own cannot be right.
        Cards().Play(mStew);
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(Score(), 0);
    }
}

TEST_F(StewTest, DisabledCardOffersNothingAndIsJudgedByTheSliderAsItPasses) {
    // Nobody touches the slider, so it stays at no heat: that matches the no-heat card and scores
    // 100, while the low-heat card scores 0.
    for (const auto& [action, score] : {std::pair{L"no-heat", 100}, std::pair{L"low-heat", 0}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(action)));
        ASSERT_NE(OpenCards({Card(action, 200, {{L"disable", L"true"}})}), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard.Get() != nullptr; }));
        // A disabled card leaves even the slider locked, unlike a card whose control is missing.
        EXPECT_TRUE(mStew->mHeatSlider->mDisabled);
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(Score(), score);
    }
}

TEST_F(StewTest, NothingGoesInWithTheLidOn) {
    ASSERT_NE(OpenCards({Card(L"cover", 200), Card(L"pour", 160, {{L"food", L"water"}})}), nullptr);
    CardPlayer player = Cards();
    ASSERT_TRUE(player.WaitUntilPlaying(mStew));
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    // Covering the pot also hides the spoon.
    EXPECT_TRUE(mStew->mLid->mVisible);
    EXPECT_FALSE(mStew->mSpoon->mVisible);
    EXPECT_TRUE(mStew->mPot->mCovered);
    // The water's icon is the only one that is not the lid; with the lid on it is wrong.
    ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard && !mStew->mChoiceIcons.empty(); }));
    FoodIcon* water = nullptr;
    for (FoodIcon* icon : mStew->mChoiceIcons) {
        if (icon->mFood == L"water")
            water = icon;
    }
    ASSERT_NE(water, nullptr);
    // Waits for the card to reach the marker, so that the click is not early, and for the icon to
    // stop, so that its centre is still there when clicked. The failure can then only come from
    // the lid.
    ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard->IsInMarkerZone() && !water->IsGliding(); }));
    ClickAt(StepPlayer::CentreOf(water));
    EXPECT_TRUE(mStew->IsFinished());
    EXPECT_EQ(Score(), 0);
    // Pouring would add a PourIngredient as a child of the stew.
    for (Widget* child : mStew->GetChildren())
        EXPECT_EQ(dynamic_cast<PourIngredient*>(child), nullptr) << "nothing is poured";
}

TEST_F(StewTest, StirMakesOneTurnAndStopsWhereItBegan) {
    // The second card keeps the step in play while the spoon goes round.
    ASSERT_NE(OpenCards({Card(L"stir", 200), Card(L"no-heat", 300)}), nullptr);
    StirringSpoon* spoon = mStew->mSpoon;
    const Point start{spoon->mX, spoon->mY};
    CardPlayer player = Cards();
    ASSERT_TRUE(player.WaitUntilPlaying(mStew));
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    EXPECT_GT(spoon->mSpeed, 0);
    EXPECT_TRUE(spoon->mDisabled) << "until a stir card makes it ready again";
    // It has moved down and round: clockwise on the screen.
    RunUpdates(*mGame, 40);
    EXPECT_GT(spoon->mY, start.y);
    EXPECT_LT(spoon->mX, start.x);
    // The speed is an angle per update, so a full turn takes 2 * pi / kStirSpeed updates; 5 are
    // added as slack. The 40 updates already run make the limit more generous still.
    EXPECT_TRUE(
        RunUntil([&] { return spoon->mSpeed == 0; }, 2 * std::numbers::pi / StirringSpoon::kStirSpeed + 5));
    // Compared exactly: the spoon must end on its starting pixel, or repeated stirs would make it
    // drift.
    EXPECT_EQ(Point(spoon->mX, spoon->mY), start);
}

TEST_F(StewTest, ACardItsGuardSkipsDuringPlayLeavesTheIconsOfTheOthersRight) {
    // Made when "skip" was not yet set, passed over once it is: the carrot's card must still offer the
    // carrot as the right icon, not the salt's.
    ASSERT_NE(OpenCards({Command(L"define", {{L"name", L"skip"}, {L"value", L"1"}}),
                         Card(L"add", 200, {{L"food", L"salt"}, {L"unless", L"skip"}}),
                         Card(L"add", 160, {{L"food", L"carrot"}})}),
              nullptr);
    // Both cards exist at first, because the define command has not run when the cards are made.
    ASSERT_EQ(mStew->mCards.size(), 2u);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard.Get() != nullptr; }));
    // The salt's card has been passed over, so the second card made is the first to become
    // current.
    EXPECT_EQ(mStew->mCurrentCard->mFood, L"carrot");
    ASSERT_NE(mStew->mRightIcon, nullptr);
    EXPECT_EQ(mStew->mRightIcon->mFood, L"carrot");
    CardPlayer player = Cards();
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Score(), 100);
}

TEST_F(StewTest, EarlyStepIsSetForNewPlayersUntilTheCardHasPassed) {
    GetCurrentProfileState()->shownTutorial = false;
    // Two cards, so that the step goes on after the early one and the variable can be seen to fall
    // back.
    ASSERT_NE(OpenCards({Card(L"add", 300, {{L"food", L"salt"}}), Card(L"high-heat", 200)}), nullptr);
    CardPlayer player = Cards();
    ASSERT_TRUE(player.WaitUntilPlaying(mStew));
    StepNotice* first = mStew->mCards[0];
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kEarly));
    // The early play is charged at once, before the card reaches the marker.
    EXPECT_DOUBLE_EQ(mStew->mProgress, 0.5);
    EXPECT_EQ(mStew->GetVariable(L"early-step"), L"1");
    // The variable stays set for as long as the card is on its way; the two further updates give
    // the stew time to clear it.
    ASSERT_TRUE(RunUntil([&] { return first->HasPassedMarker(); }));
    RunUpdates(*mGame, 2);
    EXPECT_EQ(mStew->GetVariable(L"early-step"), L"0");
    player.Play(mStew);
    ASSERT_TRUE(WaitUntilFinished());
    // Playing the remaining card right does not win back what the early one cost.
    EXPECT_EQ(Score(), 50);
    EXPECT_FALSE(GetCurrentProfileState()->shownTutorial) << "only a full score ends the tutorial";
}

TEST_F(StewTest, WithoutAPlayerTheTutorialCountsAsShownAndNothingIsWritten) {
    ProfileList.selected = kNoProfile;
    // With no profile selected there is no state to read or write, so both the opening and the
    // full score at the end must manage with null.
    ASSERT_EQ(GetCurrentProfileState(), nullptr);
    ASSERT_NE(OpenCards({Card(L"high-heat", 200)}), nullptr);
    EXPECT_EQ(mStew->GetVariable(L"tutorial"), L"0");
    Cards().Play(mStew);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Score(), 100);
}

TEST_F(StewTest, AStepNamingAnUnknownPotSaysSoAndCooksInTheLastOne) {
    // OpenCards is not used here, because it names the demo pot itself.
    ASSERT_NE(OpenStep<Stew>(
                  {{.attributes = {{L"name", L"stew"}, {L"pot", L"cauldron"}}}, Card(L"high-heat", 200)}),
              nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("image=\"cauldron\"; the last element is used"));
    auto* stew = dynamic_cast<Stew*>(mMinigame.Get());
    ASSERT_NE(stew, nullptr);
    // The pot that was cooked in is told by its picture, which is that of the last pot element.
    EXPECT_EQ(stew->mPot->mImage, LookupImage(L"pot_angle"));
    mStew = stew;
    Cards().Play(mStew);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Score(), 100);
}

TEST_F(StewTest, ABumpOfThePotCarriesTheSpoonAndTheLid) {
    // Screen y grows downwards, so a dy of -20 lifts the pot by 20 pixels.
    ASSERT_NE(OpenCards({Command(L"shake", {{L"dy", L"-20"}, {L"speed", L"1"}, {L"delay", L"10"}}),
                         Card(L"high-heat", 200)}),
              nullptr);
    // Distances at rest, taken before the shake begins; the spoon and the lid must keep them
    // throughout the bump.
    const int spoonAbove = mStew->mPot->mY - mStew->mSpoon->mY;
    const int lidAbove = mStew->mPot->mY - mStew->mLid->mY;
    const int rest = static_cast<int>(mStew->mPot->mRestY);
    int highest = rest;
    // Checked after every update, since a widget that lagged behind would be back in place by the
    // end. The 60 updates cover the way up and the way down.
    for (int update = 0; update < 60; ++update) {
        RunUpdates(*mGame);
        highest = std::min(highest, mStew->mPot->mY);
        // The positions are whole pixels, so a difference of one is allowed for rounding.
        EXPECT_NEAR(mStew->mPot->mY - mStew->mSpoon->mY, spoonAbove, 1);
        EXPECT_NEAR(mStew->mPot->mY - mStew->mLid->mY, lidAbove, 1);
    }
    // One pixel short of the full 20 is accepted: from a rest at 400 the pot must reach 381 or
    // less.
    EXPECT_LE(highest, rest - 19) << "the pot went up";
    EXPECT_EQ(mStew->mPot->mY, rest) << "and came down again";
}

// Neither a longer word nor a trailing number may match by its beginning.
TEST_F(StewTest, OnlyTheExactNameIsAStew) {
    ASSERT_NE(FindStepKind(L"stew"), nullptr);
    EXPECT_NE(FindStepKind(L"stew")->factory, nullptr);
    EXPECT_EQ(FindStepKind(L"stewed"), nullptr);
    EXPECT_EQ(FindStepKind(L"stew2"), nullptr);
}

TEST_F(StewTest, ScreensOfTheStewInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    CardPlayer player = Cards();
    ASSERT_TRUE(player.WaitUntilPlaying(mStew));
    // Cards 0 to 2: the heat up, the water and the sugar in; then the lid goes on.
    for (int card = 0; card < 3; ++card)
        ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    // The current card is now card 3, the lid, and its icons have appeared; the updates that
    // follow let the screen settle before it is compared.
    ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard && !mStew->mChoiceIcons.empty(); }));
    RunUpdates(*mGame, 60);
    ExpectScreen("stew_choice");
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    // The call before put the lid on; this one sets the low heat, card 4. Card 5, which takes the
    // lid off, then shows the arrow on the lid.
    ASSERT_TRUE(player.PlayCard(mStew, CardPlay::kRight));
    ASSERT_TRUE(RunUntil([&] { return mStew->mCurrentCard && mStew->mLidArrow->mVisible; }));
    RunUpdates(*mGame, 30);
    ExpectScreen("stew_covered");
}

} // namespace
} // namespace larkmead::test
