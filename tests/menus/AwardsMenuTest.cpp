/*
 * Checks how grades and scores become award levels, how the shelf turns those into trophies with
 * captions, and how a single trophy rises, sparkles and is announced. Tests that need a filled
 * shelf set the progress before they open the menu. The texts set in the fixture are short and
 * known, so that captions can be compared word for word.
 */
#include "menus/AwardsMenu.h"

#include "menus/MainMenu.h"
#include "menus/MenuProgress.h"
#include "menus/NewTrophyMenu.h"
#include "menus/RoadFixture.h"
#include "widgets/Sparkle.h"

namespace larkmead::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class AwardsMenuTest : public RoadTest {
protected:
    AwardsMenuTest() {
        LocalizationTable.Set(L"trophy_clock_title", L"Clock");
        // The minutes are padded to two digits, so 3 hours and 7 minutes read "3 h 07 min".
        LocalizationTable.Set(L"trophy_clock_text", L"%d h %02d min");
        // The number in the key is the level, so this title belongs to level 1 of the trophy; the
        // clock has no levels and no number.
        LocalizationTable.Set(L"trophy_trophy_1_title", L"Silver");
        // The placeholder stands here twice, so that replacing only the first one would fail the
        // caption check.
        LocalizationTable.Set(L"trophy_trophy_1_text", L"[score] points, [score]!");
        LocalizationTable.Set(L"trophy_anchor_2_title", L"Anchor");
        LocalizationTable.Set(L"trophy_anchor_2_text", L"Gold");
    }

    // Reduces the shelf to pairs of name and frame in the menu's own order, so one comparison
    // covers which trophies are there, their levels and their sequence.
    std::vector<std::pair<std::wstring, int>> Shelf(const AwardsMenu& menu) {
        std::vector<std::pair<std::wstring, int>> shelf;
        for (const Trophy* trophy : menu.GetTrophies())
            shelf.emplace_back(trophy->GetName(), trophy->GetFrame());
        return shelf;
    }
};

TEST_F(AwardsMenuTest, GradeAndScoreLevels) {
    // Level -1 means no award. Levels start at grade 4 and rise by one for every two grades: 4 and
    // 5 give 0, 8 and 9 give 2, and 10 gives 3.
    const struct {
        int grade;
        int level;
    } grades[] = {{0, -1}, {3, -1}, {4, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}};
    for (const auto& [grade, level] : grades) {
        Progress().categories[L"north"].recipeGrade = grade;
        std::vector<AwardLevel> awards = CollectAwardLevels(Progress());
        EXPECT_EQ(awards[0].level, level) << "grade " << grade;
    }
}

TEST_F(AwardsMenuTest, NewPlayerHasOnlyTheClock) {
    auto menu = Open(new AwardsMenu);
    EXPECT_THAT(Shelf(*menu), ElementsAre(Pair(L"clock", 0)));
}

TEST_F(AwardsMenuTest, ShelfShowsEachLevelInOrderFromTheTop) {
    // North's 8 gives the anchor at level 2, south's 3 is too low for an award, the overall 10
    // gives the stars at 3, the exam's 4 gives the final at 0, and 7000 points give the trophy at
    // 1.
    Progress().categories[L"north"].recipeGrade = 8;
    Progress().categories[L"south"].recipeGrade = 3;
    Progress().recipeGrade = 10;
    Progress().examGrade = 4;
    Progress().score = 7000;
    Progress().playTime = {true, 3, 7, 0};
    auto menu = Open(new AwardsMenu);
    // The clock stands highest; then the top row, then the bottom row, each in shelf order.
    EXPECT_THAT(Shelf(*menu), ElementsAre(Pair(L"clock", 0), Pair(L"anchor", 2), Pair(L"stars", 3),
                                          Pair(L"final", 0), Pair(L"trophy", 1)));
    const std::vector<Trophy*>& trophies = menu->GetTrophies();
    EXPECT_EQ(trophies[1]->mX, 100);
    EXPECT_EQ(trophies[1]->mY, 100);

    MoveOver(trophies[4]);
    EXPECT_EQ(menu->GetCaption1(), L"Silver");
    EXPECT_EQ(menu->GetCaption2(), L"7000 points, 7000!");
    // The images are compared by pointer: a trophy under the mouse holds a different image, and
    // goes back to the one from the table when the mouse leaves.
    EXPECT_NE(trophies[4]->mImage, LookupImage(L"trophy_trophy")) << "brightened";
    MouseMove(mApp, 790, 590);
    EXPECT_EQ(trophies[4]->mImage, LookupImage(L"trophy_trophy"));
    EXPECT_EQ(menu->GetCaption1(), L"Silver") << "the captions stay";

    MoveOver(trophies[0]);
    EXPECT_EQ(menu->GetCaption2(), L"3 h 07 min");
}

TEST_F(AwardsMenuTest, SparklesGrowWithTheLevelOnceTheTrophyStandsStill) {
    const struct {
        // The highest frame gets all its points as sparkles and each frame below it one fewer.
        // Frame 1 of 4 columns with 6 points gives 6 - 2 = 4, while a single column gets all 5 at
        // once.
        int frame, columns, points, count;
    } cases[] = {{0, 4, 6, 3}, {1, 4, 6, 4}, {2, 4, 6, 5}, {3, 4, 6, 6}, {0, 1, 5, 5}, {2, 3, 4, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Trophy::CountSparkles(c.frame, c.columns, c.points), c.count)
            << c.frame << "/" << c.columns;

    auto menu = Open(new Menu);
    auto* rising = new Trophy(400, 200, L"anchor", 1);
    menu->AddWidget(rising);
    EXPECT_EQ(rising->mY, 600) << "it starts on the bottom edge";
    // The x passed in is the trophy's middle, so 400 less half its width of 50 gives 375. The y
    // passed in is where its top edge comes to rest.
    EXPECT_EQ(rising->mX, 375);
    Tick();
    EXPECT_FALSE(rising->HasSparkles());
    EXPECT_GT(TicksUntil([&] { return rising->HasSparkles(); }), 10);
    EXPECT_EQ(rising->mY, 200);
    int sparkles = 0;
    // Other kinds of children may hang on the trophy too; the cast yields null for those, so they
    // add 0.
    for (const Widget* child : rising->GetChildren())
        sparkles += dynamic_cast<const Sparkle*>(child) != nullptr;
    EXPECT_EQ(sparkles, 4);
}

TEST_F(AwardsMenuTest, ShelfWithoutATrophyEntryLeavesItOut) {
    // North still earns an award at grade 10, but with no entry to describe it the shelf skips it
    // with a warning and keeps the clock.
    TrophyInfoMap.erase(L"anchor");
    Progress().categories[L"north"].recipeGrade = 10;
    auto menu = Open(new AwardsMenu);
    EXPECT_THAT(Shelf(*menu), ElementsAre(Pair(L"clock", 0)));
    ExpectWarnings({"anchor"});
}

TEST_F(AwardsMenuTest, BackGoesToTheMainMenu) {
    DefineScripts("<animation name='main_menu'><pause time='1'/></animation>");
    auto menu = Open(new AwardsMenu);
    ClickOn(menu->GetBackButton());
    Tick(200);
    EXPECT_FALSE(menu);
    EXPECT_NE(Find<MainMenu>(), nullptr);
}

TEST_F(AwardsMenuTest, NoticeNamesThePointsAndRaisesTheTrophyAboveTheMessage) {
    AddSolidImage(L"TextField", 450, 440);
    LocalizationTable.Set(L"new_trophy_trophy_1", L"[points] points, [player]");
    LocalizationTable.Set(L"new_trophy_trophy_5", L"[points] points");
    auto notice = Open(new NewTrophyMenu(L"trophy", 1, nullptr, false, true));
    EXPECT_EQ(notice->mText, L"5000 points, Ann");
    Trophy* trophy = notice->GetTrophy();
    EXPECT_EQ(trophy->mY, 600) << "it rises from the bottom edge";
    // The text field's left edge at 325 plus half its width of 450 gives a middle of 550, and half
    // the trophy's width takes that to 525.
    EXPECT_EQ(trophy->mX, 325 + 225 - 25);
    EXPECT_EQ(notice->mTopMargin, 55 + 25 + 60) << "the text goes below the trophy";
    EXPECT_GT(TicksUntil([&] { return trophy->HasSparkles(); }), 0);
    EXPECT_EQ(trophy->mY, 55 + 25);
    // Waits for the thread that draws the text, so that it has finished before the next notice
    // opens.
    notice->JoinTextWorker();

    auto beyond = Open(new NewTrophyMenu(L"trophy", 5, nullptr, false, true));
    EXPECT_EQ(beyond->mText, L"0 points") << "past the table of thresholds";
    beyond->JoinTextWorker();
}

} // namespace
} // namespace larkmead::test
