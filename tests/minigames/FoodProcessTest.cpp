/*
 * Plays the blending step card by card and checks the processor, the lid and the progress after
 * each. Command and Card build script elements, OpenOwn sets them behind a header that puts
 * tomatoes in the bowl, WaitForCard finds the card the script is holding on, and Play acts it out
 * rightly or wrongly. Cards are taken in script order, because WaitForCard looks at nothing but
 * the current one. A right card leaves the progress at 1; a wrong one drops it to 0 and ends the
 * step.
 */
#include "minigames/KindFixture.h"

#include "cooking/PourIngredient.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "minigames/SkilletPlayers.h"
#include "minigames/ingredients/FoodProcess.h"
#include "platform/audio/SoundManager.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {.attributes = std::move(attributes)};
}

ScriptElement Card(const std::wstring& action, AttributeMap attributes = {}) {
    // The action always comes from the first argument, while the time of 150 is a default that a
    // test can replace, as the speed test does with 400.
    attributes[L"action"] = action;
    attributes.try_emplace(L"time", L"150");
    return Command(L"step", std::move(attributes));
}

class FoodProcessTest : public KindTest {
protected:
    /// "Sun Soup" blends tomatoes with oil and salt under the lid.
    FoodProcess* OpenDemo() { return mProcess = Open<FoodProcess>(L"sun_soup", 0); }

    FoodProcess* OpenOwn(std::vector<ScriptElement> commands) {
        ScriptElements elements{{.attributes = {{L"name", L"food-process"}, {L"processor-food", L"tomato"}}}};
        elements.insert(elements.end(), commands.begin(), commands.end());
        return mProcess = OpenStep<FoodProcess>(std::move(elements));
    }

    /// Until the card the script holds on is well inside the marker's zone, or, with `early`, as soon as it
    /// is the current card.
    StepNotice* WaitForCard(bool early = false) {
        StepNotice* card = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void. If the wait runs out, the failure is recorded and the last card seen is
        // still returned.
        EXPECT_TRUE(RunUntil([&] {
            card = mProcess->mCurrentCard.Get();
            // A judged card can still be the current one for a while; leaving out cards with a
            // shown result stops two calls in a row from returning the same card. The 10 pixels
            // keep the card clear of the zone's edge, which it crosses moving left.
            return mProcess->IsFinished() || (mProcess->IsPlaying() && card && !card->mResultShown &&
                                              (early || card->mX <= StepNotice::kZoneRight - 10));
        }));
        // Null tells Play that there is nothing to act on, and Play then returns false.
        return mProcess->IsFinished() ? nullptr : card;
    }

    bool Play(StepNotice* card, bool wrong = false) {
        // DoCard is called again and again until it reports success, since one card can take
        // several updates to act out.
        return card && RunUntil([&] { return SkilletPlayer(*mGame).DoCard(mProcess, *card, wrong); });
    }

    FoodProcessor* Processor() const { return mProcess->mProcessor; }

    FoodProcess* mProcess = nullptr;
};

TEST_F(FoodProcessTest, AGoodPlayerBlendsTheSoupThroughEveryCardForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(SkilletPlayer(*mGame).PlayWell(mProcess), 7);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mProcess->mProgress, 1);
    EXPECT_EQ(mProcess->GetScore(), 100);
    EXPECT_EQ(Processor()->mSpeed, 0);
    EXPECT_FALSE(mProcess->mLid->mVisible);
}

TEST_F(FoodProcessTest, TheBladesTurnOnlyUnderTheLidWhileTheMotorSoundsAtAnySpeed) {
    ASSERT_NE(OpenOwn({Card(L"slow")}), nullptr);
    FoodProcessor* processor = Processor();
    const int fast = LookupSoundId(L"beaters_fast");
    const int slow = LookupSoundId(L"beaters_slow");
    const auto playing = [&](int sound) { return mGame->mSoundManager->CountPlaying(sound); };
    EXPECT_EQ(processor->mSpeed, 0);
    EXPECT_TRUE(processor->mBlades->mVisible);
    EXPECT_FALSE(processor->mSpinningBlades->mVisible);

    // The speed is set directly, without slider or card, so that motor, meter and blades can be
    // checked apart from the judging.
    processor->SetSpeed(3);
    EXPECT_EQ(processor->mMeter->GetFrame(), 3);
    EXPECT_EQ(playing(fast), 1) << "the motor runs with the lid off";
    EXPECT_TRUE(processor->mBlades->mVisible) << "but the blades stand still";

    processor->SetCovered(true);
    EXPECT_TRUE(processor->mSpinningBlades->mVisible);
    EXPECT_FALSE(processor->mBlades->mVisible);
    EXPECT_EQ(processor->mSpinningBlades->GetFrameRate(), 5);
    EXPECT_EQ(playing(fast), 1) << "the same speed again does not start a second loop";

    processor->SetCovered(false);
    EXPECT_TRUE(processor->mBlades->mVisible);
    EXPECT_EQ(playing(fast), 1) << "taking the lid off stops the blades, not the motor";

    // Changing speed swaps the loops: the fast one must stop as the slow one starts, or both would
    // sound together.
    processor->SetSpeed(1);
    EXPECT_EQ(playing(fast), 0);
    EXPECT_EQ(playing(slow), 1);
    processor->SetSpeed(0);
    EXPECT_EQ(playing(slow), 0);
}

TEST_F(FoodProcessTest, ASpeedCardIsJudgedWhenTheSliderIsLetGoWhereverTheCardIs) {
    struct Case {
        const char* name;
        bool wrongSpeed;
        double progress;
    };
    for (const Case& c : {Case{"right speed, early", false, 1.0}, Case{"wrong speed, early", true, 0.0}}) {
        SCOPED_TRACE(c.name);
        // The time of 400 leaves the card outside the zone while the slider is moved. The second
        // card keeps the step open after a right answer, so IsFinished is true just for the wrong
        // one.
        ASSERT_NE(OpenOwn({Card(L"fast", {{L"time", L"400"}}), Card(L"stopped")}), nullptr);
        StepNotice* card = WaitForCard(true);
        ASSERT_NE(card, nullptr);
        ASSERT_FALSE(card->IsInMarkerZone());
        ASSERT_TRUE(Play(card, c.wrongSpeed));
        EXPECT_TRUE(card->mResultShown) << "judged at once";
        EXPECT_EQ(mProcess->mProgress, c.progress);
        EXPECT_EQ(mProcess->IsFinished(), c.wrongSpeed);
    }
}

TEST_F(FoodProcessTest, AnIngredientWithTheLidOnCountsByItsFoodAndGoesInBehindTheLid) {
    ASSERT_NE(OpenOwn({Card(L"cover"), Card(L"shake", {{L"food", L"salt"}}),
                       Card(L"pour", {{L"food", L"oil"}}), Card(L"uncover")}),
              nullptr);
    // Three of the four cards; uncover is held back so that the lid is still on for the checks in
    // between.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Play(WaitForCard()));
        EXPECT_EQ(mProcess->mProgress, 1);
    }
    EXPECT_TRUE(mProcess->mLid->mVisible);
    // The shaker and the cup are drawn before the lid.
    const auto& children = mProcess->GetChildren();
    // The children are drawn in list order, so a lower position means further behind. The cup has
    // to be found before its position is compared, as the end position would say nothing.
    const auto lid = std::ranges::find(children, static_cast<Widget*>(mProcess->mLid));
    const auto cup =
        std::ranges::find_if(children, [](Widget* w) { return dynamic_cast<PourIngredient*>(w); });
    ASSERT_NE(cup, children.end());
    EXPECT_LT(cup - children.begin(), lid - children.begin());
    ASSERT_TRUE(RunUntil([&] { return Processor()->mFood.Get() != nullptr; }));
    ASSERT_TRUE(Play(WaitForCard()));
    EXPECT_FALSE(mProcess->mLid->mVisible);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mProcess->GetScore(), 100);
}

TEST_F(FoodProcessTest, TheSoupCanBeSeenTurningFromChunksToPuree) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Oil, salt, the lid, slow: the chopped tomatoes show, and the blades turn.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Play(WaitForCard()));
    // The food is read afresh on each pass because the processor replaces it. Waiting for both the
    // image and full opacity keeps the picture from being taken halfway through a fade.
    ASSERT_TRUE(RunUntil([&] {
        DynamicWidget* food = Processor()->mFood.Get();
        return food && food->GetOpacity() == 1 && food->mImage == LookupImage(L"fp_salsa");
    }));
    EXPECT_TRUE(Processor()->mSpinningBlades->mVisible);
    ExpectScreen("food_process_chopping");
}

TEST_F(FoodProcessTest, AWrongIngredientSpoilsTheSoup) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The first card is enough: the step ends there, with the later cards unplayed.
    ASSERT_TRUE(Play(WaitForCard(), true));
    EXPECT_EQ(mProcess->mProgress, 0);
    EXPECT_TRUE(mProcess->IsFinished());
    EXPECT_EQ(mProcess->GetScore(), 0);
}

TEST_F(FoodProcessTest, AFoodWithoutAPictureLeavesTheBowlEmptyAndTheNextShowsAtOnce) {
    ASSERT_NE(OpenOwn({Command(L"processor", {{L"food", L"no_such_food"}}), Card(L"slow"),
                       Command(L"processor", {{L"food", L"salsa"}}), Card(L"stopped")}),
              nullptr);
    // The tomatoes fade out, and no blank food stands in for the missing one.
    EXPECT_EQ(Processor()->mFood.Get(), nullptr);
    ASSERT_TRUE(Play(WaitForCard()));
    ASSERT_TRUE(RunUntil([&] { return Processor()->mFood.Get() != nullptr; }));
    // The script names the food "salsa" and the image carries the prefix, "fp_salsa". A name with
    // no such image leaves mFood null, as the first command showed.
    EXPECT_EQ(Processor()->mFood.Get()->mImage, LookupImage(L"fp_salsa"));
    EXPECT_EQ(Processor()->mFood.Get()->GetOpacity(), 1) << "nothing to fade over";
}

} // namespace
} // namespace larkmead::test
