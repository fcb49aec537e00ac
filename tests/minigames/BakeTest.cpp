/*
 * Checks the oven step by playing it: type a temperature, switch on, let updates carry the marker
 * over the bar's zones, switch off. A test opens the step from Brinholm's exam data or from
 * attributes of its own, and waits until it is playing before it presses keys. The marker's centre
 * decides mZoneIndex, and with it the score and the food's frame. A newly opened step replaces
 * mBake, which the helpers for keys and marker read.
 */
#include "minigames/KindFixture.h"

#include "data/Localization.h"
#include "minigames/heat/Bake.h"
#include "platform/audio/SoundManager.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class BakeTest : public KindTest {
protected:
    void TearDown() override {
        // The localization table is shared by the tests in this program, so texts replaced by
        // SetText must go back before the next test opens a step.
        for (auto& [key, text] : mSavedTexts)
            LocalizationTable.Set(key, text);
        KindTest::TearDown();
    }

    /// Odda's supper, the exam of Brinholm, bakes its bread at 180 degrees.
    Bake* OpenDemo() {
        for (const Category& category : CategoryList) {
            for (const Exam& exam : category.exams) {
                if (exam.id == L"brinholm_exam")
                    return mBake = OpenStep<Bake>(exam.steps.at(2).elements);
            }
        }
        ADD_FAILURE() << "no exam of Brinholm";
        return nullptr;
    }

    // Opens a step whose zones start at 300, 420, 500 and 620, so the great zone is 80 wide.
    // Entries in `step` overwrite these defaults by key. A non-empty `more` replaces the default
    // bread rather than adding to it.
    Bake* OpenOwn(AttributeMap step, std::vector<ScriptElement> more = {}) {
        AttributeMap attributes{{L"name", L"bake"}, {L"time", L"6000"},       {L"temp", L"180"},
                                {L"good1", L"300"}, {L"great", L"420"},       {L"good2", L"500"},
                                {L"bad", L"620"},   {L"target-speed", L"0.4"}};
        for (auto& [key, value] : step)
            attributes[key] = value;
        ScriptElements elements{{.attributes = std::move(attributes)}};
        if (more.empty())
            more.push_back(
                {.attributes = {
                     {kTagKey, L"bake"}, {L"image", L"bake_bread"}, {L"x", L"320"}, {L"y", L"280"}}});
        elements.insert(elements.end(), more.begin(), more.end());
        return mBake = OpenStep<Bake>(std::move(elements));
    }

    void SetText(const std::wstring& key, const std::wstring& text) {
        // emplace keeps the first entry for a key, so a test that sets the same text five times
        // still restores the one from before its first call.
        mSavedTexts.emplace(key, LocalizationTable.Get(key));
        LocalizationTable.Set(key, text);
    }

    void Press(int key) { Player().PressOvenKey(mBake, key); }
    int MarkerCentre() const { return mBake->mMarker.mX + mBake->mMarker.GetWidth() / 2; }
    Image* Face(const wchar_t* mood) const { return LookupImage(std::wstring(L"hud_odda_") + mood); }

    Bake* mBake = nullptr;
    std::map<std::wstring, std::wstring> mSavedTexts;
};

TEST_F(BakeTest, AGoodPlayerSetsTheOvenAndStopsInTheGreatZoneForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mBake->mTitleText, L"Set the oven to 180 degrees");
    ASSERT_EQ(mBake->mBakeItems.size(), 1u);
    const int oven = LookupSoundId(L"oven_loop");
    ASSERT_TRUE(WaitUntilPlaying());
    Player().TypeTemperature(mBake, 180);
    Press(Bake::kOvenOnKey);
    EXPECT_GT(mBake->mMarkerSpeed, 0);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(oven), 1) << "the oven hums while it is on";
    for (int key = 0; key <= Bake::kOvenOnKey; ++key)
        EXPECT_TRUE(mBake->mKeypad[key]->mDisabled) << key;
    EXPECT_FALSE(mBake->mKeypad[Bake::kOvenOffKey]->mDisabled);
    EXPECT_TRUE(mBake->mCancelButton->mDisabled);

    // mZoneIndex counts the zone starts already passed, so zone 2, the great one, begins at
    // mZones[1], and zone 0 lies before mZones[0].
    ASSERT_TRUE(RunUntil([&] { return mBake->mZoneIndex == 2; }));
    EXPECT_GE(MarkerCentre(), mBake->mZones[1].position);
    EXPECT_EQ(mBake->mBakeItems[0]->GetFrame(), 2) << "the loaf shows its great stage";
    ClickAt(StepPlayer::CentreOf(mBake->mKeypad[Bake::kOvenOffKey]));
    EXPECT_EQ(mBake->mMarkerSpeed, 0);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(oven), 0);
    // One update has come off the countdown by the time ClickAt returns. With a done time of 100
    // it stands at 99, the next 98 updates leave 1, and the step must still be open.
    EXPECT_EQ(mBake->mDoneCountdown, mBake->mDoneTime - 1);
    RunUpdates(*mGame, mBake->mDoneTime - 2);
    EXPECT_FALSE(mBake->IsFinished()) << "the step waits \"done-time\" updates";
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mBake->mTimedOut);
    EXPECT_EQ(mBake->GetScore(), 100);

    std::vector<Image*> images;
    mBake->GetResultImages(images);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->GetWidth(), mBake->mBakeItems[0]->mWidth);
    EXPECT_EQ(images[0]->GetHeight(), mBake->mBakeItems[0]->mHeight);
}

TEST_F(BakeTest, TheZoneTheMarkerStopsInGivesTheScore) {
    struct Case {
        int zone;
        int score;
    };
    // -1: the oven is never switched off, and the loaf burns when the marker reaches its end.
    const Case cases[] = {{0, 0}, {1, 50}, {2, 100}, {3, 50}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_NE(OpenDemo(), nullptr);
        Player().BakeUntil(mBake, 180, c.zone);
        ASSERT_TRUE(mBake->IsFinished());
        EXPECT_FALSE(mBake->mTimedOut);
        // Without a switch-off the marker runs on into zone 4, so that case expects index 4 and
        // the same 0 points as stopping there.
        EXPECT_EQ(mBake->mZoneIndex, c.zone < 0 ? 4 : c.zone);
        EXPECT_EQ(mBake->GetScore(), c.score);
        if (c.zone < 0) {
            EXPECT_GE(MarkerCentre(), mBake->mMaxPosition) << "it stops by itself at \"max-position\"";
            EXPECT_LT(MarkerCentre(), mBake->mMaxPosition + 10);
            EXPECT_EQ(mBake->mBakeItems[0]->GetFrame(), 4) << "burnt";
        }
    }
}

TEST_F(BakeTest, TheKeypadTypesAtMostThreeDigitsAndClearStartsAgain) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Press(Bake::kOvenOffKey);
    Press(Bake::kOvenOnKey);
    EXPECT_EQ(mBake->mDoneCountdown, 0) << "on and off do nothing with nothing typed";
    Press(1);
    Press(8);
    Press(0);
    EXPECT_EQ(mBake->mTyped, 180);
    // 180 already has three digits; taking the 5 as well would make 1805.
    Press(5);
    EXPECT_EQ(mBake->mTyped, 180) << "a fourth digit is ignored";
    Press(Bake::kOvenOffKey);
    EXPECT_EQ(mBake->mDoneCountdown, 0) << "off before on does nothing";
    Press(-1);
    EXPECT_EQ(mBake->mTyped, 0);
    Press(0);
    Press(0);
    Press(2);
    EXPECT_EQ(mBake->mTyped, 2) << "leading zeros count as nothing";
    ExpectScreen("bake_typing");
}

TEST_F(BakeTest, AWrongTemperatureUpsetsTheChefAndBakesNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Player().TypeTemperature(mBake, 150);
    Press(Bake::kOvenOnKey);
    EXPECT_EQ(mBake->mFaceImage, Face(L"upset"));
    EXPECT_EQ(mBake->mMarkerSpeed, 0);
    for (ButtonWidget* key : mBake->mKeypad)
        EXPECT_TRUE(key->mDisabled);
    EXPECT_TRUE(mBake->mCancelButton->mDisabled);
    // The countdown may be longer than mDoneTime here, so it is read instead of computed. Running
    // one update less than it leaves 1, and the step must not have ended yet.
    const int countdown = mBake->mDoneCountdown;
    EXPECT_GE(countdown, mBake->mDoneTime - 1);
    RunUpdates(*mGame, countdown - 1);
    EXPECT_FALSE(mBake->IsFinished());
    ASSERT_TRUE(WaitUntilFinished(5));
    EXPECT_EQ(mBake->mZoneIndex, 0);
    EXPECT_EQ(mBake->GetScore(), 0);
    EXPECT_EQ(mBake->mBakeItems[0]->GetFrame(), 0) << "still raw dough";
}

TEST_F(BakeTest, AZoneIsPassedWhenTheMarkersCentreReachesItsStart) {
    ASSERT_NE(OpenOwn({{L"target-speed", L"0"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    mBake->mZoneIndex = 1;
    // A speed of 0 stands for a stopped marker, so a tiny one keeps it running, while the fraction
    // 0 passed below leaves it where the test puts it.
    mBake->mMarkerSpeed = 1e-6;
    // With the great zone at 420 and a marker 20 wide, the left edge goes to 409 and the centre to
    // 419. One pixel more puts the centre on 420, which already counts as inside.
    mBake->mMarker.mExactX = mBake->mZones[1].position - mBake->mMarker.GetWidth() / 2 - 1;
    mBake->UpdateFractionSelf(0);
    EXPECT_EQ(mBake->mZoneIndex, 1) << "a pixel short";
    mBake->mMarker.mExactX += 1;
    mBake->UpdateFractionSelf(0);
    EXPECT_EQ(mBake->mZoneIndex, 2);
    mBake->mMarkerSpeed = 0;
    EXPECT_EQ(mBake->GetScore(), 100);
}

TEST_F(BakeTest, TheGreatZoneTurnsRoundWithinItsMargins) {
    ASSERT_NE(OpenOwn({{L"target-speed", L"3"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // These bounds hold for the zone's start and keep 20 pixels free on both sides: 300 + 20 =
    // 320, and 620 less the width 80 less 20 = 520, where the zone ends at 600.
    EXPECT_EQ(mBake->mDriftMin, 320);
    EXPECT_EQ(mBake->mDriftMax, 620 - 80 - 20);
    double lowest = 1e9;
    double highest = -1e9;
    // At 3 pixels an update the 200 pixels between the bounds take about 67 updates, so 600
    // updates reach both bounds several times.
    for (int i = 0; i < 600; ++i) {
        RunUpdates(*mGame);
        lowest = std::min(lowest, mBake->mGreatStart);
        highest = std::max(highest, mBake->mGreatStart);
        EXPECT_EQ(mBake->mZones[2].position - mBake->mZones[1].position, 80);
    }
    // It turns on the update that crosses a bound, so it overshoots by less than one update's drift.
    EXPECT_GT(lowest, mBake->mDriftMin - 3.5);
    EXPECT_LT(lowest, mBake->mDriftMin + 3.5);
    EXPECT_GT(highest, mBake->mDriftMax - 3.5);
    EXPECT_LT(highest, mBake->mDriftMax + 3.5);
}

TEST_F(BakeTest, TheBakingBarShowsItsZonesAndTheLoafItsStage) {
    ASSERT_NE(OpenOwn({{L"target-speed", L"0"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Player().TypeTemperature(mBake, 180);
    Press(Bake::kOvenOnKey);
    // Past 450 the marker stands well inside the great zone, which target-speed 0 holds at 420 to
    // 500, so the picture does not depend on drift.
    ASSERT_TRUE(RunUntil([&] { return mBake->mZoneIndex == 2 && MarkerCentre() > 450; }));
    ExpectScreen("bake_great");
    ASSERT_TRUE(RunUntil([&] { return mBake->mZoneIndex == 4; }));
    ExpectScreen("bake_burnt");
}

TEST_F(BakeTest, AStepClosedWhileTheOvenIsOnLeavesNoLoopRunning) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Player().TypeTemperature(mBake, 180);
    Press(Bake::kOvenOnKey);
    const int oven = LookupSoundId(L"oven_loop");
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(oven), 1);
    // The updates may delete the removed step, so mBake is not read after this.
    mBake->RemoveFromParent();
    RunUpdates(*mGame, 2);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(oven), 0);
}

TEST_F(BakeTest, TheTitleTakesOnlyTheTemperatureFromItsText) {
    struct Case {
        const wchar_t* text;
        const wchar_t* title;
    };
    // Only the first number placeholder, whatever its form or width, becomes the temperature.
    // Later ones and other conversions stay as text, a lone % stays too, and %% becomes a single
    // %.
    const Case cases[] = {
        {L"Bake at %d degrees", L"Bake at 180 degrees"},
        {L"%s and %3d, %d", L"%s and 180, %d"},
        {L"100% sure: %i %n %", L"100% sure: 180 %n %"},
        {L"100%% at %d", L"100% at 180"},
        {L"No number", L"No number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // The title is built while the step opens, so the text has to be set first.
        SetText(L"set_oven_message", c.text);
        ASSERT_NE(OpenOwn({}), nullptr);
        EXPECT_EQ(mBake->mTitleText, c.title);
    }
}

TEST_F(BakeTest, AMissingFoodPictureIsLoggedAndTheStepStillPlays) {
    ASSERT_NE(
        OpenOwn(
            {},
            {{.attributes = {{kTagKey, L"bake"}, {L"image", L"bake_nothing"}, {L"x", L"1"}, {L"y", L"2"}}}}),
        nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"bake_nothing\" is missing"));
    Player().BakeUntil(mBake, 180, 2);
    EXPECT_EQ(mBake->GetScore(), 100);
    std::vector<Image*> images;
    mBake->GetResultImages(images);
    EXPECT_TRUE(images.empty());
}

} // namespace
} // namespace larkmead::test
