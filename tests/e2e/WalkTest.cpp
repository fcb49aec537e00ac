/*
 * Plays the game through once from the logo to quitting, then starts it again to check what the
 * second run remembers. Each stage lets a fixed number of updates pass, compares the screen with a
 * stored picture, and moves on by a click or a key. The stages build on one another, so they
 * cannot be reordered, and a changed update count shifts the pictures after it. Where later steps
 * act on a screen, an ASSERT ends the test if that screen is not there.
 */
#include "app/Board.h"
#include "app/LogoScreen.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/ScreenTransition.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "support/Golden.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/NoticeMenu.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class WalkTest : public GameSession {
protected:
    void ExpectScreen(const std::string& name) {
        // The lettering depends a little on the machine's version of the font rasteriser.
        EXPECT_TRUE(MatchesGolden("walk_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.001}));
    }

    /// Lets time pass with a draw after each update, so that a part of the screen left unpainted shows.
    void Watch(int updates) {
        for (int i = 0; i < updates; ++i) {
            RunUpdates(*mGame);
            Draw(*mGame);
        }
    }

    void ExpectMusic(const std::wstring& constant) {
        // ElementsAre with a single id demands that nothing else is playing, so an earlier track
        // that was not stopped fails here just as a wrong one does.
        EXPECT_THAT(mGame->mMusicInterface->GetPlayingIds(), ElementsAre(GetMusicConstant(constant)));
    }

    int TimesPlayed(const std::wstring& sound) {
        return mGame->mSoundManager->GetPlayCount(LookupSoundId(sound));
    }
};

TEST_F(WalkTest, FromTheLogoThroughEveryScreenToQuitting) {
    Start();
    ASSERT_TRUE(Find<LogoScreen>());
    Watch(450);
    ExpectScreen("logo");
    EXPECT_EQ(TimesPlayed(L"whoosh"), 5);
    EXPECT_EQ(TimesPlayed(L"bounce"), 2);
    EXPECT_EQ(TimesPlayed(L"land"), 1);

    Watch(50);
    ExpectScreen("splash");
    // The count goes on from the 500 updates already watched, so this picture is taken after 901.
    Watch(401);
    ExpectScreen("splash2");
    ClickOn(Find<DistributorScreen>());

    ASSERT_TRUE(Find<TitleScreen>());
    // The button does not exist until loading has finished, so FinishLoading has to come before
    // the click on it.
    EXPECT_EQ(mGame->mTitleScreen->mPlayButton, nullptr);
    ExpectScreen("title_loading");
    FinishLoading(*mGame);
    EXPECT_EQ(mGame->mFinishedLoadingTasks, mGame->mTotalLoadingTasks);
    // Puts the pointer in a fixed corner, so that the picture does not depend on where the last
    // click fell.
    MouseMove(*mGame, 5, 5);
    ExpectScreen("title");

    ClickOn(mGame->mTitleScreen->mPlayButton);
    ASSERT_TRUE(Find<EnterNameMenu>()) << "a first start asks for a name";
    TypeText(*mGame, L"Ann");
    Watch(1);
    ExpectScreen("enter_name");
    PressKey(*mGame, os::VK_RETURN);
    RunUpdates(*mGame);
    ASSERT_TRUE(mGame->mBoard && Find<MainMenu>());
    EXPECT_FALSE(Find<TitleScreen>());
    EXPECT_EQ(LookupImage(L"Ball"), nullptr) << "the intro's images are freed";
    ExpectMusic(L"main_menu_music");

    Watch(100);
    ASSERT_TRUE(Find<NoticeMenu>());
    ExpectScreen("cursor_notice");
    ClickButton(L"notice_button");
    Watch(100);
    ExpectScreen("main_menu");

    SetActive(*mGame, false);
    Watch(20);
    ExpectScreen("paused");
    EXPECT_EQ(mGame->mMusicInterface->GetVolume(), 0);
    SetActive(*mGame, true);
    Watch(1);
    EXPECT_DOUBLE_EQ(mGame->mMusicInterface->GetVolume(), 0.85);

    ClickButton(L"menu_play");
    Watch(12);
    ExpectScreen("transition");
    Watch(300);
    EXPECT_FALSE(Find<ScreenTransition>() || Find<MainMenu>());
    ASSERT_TRUE(Find<MapMenu>());
    ExpectScreen("map");
    ExpectMusic(L"map_music");

    ClickOn(Find<MapMenu>()->GetQuitButton());
    Watch(300);
    ASSERT_TRUE(HasFocus<MainMenu>()) << "the notice shows only once";
    ExpectMusic(L"main_menu_music");

    ClickButton(L"menu_quit");
    Watch(50);
    ASSERT_TRUE(Find<ConfirmQuitMenu>());
    ExpectScreen("quit");
    EXPECT_THAT(mEnvironment.Popups(), IsEmpty());
    ClickButton(L"quit_confirm");
    EXPECT_TRUE(mGame->mShuttingDown);
    Quit();

    // This second start has to follow Quit within the same test, because it checks what the first
    // run left behind, such as the notice having been seen.
    Start();
    EnterGame();
    Watch(10);
    EXPECT_TRUE(HasFocus<MainMenu>()) << "no notice on the second run";
    EXPECT_EQ(mLog.Warnings(), "");
}

} // namespace
} // namespace larkmead
