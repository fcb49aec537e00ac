/*
 * Checks the recipe and exam lists: where links and stars are placed, which entry the right side
 * describes, and which screens the buttons lead to. Both menus take the index of a country and the
 * index of the entry selected at first. Progress is written before a list is opened, and the fake
 * fonts record the texts they draw, so a test renders first and then reads them.
 */
#include "menus/ChooseRecipeMenu.h"
#include "menus/ExamMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/RoadFixture.h"
#include "widgets/HyperlinkWidget.h"

namespace larkmead::test {
namespace {

class DishListsTest : public RoadTest {
protected:
    DishListsTest() {
        LocalizationTable.Set(L"skill_score", L"Best: %d");
        LocalizationTable.Set(L"exams_locked", L"Locked");
        // The map and the main menu get scripts that merely pause, enough for the back buttons to
        // have a screen to open.
        DefineScripts("<animation name='map'><pause time='1'/></animation>"
                      "<animation name='main_menu'><pause time='1'/></animation>");
    }

    static RecipeProgress Result(int score, int maxScore, int grade) {
        RecipeProgress result;
        result.score = score;
        result.maxScore = maxScore;
        result.grade = grade;
        return result;
    }

    // The cast is unchecked: it holds only for names under which the table has a FakeFont.
    FakeFont& Font(const wchar_t* name) { return *static_cast<FakeFont*>(FontTable.Get(name)); }
};

TEST_F(DishListsTest, LinksShareTheFreeHeightAsGaps) {
    Progress().categories[L"north"].recipes[L"stew"].grade = 7;
    auto list = Open(new ChooseRecipeMenu(0, 0));
    const std::vector<DishLink>& links = list->GetLinks();
    ASSERT_EQ(links.size(), 2u);
    // Links 20 high; 360 - 40 leaves 320: 160 under each.
    EXPECT_EQ(links[0].link->mX, 200);
    // The first link stands at 150 and the second at 150 + 20 + 160 = 330, one link and one gap
    // further down.
    EXPECT_EQ(links[0].link->mY, 150);
    EXPECT_EQ(links[1].link->mY, 330);
    EXPECT_EQ(links[0].stars, nullptr) << "never cooked";
    ASSERT_NE(links[1].stars, nullptr);
    EXPECT_EQ(links[1].stars->mX, 200 - links[1].stars->mWidth - 10);
    EXPECT_EQ(links[1].stars->mY + links[1].stars->mHeight, 330 + 15 + 2) << "on the base line";

    auto single = Open(new ChooseRecipeMenu(1, 0));
    // The gaps lie under the links, so a single link keeps the same top.
    EXPECT_EQ(single->GetLinks().at(0).link->mY, 150);
}

TEST_F(DishListsTest, TheRightSideShowsTheChosenRecipe) {
    Progress().categories[L"north"].recipes[L"stew"] = Result(340, 400, 8);
    auto list = Open(new ChooseRecipeMenu(0, 1));
    EXPECT_EQ(list->GetSelectedTitle(), L"T:stew") << "before any hovering";
    Render();
    EXPECT_THAT(Font(L"medium_dark").DrawnTexts(), testing::Contains(L"340/400"));

    MoveOver(list->GetLinks().at(0).link);
    // Hovering alone moves the selection, without a click. The recipe at index 0 has no result in
    // the profile, so its score is drawn as 0/0.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // The font keeps its texts from one render to the next, so the old ones are dropped before
    // looking at what the next render draws.
    Font(L"medium_dark").mDrawn.clear();
    Render();
    EXPECT_THAT(Font(L"medium_dark").DrawnTexts(), testing::Contains(L"0/0"));
}

TEST_F(DishListsTest, ListsOfNothingNeitherCrashNorSelect) {
    // Three ways to have nothing to select: a country without recipes, a recipe index of 5 in a
    // list of two, and a country index of 7 that has no country.
    CategoryList[1].recipes.clear();
    auto empty = Open(new ChooseRecipeMenu(1, 0));
    EXPECT_EQ(empty->GetSelectedProgress(), nullptr);
    auto outside = Open(new ChooseRecipeMenu(0, 5));
    EXPECT_EQ(outside->GetSelectedProgress(), nullptr);
    Render();
    auto noCountry = Open(new ExamMenu(7, 0));
    Render();
    EXPECT_TRUE(noCountry->GetEntries().empty());
}

TEST_F(DishListsTest, LockedExamsShowANoticeAndStillLeadBack) {
    // Nothing has unlocked the exams of north, so the list stays empty. ElementsAre also makes
    // sure that the notice is the only text in this font.
    auto exams = Open(new ExamMenu(0, 0));
    EXPECT_TRUE(exams->GetEntries().empty());
    Render();
    EXPECT_THAT(Font(L"medium_dark").DrawnTexts(), testing::ElementsAre(L"Locked"));
    ClickOn(exams->GetRecipesButton());
    EXPECT_FALSE(exams);
    ASSERT_NE(Find<ChooseRecipeMenu>(), nullptr);
}

TEST_F(DishListsTest, ExamsShowScoresAndSkillTestsTheirCount) {
    CategoryProgress& north = Progress().categories[L"north"];
    north.examUnlocked = true;
    north.exams[L"north_exam"] = Result(0, 0, 0);
    north.exams[L"north_skill"] = Result(7, 12, 5);
    LocalizationTable.Set(L"north_exam_title", L"Exam");
    LocalizationTable.Set(L"north_skill_title", L"Skill");
    // Opens with the second entry, the skill test, selected.
    auto exams = Open(new ExamMenu(0, 1));
    ASSERT_EQ(exams->GetEntries().size(), 2u);
    EXPECT_EQ(exams->GetEntries()[0].link->mY, 200);
    EXPECT_EQ(exams->GetEntries()[0].stars, nullptr) << "grade 0";
    EXPECT_NE(exams->GetEntries()[1].stars, nullptr);
    Render();
    // A skill test puts its score of 7 into the "skill_score" text and does not show the maximum
    // of 12, while an exam shows score and maximum as "0/0".
    EXPECT_THAT(Font(L"medium_dark").DrawnTexts(), testing::ElementsAre(L"Skill", L"Best: 7"));

    MoveOver(exams->GetEntries()[0].link);
    Font(L"medium_dark").mDrawn.clear();
    Render();
    EXPECT_THAT(Font(L"medium_dark").DrawnTexts(), testing::ElementsAre(L"Exam", L"0/0"));
}

TEST_F(DishListsTest, BackFromTheRecipesIsTheMapAndFromTheExamsTheMainMenu) {
    auto recipes = Open(new ChooseRecipeMenu(0, 0));
    ClickOn(recipes->GetBackButton());
    EXPECT_NE(Find<MapMenu>(), nullptr);
    auto exams = Open(new ExamMenu(0, 0));
    ClickOn(exams->GetBackButton());
    EXPECT_NE(Find<MainMenu>(), nullptr);
}

} // namespace
} // namespace larkmead::test
