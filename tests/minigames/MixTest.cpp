/*
 * Runs the mixing step from lists of cards and checks how cards are judged, which of them are
 * dealt, and how the mixer moves, sounds and changes its food. Cards are built as script elements
 * and handed to an opener, which stores the step for the other helpers. Some tests play through a
 * card player, some let cards pass untouched, and others drive the mixer directly. The profile's
 * tutorial flag affects which cards a step gets, so it is set before the step is opened.
 */
#include "minigames/ingredients/Mix.h"
#include "cooking/DraggableWidget.h"
#include "cooking/PourIngredient.h"
#include "cooking/StoveControls.h"
#include "data/Profiles.h"
#include "minigames/CardPlayers.h"
#include "minigames/KindFixture.h"
#include "platform/audio/SoundManager.h"
#include "widgets/Slider.h"

namespace larkmead::test {
namespace {

ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {attributes};
}

// The action and the gap are written last, so they win over entries of the same name in the
// attributes passed in.
ScriptElement Card(const std::wstring& action, int gap, AttributeMap attributes = {}) {
    attributes[L"action"] = action;
    attributes[L"time"] = std::to_wstring(gap);
    return Command(L"step", std::move(attributes));
}

class MixTest : public KindTest {
protected:
    // The base set-up runs first, and the profile has to exist before its state is touched.
    // Marking the tutorial as shown makes the plain game the default; tests about the tutorial
    // clear the flag themselves.
    void SetUp() override {
        KindTest::SetUp();
        CreateProfile(L"Mix");
        GetCurrentProfileState()->shownTutorial = true;
    }

    Mix* OpenDemo() { return mMix = Open<Mix>(L"lagoon_cream", 3); }

    Mix* OpenCards(ScriptElements commands) {
        // The step's own element must stand before the cards, so callers pass cards alone. The
        // list is taken by value, which leaves the caller's copy as it was.
        commands.insert(commands.begin(), {.attributes = {{L"name", L"mix"}, {L"mixer-food", L"mango"}}});
        return mMix = OpenStep<Mix>(std::move(commands));
    }

    CardPlayer Cards() { return CardPlayer(*mGame); }
    // Gives -1 when no step is open, which no expected score can match.
    int Score() { return mMix ? mMix->GetScore() : -1; }
    int Playing(const wchar_t* sound) const {
        return mGame->mSoundManager->CountPlaying(LookupSoundId(sound));
    }

    Mix* mMix = nullptr;
};

TEST_F(MixTest, DemoMixPlayedWellScoresFullAndEndsTheTutorial) {
    GetCurrentProfileState()->shownTutorial = false;
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mMix->GetVariable(L"tutorial"), L"1");
    EXPECT_EQ(mMix->mCards.size(), 7u);
    EXPECT_EQ(mMix->mAllIcons.size(), 3u);
    Cards().Play(mMix);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Score(), 100);
    EXPECT_TRUE(GetCurrentProfileState()->shownTutorial);
    // Counts cannot be negative, so a sum of 0 means that none of the three loops is playing.
    EXPECT_EQ(Playing(L"beaters_slow") + Playing(L"beaters_med") + Playing(L"beaters_fast"), 0)
        << "the last card stops the mixer";
}

TEST_F(MixTest, DemoMixPlayedBadly) {
    // Cards: 0 medium, 1 shake sugar, 2 pour milk, 3 fast, 4 add mango, 5 slow, 6 stopped.
    struct Case {
        const char* what;
        int card;
        CardPlay play;
        int score;
    };
    // One bad card decides the whole score: six right out of seven would average about 86, yet the
    // result here is 50 for an early speed and 0 for the rest.
    const Case cases[] = {
        {"the speed set early", 0, CardPlay::kEarly, 50},
        {"the wrong speed", 3, CardPlay::kWrong, 0},
        {"another ingredient", 2, CardPlay::kWrong, 0},
        {"an ingredient left out", 4, CardPlay::kNothing, 0},
        {"the mixer left running", 6, CardPlay::kNothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenDemo(), nullptr);
        // Only the card named here is played differently; a fresh step is opened for each case, so
        // no mistake carries over.
        Cards().Play(mMix, {{c.card, c.play}});
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(Score(), c.score);
    }
}

TEST_F(MixTest, CardsPassingAloneAreJudgedByTheSlider) {
    struct Case {
        const char* what;
        const wchar_t* action;
        int score;
    };
    // The mixer stands still at the start.
    const Case cases[] = {
        {"stopped, with the mixer stopped", L"stopped", 100},
        {"slow, with the mixer stopped", L"slow", 0},
        {"a lid in a mixer, a word for the slider", L"cover", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenCards({Card(c.action, 200)}), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        // Nothing is clicked from here on, so the slider stays at stopped and the card is judged
        // against that.
        ASSERT_TRUE(RunUntil([&] { return mMix->mCurrentCard.Get() != nullptr; }));
        EXPECT_FALSE(mMix->mHeatSlider->mDisabled) << "the slider is offered";
        EXPECT_TRUE(mMix->mChoiceIcons.empty());
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(Score(), c.score);
    }
}

TEST_F(MixTest, AnyIconOfTheCardsFoodIsRight) {
    for (const wchar_t* pick : {L"add", L"shake", L"pour"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(pick)));
        ASSERT_NE(
            OpenCards({Card(L"add", 200, {{L"food", L"sugar"}}), Card(L"shake", 300, {{L"food", L"sugar"}}),
                       Card(L"pour", 300, {{L"food", L"sugar"}})}),
            nullptr);
        // The same food under three actions makes three separate icons, which is what allows a
        // choice between them.
        ASSERT_EQ(mMix->mAllIcons.size(), 3u);
        ASSERT_TRUE(WaitUntilPlaying());
        // The current card can be null, so it is tested before it is asked about its zone.
        ASSERT_TRUE(RunUntil([&] { return mMix->mCurrentCard && mMix->mCurrentCard->IsInMarkerZone(); }));
        RunUpdates(*mGame, 10);
        FoodIcon* chosen = nullptr;
        for (FoodIcon* icon : mMix->mChoiceIcons) {
            if (icon->mAction == pick)
                chosen = icon;
        }
        ASSERT_NE(chosen, nullptr) << "all three are offered";
        // A click goes to where the icon is at that moment, so the icon has to stop gliding first.
        ASSERT_TRUE(RunUntil([&] { return !chosen->IsGliding(); }));
        ClickAt(StepPlayer::CentreOf(chosen));
        ASSERT_TRUE(mMix->mCards[0]->mResultShown);
        EXPECT_DOUBLE_EQ(mMix->mProgress, 1) << "the add card is right";
        // The icon picked decides which animation appears, not the card: the card says add, yet
        // picking shake creates a ShakeIngredient.
        const bool shaken = std::ranges::any_of(mMix->GetChildren(), [](Widget* child) {
            return dynamic_cast<ShakeIngredient*>(child) != nullptr;
        });
        const bool poured = std::ranges::any_of(mMix->GetChildren(), [](Widget* child) {
            return dynamic_cast<PourIngredient*>(child) != nullptr;
        });
        // The wrapping in wstring compares the text; two bare wchar_t pointers would compare
        // addresses.
        EXPECT_EQ(shaken, std::wstring(pick) == L"shake");
        EXPECT_EQ(poured, std::wstring(pick) == L"pour");
    }
}

TEST_F(MixTest, TutorialCardsAreLeftOutOnceTheTutorialWasSeen) {
    for (const bool shown : {false, true}) {
        GetCurrentProfileState()->shownTutorial = shown;
        ASSERT_NE(OpenCards({Card(L"medium", 200, {{L"if", L"tutorial"}}), Card(L"fast", 200),
                             Card(L"slow", 200, {{L"unless", L"tutorial"}})}),
                  nullptr);
        // One of the three cards drops out either way: a new player gets medium and fast, one who
        // has seen the tutorial gets fast and slow.
        ASSERT_EQ(mMix->mCards.size(), 2u);
        EXPECT_EQ(mMix->mCards[0]->mAction, shown ? L"fast" : L"medium");
        EXPECT_EQ(mMix->mCards[1]->mAction, shown ? L"slow" : L"fast");
    }
}

TEST_F(MixTest, MixerSpeedMovesTheKnobSpinsTheBeatersAndPlaysItsLoop) {
    ASSERT_NE(OpenCards({Card(L"stopped", 400)}), nullptr);
    Mixer* mixer = mMix->mMixer;
    EXPECT_EQ(mixer->mSpeed, 0);
    EXPECT_TRUE(mixer->mBeater->mVisible);

    mixer->SetSpeed(2);
    EXPECT_EQ(Playing(L"beaters_med"), 1);
    EXPECT_TRUE(mixer->mKnob->IsMoving());
    EXPECT_FALSE(mixer->mBeater->mVisible);
    RunUpdates(*mGame, 16);
    EXPECT_EQ(mixer->mKnob->mX, Mixer::kKnobX + 2 * Mixer::kKnobStep) << "in 15 updates";
    // At one frame every 3 updates, the 3 updates that follow must cross a frame change wherever
    // in the cycle this is read.
    const int frame = mixer->mSpinningBeater->GetFrame();
    RunUpdates(*mGame, 3);
    EXPECT_NE(mixer->mSpinningBeater->GetFrame(), frame) << "a frame every 3 updates";

    // The same speed again changes nothing.
    mixer->SetSpeed(2);
    EXPECT_FALSE(mixer->mKnob->IsMoving());
    EXPECT_EQ(Playing(L"beaters_med"), 1);

    RunUpdates(*mGame, 11);
    // The sway is read before the mixer stops, as the resting beaters are then placed by it.
    const FPoint sway = mixer->mSpinningBeater->GetDrawOffset();
    // With a sway of 0 the position check further down would pass even if the offset were ignored.
    ASSERT_NE(static_cast<int>(sway.x), 0) << "the spinning beaters sway";
    mixer->SetSpeed(0);
    EXPECT_EQ(Playing(L"beaters_med"), 0);
    EXPECT_TRUE(mixer->mBeater->mVisible);
    // The cast cuts towards zero, so a sway of 2.7 or -2.7 moves the beaters by 2 or -2.
    EXPECT_EQ(mixer->mBeater->mX, Mixer::kBeaterX + static_cast<int>(sway.x)) << "they stop where they were";
    EXPECT_EQ(mixer->mSpinningBeater->mFlagsMod.removed, WidgetFlags::All);
}

TEST_F(MixTest, AStepThatEndsWithTheMixerRunningLeavesARetryItsLoop) {
    ASSERT_NE(OpenCards({Card(L"medium", 200)}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    mMix->mMixer->SetSpeed(2);
    ASSERT_TRUE(WaitUntilFinished());
    // The speed is still 2 while the loop is silent, so the end of the step silences the sound
    // without resetting the mixer.
    ASSERT_EQ(mMix->mMixer->mSpeed, 2) << "the finished step's mixer still runs";
    EXPECT_EQ(Playing(L"beaters_med"), 0);

    mRun->RetryStep();
    // The retry puts another minigame in place, so both pointers are fetched again; the old ones
    // belong to the step that ended.
    mMinigame = mRun->mCurrentMinigame;
    mMix = dynamic_cast<Mix*>(mMinigame.Get());
    ASSERT_NE(mMix, nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    mMix->mMixer->SetSpeed(2);
    RunUpdates(*mGame, 2);
    // Exactly 1 shows that the earlier mixer, left at speed 2, neither silences the new loop nor
    // adds a second one.
    EXPECT_EQ(Playing(L"beaters_med"), 1);
}

TEST_F(MixTest, FoodCrossFadesAfterAWait) {
    ASSERT_NE(OpenCards({Card(L"stopped", 400)}), nullptr);
    Mixer* mixer = mMix->mMixer;
    DynamicWidget* puree = mixer->mFood;
    ASSERT_NE(puree, nullptr);
    EXPECT_DOUBLE_EQ(puree->GetOpacity(), 1) << "the first food shows at once";
    // A weak reference turns null when the widget is destroyed, so the wait below can watch for
    // that without holding a dangling pointer.
    WeakRef<DynamicWidget> old = puree;
    LoadEveryImage();
    mixer->SetFoodImage(L"cream", true);
    DynamicWidget* cream = mixer->mFood;
    ASSERT_NE(cream, nullptr);
    EXPECT_DOUBLE_EQ(cream->GetOpacity(), 0);
    RunUpdates(*mGame, 20);
    EXPECT_DOUBLE_EQ(old->GetOpacity(), 1) << "the old food waits";
    // Together with the 20 updates above, the old food has 160 updates to wait, fade and be
    // removed.
    EXPECT_TRUE(RunUntil([&] { return old.Get() == nullptr; }, 140)) << "then fades out and goes";
    EXPECT_DOUBLE_EQ(cream->GetOpacity(), 1);
    // Without the fade flag the new food is fully opaque at once, with no update needed.
    mixer->SetFoodImage(L"fruit", false);
    EXPECT_DOUBLE_EQ(mixer->mFood->GetOpacity(), 1);
}

TEST_F(MixTest, ScreensOfTheMixInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    CardPlayer player = Cards();
    ASSERT_TRUE(player.WaitUntilPlaying(mMix));
    ExpectScreen("mix_still");
    // Cards 0 to 3 are medium, sugar, milk and fast, so the mixer is left running at its fast
    // speed.
    for (int card = 0; card < 4; ++card)
        ASSERT_TRUE(player.PlayCard(mMix, CardPlay::kRight));
    // Long enough for the knob to finish its travel of 15 updates, and a fixed number, so the
    // beaters are caught at the same point of their spin.
    RunUpdates(*mGame, 40);
    ExpectScreen("mix_fast");
}

} // namespace
} // namespace larkmead::test
