/*
 * Plays comics and the credits roll inside the demo game and checks how each one ends and what it
 * hands over to. A comic is built with the menu that follows it, and the tests track that menu
 * until it is either opened or deleted together with the comic. Screens are put on top of an
 * entered game with ShowMenu, driven by clicks and updates, and looked up again with Find, because
 * a comic that has ended is gone. Cases that need other animations add them to a copy of the
 * content before the game starts on it.
 */
#include "anim/Animator.h"
#include "menus/ComicMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSession.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;

/// A screen that says when it goes. The flag is shared, as a screen still open at the end of a test goes
/// only when the game does, after the test's own variables are gone.
class FollowUp : public Menu {
public:
    explicit FollowUp(std::shared_ptr<bool> deleted) : mDeleted(std::move(deleted)) {}
    ~FollowUp() override { *mDeleted = true; }

    std::shared_ptr<bool> mDeleted;
};

class ComicsAndCreditsTest : public MenuSession {
protected:
    /// The demo game with some more scripts.
    void EnterWithScripts(const std::string& scripts) {
        const std::filesystem::path content = CopyContent();
        const std::filesystem::path file = content / "properties" / "animations.xml";
        std::string xml = ReadFile(file);
        // The scripts go in before the last closing tag, so they stay inside the root element. A
        // file without that tag makes rfind return npos, and insert then throws.
        xml.insert(xml.rfind("</animations>"), scripts);
        WriteFile(file, xml);
        // As in EnterAs, a first run is started and quit, so that the second one is past the first
        // run's notice.
        Start(content);
        Quit();
        Start(content);
        EnterGame();
    }

    /// Updates until the comic waits for the player, or has ended.
    void WaitForPage(ComicMenu* comic) {
        // Find has to come first: once the comic has ended, the pointer may no longer be used, and
        // the short circuit keeps mNextButton from being read through it.
        EXPECT_TRUE(RunUntil(
            *mGame, [&] { return !Find<ComicMenu>() || !comic->mNextButton->mDisabled; }, 500));
        Watch(1);
    }
};

TEST_F(ComicsAndCreditsTest, AComicPlaysPageByPageAndThenTheCreditsRunBackToTheMenu) {
    EnterAs();
    auto* comic = new ComicMenu(L"comic_intro", new CreditsMenu);
    ShowMenu(comic);
    // Next is disabled while a page is still playing, which is how WaitForPage tells a running
    // page from a finished one.
    EXPECT_TRUE(comic->mNextButton->mDisabled);
    WaitForPage(comic);
    ExpectScreen("comic_page1");

    ClickOn(comic->mNextButton);
    EXPECT_TRUE(comic->mNextButton->mDisabled);
    WaitForPage(comic);
    // WaitForPage also returns when the comic has ended, so this makes sure that the second page
    // is really open before the pointer is used again.
    ASSERT_TRUE(Find<ComicMenu>());
    ExpectScreen("comic_page2");
    ClickOn(comic->mNextButton);
    Watch(1);
    EXPECT_FALSE(Find<ComicMenu>()) << "the end of the script ends the comic";

    auto* credits = Find<CreditsMenu>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetVariable(L"version"), text::ToWide(mGame->mProductVersion));
    ASSERT_NE(credits->mBackButton, nullptr);
    EXPECT_TRUE(RunUntil(
        *mGame, [&] { return credits->IsAtEnd(); }, 2000))
        << "the roll comes to rest";
    Watch(1);
    ExpectScreen("credits");
    ClickOn(credits->mBackButton);
    Watch(300); // through the transition
    EXPECT_FALSE(Find<CreditsMenu>());
    EXPECT_TRUE(HasFocus<MainMenu>());
}

TEST_F(ComicsAndCreditsTest, SkipShowsWhatFollowsAtOnceAndOnlyOnce) {
    EnterAs();
    const auto deleted = std::make_shared<bool>(false);
    auto* followUp = new FollowUp(deleted);
    auto* comic = new ComicMenu(L"comic_intro", followUp);
    ShowMenu(comic);
    Watch(2);
    ClickOn(comic->mSkipButton);
    EXPECT_FALSE(Find<ComicMenu>());
    EXPECT_EQ(mGame->mFocusMenu, followUp);
    // Once shown, the follow-up lives as a menu of its own: taken from its parent, it is deleted
    // by the end of the next update.
    followUp->RemoveFromParent();
    Watch(1);
    EXPECT_TRUE(*deleted);

    *deleted = false;
    followUp = new FollowUp(deleted);
    comic = new ComicMenu(L"comic_intro", followUp);
    ShowMenu(comic);
    Watch(2);
    // Two calls with no update between them: the second must neither open the follow-up again nor
    // delete it. The 200 updates leave time for a late effect of either kind to show.
    comic->Finish();
    comic->Finish();
    Watch(200);
    EXPECT_FALSE(Find<ComicMenu>());
    EXPECT_EQ(std::ranges::count(mGame->mOpenMenus, followUp), 1);
    EXPECT_FALSE(*deleted);
}

// The comic lives on the stack and is never shown, so its destructor at the closing brace has to
// delete the follow-up it still owns.
TEST_F(ComicsAndCreditsTest, AFollowUpThatWasNeverShownGoesWithTheComic) {
    EnterAs();
    const auto deleted = std::make_shared<bool>(false);
    { ComicMenu comic(L"comic_intro", new FollowUp(deleted)); }
    EXPECT_TRUE(*deleted);
}

TEST_F(ComicsAndCreditsTest, AComicWithoutPagesEndsByItself) {
    // The script has a pause but nothing that waits for the player, so the comic has to end and
    // pass on the focus without a click.
    EnterWithScripts(
        R"(<animation name="one_page"><add image="comic_intro_1"/><pause time="20"/></animation>)");
    const auto deleted = std::make_shared<bool>(false);
    auto* followUp = new FollowUp(deleted);
    auto* comic = new ComicMenu(L"one_page", followUp);
    ShowMenu(comic);
    EXPECT_TRUE(RunUntil(
        *mGame, [&] { return !Find<ComicMenu>(); }, 100));
    EXPECT_EQ(mGame->mFocusMenu, followUp);
}

TEST_F(ComicsAndCreditsTest, TheFinalTrophyShowsTheLevelThePlayerEarned) {
    // A frame of -1 stands for no trophy object at all. Grade 3 earns none, grade 4 the first
    // frame, 0, and grade 10 frame 3.
    for (const auto& [grade, frame] : {std::pair{3, -1}, {4, 0}, {7, 1}, {10, 3}}) {
        EnterAs();
        // Set before the comic is built, so that the grade is in place whenever the comic reads
        // it.
        GetCurrentProfileState()->examGrade = grade;
        auto* comic = new ComicMenu(L"comic_final", nullptr);
        ShowMenu(comic);
        WaitForPage(comic);
        ClickOn(comic->mNextButton);
        WaitForPage(comic);
        DynamicWidget* trophy = comic->mAnimation->GetObject(L"trophy");
        if (frame < 0) {
            EXPECT_EQ(trophy, nullptr) << grade;
        } else {
            ASSERT_NE(trophy, nullptr) << grade;
            EXPECT_EQ(trophy->GetFrame(), frame) << grade;
        }
        if (grade == 10)
            ExpectScreen("comic_final_trophy");
        // Each round needs a game of its own, as EnterAs starts one again.
        Quit();
    }
}

TEST_F(ComicsAndCreditsTest, TheLastBackButtonOfTheCreditsLeadsBack) {
    EnterWithScripts(R"(<animation name="credits">
        <back-button x="200" y="500" text="credits_back"/>
        <back-button x="600" y="500" text="credits_back"/>
      </animation>)");
    auto* credits = new CreditsMenu;
    ShowMenu(credits);
    Watch(2);
    ASSERT_NE(credits->mBackButton, nullptr);
    // The script's buttons stand at x 200 and 600, so a value above 400 means that mBackButton is
    // the second one.
    EXPECT_GT(credits->mBackButton->mX, 400);
    Click(*mGame, 200, 530);
    Watch(2);
    EXPECT_TRUE(Find<CreditsMenu>()) << "the first button is left without effect";
    ClickOn(credits->mBackButton);
    Watch(2);
    EXPECT_FALSE(Find<CreditsMenu>());
    EXPECT_TRUE(Find<MainMenu>());
}

} // namespace
} // namespace larkmead
