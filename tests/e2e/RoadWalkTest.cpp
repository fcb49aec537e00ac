/*
 * Drives a started game from its main menu through the screens around the recipes, and checks
 * where each button leads, what each screen holds and how some of them look. Every test begins on
 * the main menu with the stored road profile loaded, and the helpers turn a widget's position into
 * mouse messages. Input only takes effect as updates run, so each press or hover is followed by a
 * number of updates before anything is looked up or compared. Screens come and go on the way, so a
 * pointer to one is good only until the walk leaves it.
 */
#include "anim/AnimationWidget.h"
#include "app/Board.h"
#include "data/Profiles.h"
#include "e2e/ButtonLayout.h"
#include "e2e/GameSession.h"
#include "menus/AwardsMenu.h"
#include "menus/ChefMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/ExamMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/OptionsMenu.h"
#include "menus/PlayerSelectMenu.h"
#include "support/Golden.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/HyperlinkWidget.h"
#include "widgets/NoticeMenu.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;

/// The road from the main menu to a recipe, for a player who has cooked on the first island.
class RoadWalkTest : public GameSession {
protected:
    void SetUp() override {
        // A run before, so that the first-run notice does not come up.
        Start();
        Quit();
        // The profiles file is replaced between the two starts, while no game is running, so that
        // the second start is the one that begins from the fixture.
        WriteFile(GetProfilesFilePath(), ReadFile(FixturePath("profiles/road.xml")));
        Start();
        EnterGame();
        ASSERT_TRUE(Settle<MainMenu>());
    }

    void ExpectScreen(const std::string& name) {
        EXPECT_TRUE(MatchesGolden("road_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.001}));
        ExpectButtonsFit(*mGame);
    }

    /// Lets the screen's transition play out; true when the focus screen is of that class then.
    template <typename Screen>
    bool Settle() {
        // The count is fixed, with no early end once the screen appears. A wrong screen only gives
        // false, so callers wrap the call in an assertion.
        RunUpdates(*mGame, 200);
        Draw(*mGame);
        return dynamic_cast<Screen*>(mGame->mFocusMenu) != nullptr;
    }

    // Aims at the widget's centre: one of 100 by 120 at (40, 60) gets the pointer at (90, 120). No
    // updates are run here, so the caller runs them before checking a hover's effect.
    void MoveOver(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        MouseMove(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
    }

    // The widget has to outlive the press, since its size is read again for the release. Nothing
    // reads it after the updates, which may take its screen away.
    void PressOn(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        MouseDown(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        MouseUp(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        RunUpdates(*mGame);
    }

    CategoryProgress& Category(const wchar_t* name) { return GetCurrentProfileState()->categories[name]; }
};

TEST_F(RoadWalkTest, MainMenuLeadsToEachOfItsScreensAndBack) {
    MainMenu* menu = Find<MainMenu>();
    int trophies = 0;
    // The trophies are told from the menu's other children by class and exact size, so a change of
    // either changes this count.
    for (const Widget* child : menu->GetChildren())
        trophies +=
            dynamic_cast<const DynamicWidget*>(child) && child->mWidth == 100 && child->mHeight == 120;
    EXPECT_EQ(trophies, 5) << "the island's cup, the recipe and exam cups, the spoon and the clock";

    // The pointer rests on the awards button before the picture is compared, so the golden image
    // depends on this position as well as on the updates after it.
    for (const Widget* child : menu->GetChildren()) {
        auto* button = dynamic_cast<const ButtonWidget*>(child);
        if (button && button->mLabel == GetLocalizedString(L"menu_awards"))
            MoveOver(button);
    }
    RunUpdates(*mGame, 30);
    ExpectScreen("main_menu");
    ClickButton(L"menu_awards");
    ASSERT_TRUE(Settle<AwardsMenu>());
    AwardsMenu* awards = Find<AwardsMenu>();
    ASSERT_EQ(awards->GetTrophies().size(), 5u);
    MoveOver(awards->GetTrophies().front());
    RunUpdates(*mGame, 50);
    EXPECT_FALSE(awards->GetCaption1().empty());
    ExpectScreen("awards");
    ClickButton(L"Credits");
    ASSERT_TRUE(Settle<CreditsMenu>());
    RunUpdates(*mGame, 5);

    // The credits are left through the board directly, not by a button of theirs.
    mGame->mBoard->ShowMainMenu();
    ASSERT_TRUE(Settle<MainMenu>());
    ClickButton(L"menu_options");
    // The options are looked up by presence and not with Settle, because the main menu stays open
    // beneath them.
    RunUpdates(*mGame, 60);
    ASSERT_TRUE(Find<OptionsMenu>());
    EXPECT_TRUE(Find<MainMenu>()) << "the options open over the menu";
    ClickButton(L"options_close");
    RunUpdates(*mGame, 60);
    EXPECT_FALSE(Find<OptionsMenu>());

    ClickButton(L"menu_player_link");
    ASSERT_TRUE(Settle<PlayerSelectMenu>());
    EXPECT_FALSE(Find<MainMenu>());
    ClickButton(L"player_select_cancel");
    ASSERT_TRUE(Settle<MainMenu>());

    ClickButton(L"menu_quit");
    RunUpdates(*mGame, 60);
    ASSERT_TRUE(Find<ConfirmQuitMenu>());
    ClickButton(L"quit_cancel");
    RunUpdates(*mGame, 60);
    EXPECT_FALSE(mGame->mShuttingDown);
    EXPECT_TRUE(HasFocus<MainMenu>());
    EXPECT_EQ(mLog.Warnings(), "");
}

TEST_F(RoadWalkTest, MapShowsTheIslandsStatesAndLeadsToTheirLists) {
    ClickButton(L"menu_play");
    ASSERT_TRUE(Settle<MapMenu>());
    MapMenu* map = Find<MapMenu>();
    const auto& countries = map->GetCountryRecords();
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_FALSE(countries[0].button->mDisabled);
    EXPECT_FALSE(countries[1].button->mDisabled);
    EXPECT_TRUE(countries[2].button->mDisabled);
    EXPECT_EQ(map->GetHighlightedRecord(), 1) << "Solmara's exams are still to pass";

    MoveOver(countries[0].button);
    RunUpdates(*mGame, 30);
    EXPECT_EQ(map->GetVariable(L"country-name"), L"brinholm_restaurant");
    ExpectScreen("map_tooltip");

    PressOn(countries[0].button);
    ASSERT_TRUE(Settle<ChooseRecipeMenu>());
    ChooseRecipeMenu* recipes = Find<ChooseRecipeMenu>();
    EXPECT_FALSE(Find<IntroCategoryMenu>()) << "Brinholm was introduced before";
    ASSERT_EQ(recipes->GetLinks().size(), 3u);
    MoveOver(recipes->GetLinks()[1].link);
    RunUpdates(*mGame);
    EXPECT_EQ(recipes->GetSelectedIndex(), 1);
    ExpectScreen("recipes");
    MoveOver(recipes->GetLinks()[0].link);
    ClickOn(recipes->GetLinks()[0].link);
    RunUpdates(*mGame, 5);
    ASSERT_TRUE(Find<RecipeIntroMenu>()) << "a recipe opens its introduction";
    EXPECT_FALSE(Find<ChooseRecipeMenu>());
    // The introduction is taken away by hand and a new list shown, so the pointers to the earlier
    // list must not be used from here on.
    mGame->mFocusMenu->RemoveFromParent();
    ShowMenu(new ChooseRecipeMenu(0, 0));
    RunUpdates(*mGame, 5);

    ClickButton(L"Exams");
    ASSERT_TRUE(Settle<ExamMenu>());
    ExamMenu* exams = Find<ExamMenu>();
    ASSERT_EQ(exams->GetEntries().size(), 2u);
    MoveOver(exams->GetEntries()[1].link);
    RunUpdates(*mGame);
    ExpectScreen("exams");
    ClickButton(L"Back");
    ASSERT_TRUE(Settle<MainMenu>()) << "the exams lead back to the main menu";

    ClickButton(L"menu_play");
    ASSERT_TRUE(Settle<MapMenu>());
    PressOn(Find<MapMenu>()->GetCountryRecords()[1].button);
    RunUpdates(*mGame, 100);
    ASSERT_TRUE(Find<IntroCategoryMenu>()) << "the first visit of Solmara";
    // The island counts as introduced while its welcome is still on the screen, not only once it
    // has been passed.
    EXPECT_TRUE(Category(L"solmara").recipeIntroduced);
    // The text worker is joined before the welcome is removed, so that its work is over by then.
    Find<IntroCategoryMenu>()->JoinTextWorker();
    Find<IntroCategoryMenu>()->RemoveFromParent();
    RunUpdates(*mGame, 5);
    ClickButton(L"Exams");
    ASSERT_TRUE(Settle<ExamMenu>());
    EXPECT_TRUE(Find<ExamMenu>()->GetEntries().empty());
    ExpectScreen("exams_locked");
    ClickButton(L"Recipes");
    ASSERT_TRUE(Settle<ChooseRecipeMenu>());
    // Back from the recipe list leads to the map, whereas Back from the exams led to the main
    // menu.
    ClickButton(L"Back");
    ASSERT_TRUE(Settle<MapMenu>());
    EXPECT_EQ(mLog.Warnings(), "");
}

TEST_F(RoadWalkTest, ANewPlayersShelfHoldsOnlyTheClock) {
    // The profile changes while the main menu is already open; the awards screen is opened
    // afterwards and shows one trophy instead of the fixture's five.
    ResetProfileSlot(0, L"Bea");
    SelectProfile(0);
    ClickButton(L"menu_awards");
    ASSERT_TRUE(Settle<AwardsMenu>());
    ASSERT_EQ(Find<AwardsMenu>()->GetTrophies().size(), 1u);
    EXPECT_EQ(Find<AwardsMenu>()->GetTrophies()[0]->GetName(), L"clock");
}

TEST_F(RoadWalkTest, ANewlyOpenedIslandRisesOnce) {
    // Counts the map's animations by their x position. The map is looked up anew at each call, so
    // the same count serves the second map below.
    const auto reveals = [&] {
        int count = 0;
        for (const Widget* child : Find<MapMenu>()->GetChildren())
            count += dynamic_cast<const AnimationWidget*>(child) && child->mX == 425;
        return count;
    };
    // The map is opened directly with its reveal asked for, as no exam is cooked here to open an
    // island. After 2 updates the animation is there, and after 400 more it is gone.
    gGameApp->AddDialog(new MapMenu(true));
    RunUpdates(*mGame, 2);
    EXPECT_EQ(reveals(), 1);
    RunUpdates(*mGame, 400);
    EXPECT_EQ(reveals(), 0) << "it has played out";

    Find<MapMenu>()->RemoveFromParent();
    mGame->mBoard->ShowMapMenu();
    ASSERT_TRUE(Settle<MapMenu>());
    EXPECT_EQ(reveals(), 0);
}

} // namespace
} // namespace larkmead
