/*
 * Plays the whole game through its screens, from the intro to the map, and checks pausing, typed
 * codes, saved profiles and the debug log on the way. GameSession supplies the steps: Start and
 * Quit frame one run, and several runs in a test share the sandbox, so what one run saves the next
 * one finds. Most waiting is done by a fixed number of updates. One group of tests repeats the way
 * to the map once for each data file missing and once for each cut short.
 */
#include "app/Board.h"
#include "app/LogoScreen.h"
#include "data/GameData.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "platform/audio/MusicInterface.h"
#include "render/Font.h"
#include "widgets/ButtonWidget.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <string>
#include <vector>

namespace larkmead {
namespace {

using namespace test;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// Good enough for UTF-16 files that hold only ASCII.
std::string ReadWideFile(const fs::path& path) {
    std::string text = ReadFile(path);
    std::erase(text, '\0');
    return text;
}

class GameAppTest : public GameSession {
protected:
    /// In the main menu, with a player and without the first run's notice.
    void PlayAs(const std::wstring& name) {
        // This first run is started and ended only so that the next one is no longer the first.
        Start();
        Quit();
        Start();
        EnterGame();
        CreateProfile(name);
    }

    int CountUpdatesOfFocusMenu() {
        // Keeps the id and not the pointer, because the menu may be deleted during an update. The
        // limit of 1000 stops the count if a screen never closes.
        const int id = mGame->mFocusMenu->mId;
        int updates = 0;
        for (; updates < 1000 && mGame->GetDialog(id); ++updates)
            RunUpdates(*mGame);
        return updates;
    }
};

TEST_F(GameAppTest, IntroScreensCloseInTimeOrAtALeftOrMiddleClick) {
    Start();
    // A right click must leave the first screen open; otherwise the count below would be that of
    // the next screen.
    Click(*mGame, 10, 10, Button::Right);
    EXPECT_EQ(1 + CountUpdatesOfFocusMenu(), 501);
    // A screen may get its first update in the one that shows it.
    const int updatesSoFar = mGame->mFocusMenu->mUpdateCount;
    EXPECT_EQ(updatesSoFar + CountUpdatesOfFocusMenu(), 401);
    ASSERT_TRUE(Find<DistributorScreen>());
    Click(*mGame, 10, 10, Button::Middle);
    EXPECT_TRUE(Find<TitleScreen>());
    EXPECT_EQ(mGame->GetDialogCount(), 1);
}

TEST_F(GameAppTest, MissingSplashImagesAreSkippedAndLeaveNothingBehind) {
    const fs::path content = CopyContent();
    // The files are removed from the same copy one after the other, so both are missing in the
    // second pass.
    for (const auto& [file, splashScreens] : {std::pair{"splash.png", 1}, {"splash2.png", 0}}) {
        fs::remove(content / file);
        Start(content);
        FinishLoading(*mGame);
        // The <= gives one click more than there are splash screens, for the intro screen that
        // needs neither file.
        for (int i = 0; i <= splashScreens; ++i)
            ClickOn(Find<IntroScreen>());
        ASSERT_TRUE(Find<TitleScreen>()) << file;
        EXPECT_EQ(mGame->GetDialogCount(), 1);
        ClickOn(mGame->mTitleScreen->mPlayButton);
        EXPECT_TRUE(Find<EnterNameMenu>()) << "the first player is asked for a name";
        Quit();
    }
}

/// One data file of the demo, missing or cut to half its length.
struct DamagedFile {
    std::string name;
    bool missing;
};

// GoogleTest finds this function by the type of its argument and uses it to name the file when a
// case fails.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name << (file.missing ? " missing" : " cut short");
}

std::vector<DamagedFile> EveryDamagedDataFile() {
    std::vector<std::string> names;
    std::error_code error;
    // The list is built when the tests are registered, before any of them runs. With the error
    // code, a missing folder gives an empty list instead of an exception.
    for (const auto& file : fs::directory_iterator(GameDir() / "properties", error))
        names.push_back(file.path().filename().string());
    // A folder is listed in no fixed order; sorting keeps the order of the tests the same
    // everywhere.
    std::ranges::sort(names);
    std::vector<DamagedFile> damaged;
    for (const std::string& name : names) {
        for (bool missing : {true, false})
            damaged.push_back({name, missing});
    }
    return damaged;
}

class DamagedDataTest : public GameAppTest, public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedDataTest, TheGameStillRunsToItsMap) {
    const auto& [name, missing] = GetParam();
    const fs::path content = CopyContent();
    const fs::path path = content / "properties" / name;
    if (missing) {
        fs::remove(path);
    } else {
        const std::string whole = ReadFile(path);
        WriteFile(path, whole.substr(0, whole.size() / 2));
    }

    Start(content);
    // Lets the game run and draw while loading may still be going on, before FinishLoading waits
    // for its end.
    RunUpdates(*mGame, 400);
    Draw(*mGame);
    FinishLoading(*mGame);
    if (!missing) {
        // A file cut short has to be reported in exactly one popup that names it. Nothing is asked
        // of the popups when the file is missing.
        EXPECT_THAT(mEnvironment.Popups(), testing::ElementsAre(HasSubstr(name)));
    }
    // A fatal failure inside a helper only leaves the helper; without this wrapper the test would
    // go on and use a title screen that may not exist.
    ASSERT_NO_FATAL_FAILURE(SkipToTitle());
    Draw(*mGame);
    mGame->mTitleScreen->StartGame();
    RunUpdates(*mGame, 60);
    Draw(*mGame);
    mGame->mBoard->ShowMapMenu();
    RunUpdates(*mGame, 100);
    Draw(*mGame);
    EXPECT_TRUE(HasFocus<MapMenu>());
    Quit();
}

INSTANTIATE_TEST_SUITE_P(EveryDataFile, DamagedDataTest, testing::ValuesIn(EveryDamagedDataFile()),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "a.xml" turns into "a_xml_missing".
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name + (info.param.missing ? "_missing" : "_cut_short");
                         });

TEST_F(GameAppTest, TheLoadingBarFillsAsTasksFinish) {
    // Stops the loading thread at half its tasks. One promise tells the test that this point is
    // reached, the other makes the thread wait for leave to go on, so the half-full bar can be
    // looked at without a race.
    struct HalfLoadedApp : MyGameApp {
        void LoadInBackground() override {
            while (mFinishedLoadingTasks < mTotalLoadingTasks / 2)
                CompleteLoadingTask();
            halfDone.set_value();
            mayFinish.get_future().wait();
        }
        using MyGameApp::mShowLogoFirst;
        std::promise<void> halfDone, mayFinish;
    } app;
    app.mWorkingFolder = GameDir();
    // Loading must not start by itself, as the empty bar has to be captured first.
    app.mAutoStartLoadingThread = false;
    app.mShowLogoFirst = false;
    app.Initialize();
    const std::vector<uint32_t> empty = ScreenPixels(app);

    app.StartLoadingThread();
    app.halfDone.get_future().wait();
    RunUpdates(app, 20);
    const std::vector<uint32_t> half = ScreenPixels(app);
    // Index of the first pixel of row 472 on a screen 800 wide. Columns 380 and 420 lie on either
    // side of the middle: at half the tasks the bar has passed the first but not the second.
    constexpr int kBarRow = 472 * 800;
    EXPECT_NE(half[kBarRow + 380], empty[kBarRow + 380]);
    EXPECT_EQ(half[kBarRow + 420], empty[kBarRow + 420]);
    EXPECT_EQ(app.mTitleScreen->mPlayButton, nullptr);

    // Has to come before FinishLoading, since the loading thread is still held by this promise.
    app.mayFinish.set_value();
    FinishLoading(app);
    EXPECT_NE(app.mTitleScreen->mPlayButton, nullptr);
}

TEST_F(GameAppTest, PausesAreCountedAndStopTheClockAndTheMenu) {
    PlayAs(L"Ada");
    PlayTime& clock = GetCurrentProfileState()->playTime;
    // One centisecond short of two hours, so that a single update carries through minutes and
    // hours.
    clock = {.hours = 1, .minutes = 59, .centiseconds = 5999};

    // Focus gained without a loss before it must not be counted in advance. Of the two losses that
    // follow, only one is made good before the click, so the game has to stay paused.
    mGame->OnGotFocus();
    mGame->OnLostFocus();
    const std::vector<uint32_t> paused = ScreenPixels(*mGame);
    mGame->OnLostFocus();
    mGame->OnGotFocus();
    ClickButton(L"menu_play");
    RunUpdates(*mGame, 50);
    EXPECT_EQ(clock.centiseconds, 5999);
    EXPECT_FALSE(Find<MapMenu>());
    EXPECT_TRUE(ScreenPixels(*mGame) == paused) << "the overlay neither darkens further nor lets things move";

    mGame->OnGotFocus();
    RunUpdates(*mGame);
    EXPECT_EQ(std::tuple(clock.hours, clock.minutes, clock.centiseconds), std::tuple(2, 0, 0));
    ClickButton(L"menu_play");
    EXPECT_TRUE(Find<MapMenu>());
}

TEST_F(GameAppTest, BackToTheMainMenuClosesEveryOtherScreen) {
    PlayAs(L"Ada");
    Find<MainMenu>()->DoAction(L"play");
    RunUpdates(*mGame, 100);
    ShowMenu(new ConfirmMainMenu(L"quit_to_mainmenu"));
    RunUpdates(*mGame, 50);
    ClickButton(L"quit_to_mainmenu_confirm");
    RunUpdates(*mGame, 100);
    EXPECT_EQ(mGame->GetDialogCount(), 1);
    EXPECT_TRUE(HasFocus<MainMenu>());
    ClickButton(L"menu_play");
    EXPECT_TRUE(Find<MapMenu>()) << "the new menu takes clicks";
}

TEST_F(GameAppTest, TypedCodesChangeTheProfileAndSaveItAtOnce) {
    PlayAs(L"Ada");
    const Category& last = CategoryList.back();
    ProfileState& state = *GetCurrentProfileState();

    TypeText(*mGame, L"xpladowex");
    // The reference is kept across the second code, so that code has to change this entry in place
    // and not replace it.
    CategoryProgress& progress = state.categories[last.name];
    EXPECT_TRUE(progress.recipeUnlocked && progress.examUnlocked &&
                progress.recipes[last.recipes[0].id].tried);
    EXPECT_EQ(progress.recipes[last.recipes[0].id].grade, 0);
    EXPECT_FALSE(state.beatGame);

    TypeText(*mGame, L"quenmirt");
    EXPECT_EQ(progress.exams[last.exams[0].id].grade, kBestGrade);
    // The file is read while the game still runs, which shows that the code itself caused the save
    // and not the quitting.
    EXPECT_THAT(ReadWideFile(GetProfilesFilePath()), HasSubstr("score=\"100000\""));
}

TEST_F(GameAppTest, TheProfileSurvivesQuittingEvenBeforeItWasRead) {
    PlayAs(L"Ada");
    // Each update adds one centisecond, so the saved time must be 250.
    RunUpdates(*mGame, 250);
    Quit();

    Start();
    // Quits without waiting for loading to finish, so the profile may not have been read yet. Such
    // a run must not overwrite the saved one with an empty state.
    Quit();

    Start();
    FinishLoading(*mGame);
    EXPECT_EQ(mGame->mPlayerName, L"Ada");
    EXPECT_EQ(GetCurrentProfileState()->playTime.centiseconds, 250);
}

TEST_F(GameAppTest, TheDebugLogTellsOfAWholeRun) {
    const fs::path content = CopyContent();
    // Replaces all constants with this single one, so any others the game looks up are missing in
    // this run.
    WriteFile(content / "properties/constants.xml",
              R"(<constants><int tag="logging" value="1"/></constants>)");
    fs::create_directory(SandboxDir() / "home/Desktop");
    Start(content);
    EnterGame();
    EXPECT_THAT(mGame->mMusicInterface->GetPlayingIds(), testing::IsEmpty()) << "no constant, no music";
    CreateProfile(L"Ada");
    // 4250 centiseconds are 42.5 seconds; the log drops the fraction and writes 0:05:42.
    GetCurrentProfileState()->playTime = {.minutes = 5, .centiseconds = 4250};
    Quit();

    EXPECT_THAT(ReadWideFile("home/Desktop/Larkmead 2.log"),
                testing::MatchesRegex("\\[.{17}\\] Started Game\r\n\\[.{17}\\] Total play time: 0:05:42\r\n"
                                      "\\[.{17}\\] Stopped Game\r\n\r\n"));
}

TEST_F(GameAppTest, ATextButtonIsAsLargeAsItsLabel) {
    Start();
    FinishLoading(*mGame);
    const std::unique_ptr<ButtonWidget> button(mGame->MakeTextButton(400, 50, L"quit_cancel"));
    Font* font = FontTable.Get(L"large");
    const int width = font->GetStringWidth(L"Stay");
    // The x given is the middle of the button, so half the label's width is taken off to get the
    // left edge, while y is the top edge as it stands.
    EXPECT_EQ(button->GetRect(), Rect(400 - width / 2, 50, width, font->GetHeight()));
    EXPECT_EQ(button->mUpImage, nullptr);
}

} // namespace
} // namespace larkmead
