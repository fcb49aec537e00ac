/*
 * Plays short scripts of step cards that scroll left under a marker, and checks how cards are
 * built, judged and scored. Play turns a list of script elements into a running CardGame; the
 * helpers then wait for a card, choose an icon or drag the slider, and end with an update so that
 * the game can react. The judgement shows in the card's result mark, the progress, the score and
 * the step index. Tests that play several games in a loop remove each dialog before opening the
 * next.
 */
#include "cooking/StepCardMinigame.h"

#include "cooking/DraggableWidget.h"
#include "cooking/MinigameFixture.h"
#include "cooking/Path.h"
#include "cooking/StepNotice.h"
#include "data/Localization.h"
#include "platform/os/Random.h"
#include "widgets/Slider.h"

#include <cmath>

namespace larkmead::test {
namespace {

// The attributes are taken by value, so the caller's map stays as it was while tag, action and
// time are written over it. The gap is the distance in pixels to the card before.
ScriptElement Step(const std::wstring& action, int gap, AttributeMap attributes = {}) {
    attributes[kTagKey] = L"step";
    attributes[L"action"] = action;
    attributes[L"time"] = std::to_wstring(gap);
    return {attributes};
}

ScriptElement Command(const std::wstring& tag, AttributeMap attributes) {
    attributes[kTagKey] = tag;
    return {attributes};
}

ScriptElement AddStep(const std::wstring& food, int gap, const std::wstring& action = L"add") {
    return Step(action, gap, {{L"food", food}});
}

/// A step-card game with a plain slider at (20, 460) whose four levels are its quarters.
class CardGame : public StepCardMinigame {
public:
    explicit CardGame(RecipeRun* run, bool skipGuarded = false)
        : StepCardMinigame(run), mSkipGuarded(skipGuarded) {
        auto* slider = new Slider(nullptr, LookupImage(L"thumb"), this);
        slider->Resize(20, 460, 300, 30);
        AddWidget(slider);
        mSlider = slider;
        // Called from this constructor's body, virtual calls reach the overrides below; from the
        // base constructor they would not. The slider is already in place by then, so
        // GetSliderLevel has something to read.
        BuildStepCards();
        ResetControls();
    }

    bool SkipsGuardedCards() const override { return mSkipGuarded; }
    // At the far right the value 1 gives 4, which is held to 3. Without a slider the answer is -1,
    // which is no level.
    int GetSliderLevel() const override { return mSlider ? std::min(int(mSlider->mValue * 4), 3) : -1; }

    bool mSkipGuarded;
};

class StepCardTest : public MinigameTest {
protected:
    StepCardTest() {
        AddSolidImage(L"TopHud", 800, 60);
        for (const wchar_t* colour : {L"blue", L"red", L"orange", L"yellow"}) {
            AddSolidImage(std::wstring(L"notice_") + colour, 100, 50);
            AddSolidImage(std::wstring(L"notice_") + colour + L"highlight", 100, 50, kBluePixel);
        }
        AddSolidImage(L"checkmark_hud", 20, 20);
        AddSolidImage(L"error_hud", 20, 20);
        AddSolidImage(L"thumb", 30, 30);
        for (const wchar_t* food : {L"salt", L"oil", L"egg", L"milk", L"flour"})
            AddSolidImage(std::wstring(L"icon_") + food, 40, 40);
        // A fixed seed makes random draws the same in each run.
        SeedRandom(7);
    }

    WeakRef<CardGame> Play(ScriptElements commands, bool skipGuarded = false) {
        // The blank element put in front is no step: mCards and mStepIndex still count from the
        // caller's first step.
        commands.insert(commands.begin(), ScriptElement{});
        SetStep(std::move(commands), L"stew");
        auto game = Show(new CardGame(mRun.get(), skipGuarded));
        Tick(2);
        return game;
    }

    /// The card the player is to act on, once it is under the marker.
    StepNotice* WaitForZone(CardGame& game) {
        TicksUntil([&] { return game.mCurrentCard && game.mCurrentCard->IsInMarkerZone(); });
        return game.mCurrentCard;
    }

    void ClickOn(const Widget& widget) {
        Click(mApp, widget.mX + widget.mWidth / 2, widget.mY + widget.mHeight / 2);
        Tick();
    }

    // Returns nothing because ASSERT and FAIL leave a function with a plain return. They end this
    // helper, not the test that called it.
    void ChooseIcon(CardGame& game, bool right) {
        ASSERT_FALSE(game.mChoiceIcons.empty());
        Tick(80); // the icons slide in from the right
        for (FoodIcon* icon : game.mChoiceIcons) {
            // With right false, the first wrong icon on offer is taken.
            if ((icon == game.mRightIcon) == right)
                return ClickOn(*icon);
        }
        FAIL() << "no such icon on offer";
    }

    /// Drags the thumb to the middle of that level's quarter.
    void SetSlider(CardGame& game, int level) {
        Slider& slider = *game.mSlider;
        const int thumbX = slider.mX + slider.GetThumbPosition() + 15;
        // The thumb is 30 wide, so its left edge travels 270 pixels and its middle is 15 further
        // on. Level 3 gives 3.5 / 4 * 270 = 236 after rounding down, a value of 0.874, and times 4
        // that is level 3 again.
        const int targetX = slider.mX + 15 + int((level + 0.5) / 4 * (slider.mWidth - 30));
        MouseMove(mApp, thumbX, 475);
        MouseDown(mApp, thumbX, 475);
        MouseMove(mApp, (thumbX + targetX) / 2, 475);
        MouseMove(mApp, targetX, 475);
        MouseUp(mApp, targetX, 475);
        Tick();
    }
};

TEST_F(StepCardTest, CardsStandInARowAndTakeTheirLooksFromTheAction) {
    // Only this text is set; stop_it has no entry, which is what the empty label below shows.
    LocalizationTable.Set(L"high-heat", L"High heat");
    auto game = Play({Step(L"high-heat", 200), Step(L"stopped", 150, {{L"label", L"stop_it"}}),
                      Step(L"no-heat", 150), Step(L"stir", 150)});
    ASSERT_EQ(game->mCards.size(), 4u);
    const StepNotice& first = *game->mCards[0];
    EXPECT_EQ(first.mY, 550) << "on the bottom edge";
    EXPECT_NEAR(first.mX, 220, 2) << "20 + its gap, scrolling since the start";
    EXPECT_EQ(game->mCards[1]->mX - first.mX, 150);
    EXPECT_EQ(first.mLabelText, L"High heat");
    EXPECT_EQ(first.mHeatLevel, 3);
    EXPECT_EQ(first.mNormalImage, ImageTable.Get(L"notice_red"));
    EXPECT_EQ(game->mCards[1]->mSpeedLevel, 0);
    EXPECT_EQ(game->mCards[1]->mLabelText, L"") << "a missing text shows nothing";
    EXPECT_EQ(game->mCards[2]->mHeatLevel, 0);
    EXPECT_EQ(game->mCards[2]->mNormalImage, ImageTable.Get(L"notice_blue"));
    // Level 0 is a real demand, heat off or stopped, so an action that asks for no level has to be
    // told apart by -1.
    EXPECT_EQ(game->mCards[3]->mHeatLevel, -1);
    EXPECT_EQ(game->mCards[3]->mSpeedLevel, -1);
}

TEST_F(StepCardTest, ZoneEdgesBelongToTheZone) {
    StepNotice card(0, 0, L"stir", L"");
    // The zone runs from -25 to 116, both included. At 117 the card is still to come, at -26 it
    // has passed.
    for (const auto& [x, inZone, passed] :
         {std::tuple(116, true, false), {117, false, false}, {-25, true, false}, {-26, false, true}}) {
        card.Move(x, 0);
        EXPECT_EQ(card.IsInMarkerZone(), inZone) << x;
        EXPECT_EQ(card.HasPassedMarker(), passed) << x;
    }
    card.ShowResultMark(true);
    card.ShowResultMark(false);
    EXPECT_EQ(card.GetChildren().size(), 1u) << "one mark only";
}

TEST_F(StepCardTest, WellPlayedCardsScoreFull) {
    // One card of each kind of answer: an icon, a slider level and a traced path. The path goes
    // from (300, 300) by (200, 0), so the stroke below ends at (500, 300).
    auto game = Play({AddStep(L"salt", 200), Step(L"high-heat", 150),
                      Step(L"trace", 150, {{L"x", L"300"}, {L"y", L"300"}, {L"dx", L"200"}, {L"dy", L"0"}})});
    ASSERT_NE(WaitForZone(*game), nullptr);
    ChooseIcon(*game, true);
    EXPECT_TRUE(game->mCards[0]->mResultShown);
    ASSERT_NE(WaitForZone(*game), nullptr);
    EXPECT_EQ(game->mStepIndex, 1);
    // Level 3 is the heat this card asks for, and it is set while the card is in the zone.
    SetSlider(*game, 3);
    ASSERT_NE(WaitForZone(*game), nullptr);
    ASSERT_NE(game->mCurrentPath, nullptr);
    Trace({{300, 300}, {500, 300}});
    TicksUntil([&] { return game->IsFinished(); });
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->GetScore(), 100);
    EXPECT_EQ(game->mTimeLeft, -1) << "no clock";
}

TEST_F(StepCardTest, EarlyActionLeavesHalfAndALaterGoodOneDoesNotRaiseIt) {
    // The first gap is wide enough to keep the card right of the zone during the 80 updates
    // ChooseIcon spends waiting.
    auto game = Play({AddStep(L"salt", 300), AddStep(L"oil", 150)});
    TicksUntil([&] { return game->mCurrentCard && !game->mChoiceIcons.empty(); });
    ChooseIcon(*game, true); // the card is still right of the zone
    EXPECT_DOUBLE_EQ(game->mProgress, 0.5);
    ASSERT_NE(WaitForZone(*game), nullptr);
    ChooseIcon(*game, true);
    TicksUntil([&] { return game->IsFinished(); });
    EXPECT_DOUBLE_EQ(game->mProgress, 0.5);
    EXPECT_EQ(game->GetScore(), 50);
}

TEST_F(StepCardTest, WrongOrMissedCardEndsTheStepAtOnce) {
    for (const bool missed : {false, true}) {
        auto game = Play({AddStep(L"salt", 200), AddStep(L"oil", 150), Step(L"stir", 150)});
        ASSERT_NE(WaitForZone(*game), nullptr);
        // For a miss nobody acts, and the card scrolls on until the game marks it.
        if (missed)
            TicksUntil([&] { return game->mCards[0]->mResultShown; });
        else
            ChooseIcon(*game, false);
        EXPECT_TRUE(game->IsFinished()) << missed;
        EXPECT_EQ(game->GetScore(), 0) << missed;
        EXPECT_EQ(game->mStepIndex, 0) << "no further card was taken";
        mApp.RemoveDialog(game.Get());
        Tick();
    }
}

TEST_F(StepCardTest, HeatCardPassingWithTheSliderAtItsLevelSucceeds) {
    // The far second card keeps the game open, so not being finished shows that the first card was
    // not judged a failure.
    auto game = Play({Step(L"no-heat", 200), Step(L"stir", 400)});
    TicksUntil([&] { return game->mCards[0]->mResultShown; });
    EXPECT_FALSE(game->IsFinished()) << "the slider stood at 0";
    EXPECT_DOUBLE_EQ(game->mProgress, 1);
}

TEST_F(StepCardTest, NextStepWaitsUntilTheJudgedCardHasPassed) {
    // The second card follows by 20 pixels. When the first passes at -26 the second is near -6,
    // still in the zone, so waiting does not cost the player that step.
    auto game = Play({AddStep(L"salt", 200), AddStep(L"oil", 20)});
    ASSERT_NE(WaitForZone(*game), nullptr);
    ChooseIcon(*game, true);
    EXPECT_EQ(game->mCurrentCard.Get(), nullptr);
    EXPECT_EQ(game->mStepIndex, 0) << "held while the first card is under the marker";
    TicksUntil([&] { return game->mStepIndex == 1; });
    EXPECT_TRUE(game->mCards[0]->HasPassedMarker());
}

TEST_F(StepCardTest, ChoiceOffersTheRightIconAndAtMostTwoOthers) {
    const std::vector<std::wstring> foods{L"salt", L"oil", L"egg", L"milk", L"flour"};
    // Expected are 1, 2 and 3 icons: the right one is always among them, and others fill up as far
    // as the script has them.
    for (const size_t count : {1u, 2u, 5u}) {
        ScriptElements script;
        for (size_t i = 0; i < count; ++i)
            script.push_back(AddStep(foods[i], i == 0 ? 200 : 150));
        auto game = Play(script);
        TicksUntil([&] { return !game->mChoiceIcons.empty(); });
        EXPECT_EQ(game->mAllIcons.size(), count);
        EXPECT_EQ(game->mChoiceIcons.size(), std::min<size_t>(count, 3)) << count;
        EXPECT_NE(std::ranges::find(game->mChoiceIcons, game->mAllIcons[0]), game->mChoiceIcons.end());
        for (FoodIcon* icon : game->mChoiceIcons)
            EXPECT_TRUE(icon->mVisible);
        mApp.RemoveDialog(game.Get());
        Tick();
    }
}

TEST_F(StepCardTest, SameActionAndFoodShareAnIcon) {
    auto game = Play({AddStep(L"salt", 200), AddStep(L"salt", 150), AddStep(L"salt", 150, L"shake")});
    EXPECT_EQ(game->mAllIcons.size(), 2u);
    // One entry for each food step, giving its place in mAllIcons. Action and food together are
    // the key, so shaking salt gets a second icon.
    EXPECT_EQ(game->mIconOfAddStep, (std::vector{0, 0, 1}));
    EXPECT_EQ(game->mCards[0]->mFood, L"salt");
}

TEST_F(StepCardTest, GuardThatChangesDuringPlayFindsNoStrayCard) {
    // The define command runs once play has begun, after the cards were built. By then the guard
    // on the stir step would say yes, yet that step has no card, so play has to go on to the heat
    // card.
    auto game = Play({Command(L"define", {{L"name", L"early"}, {L"value", L"1"}}),
                      Step(L"stir", 200, {{L"if", L"early"}}), Step(L"low-heat", 150)},
                     true);
    ASSERT_EQ(game->mCards.size(), 1u) << "the guard said no when the cards were made";
    Tick(5);
    ASSERT_NE(game->mCurrentCard.Get(), nullptr);
    EXPECT_EQ(game->mCurrentCard->mAction, L"low-heat");
    SetSlider(*game, 1);
    TicksUntil([&] { return game->IsFinished(); });
    // The heat card is the only one made, so it has index 0 although it comes second among the
    // script's steps.
    EXPECT_EQ(game->mStepIndex, 0);
}

TEST_F(StepCardTest, TutorialDrivesTheSliderAsAPlayerWould) {
    AddSolidImage(L"tutorial_hand", 40, 40);
    AddScript(
        L"slider_tutorial",
        {Command(L"add", {{L"id", L"hand"}, {L"image", L"tutorial_hand"}, {L"x", L"20"}, {L"y", L"470"}}),
         Command(L"slide", {{L"id", L"hand"}, {L"speed", L"4"}})});
    // A gap of 50 puts the card at about 70, inside the zone from the start, so the tutorial's
    // release comes while it can still be judged.
    auto game = Play({Step(L"medium-heat", 50), Step(L"stir", 400)});
    ASSERT_NE(WaitForZone(*game), nullptr);
    // The slider is driven to 0.6, and 0.6 * 4 = 2.4 is level 2, the medium heat the card asks
    // for.
    game->AddWidget(new SliderTutorial(game->mSlider, 0.6, 0));
    TicksUntil([&] { return game->mCards[0]->mResultShown; });
    EXPECT_EQ(game->GetSliderLevel(), 2);
    EXPECT_FALSE(game->IsFinished());
    EXPECT_DOUBLE_EQ(game->mProgress, 1) << "judged by the tutorial's release, in the zone";
}

} // namespace
} // namespace larkmead::test
