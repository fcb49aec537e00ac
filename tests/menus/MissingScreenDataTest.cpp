/*
 * Starts the game on a copy of the content with entries taken out, opens the screens that use
 * them, and then counts the matching lines in the log of missing assets. TakeOut has to run before
 * Start, so that the game loads the reduced files. After that the screens are used as a player
 * would use them, to show that they still work.
 */
#include "cooking/RecipeRun.h"
#include "e2e/GameSession.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MinigameMenus.h"

#include <gmock/gmock.h>

#include <sstream>

// The screens on data that lacks some of their pictures and texts: each lack is reported once, naming what
// is missing and the screen, and the screen still works.
namespace larkmead::test {
namespace {

using testing::HasSubstr;

class MissingScreenDataTest : public GameSession {
protected:
    /// Takes every line that holds the text out of a data file of the content.
    static void TakeOut(const std::filesystem::path& content, const std::string& file,
                        const std::string& text) {
        const std::filesystem::path path = content / "properties" / file;
        std::istringstream lines(ReadFile(path));
        std::string kept;
        bool takenOut = false;
        // Works on whole lines, so an entry must have a line of its own, and every line that holds
        // the text goes, not just the first.
        for (std::string line; std::getline(lines, line);) {
            const bool matches = line.find(text) != std::string::npos;
            takenOut |= matches;
            if (!matches)
                kept += line + '\n';
        }
        // Fails before anything is written, so no test can pass on data that still has the entry.
        // The assertion leaves only this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(takenOut) << text;
        WriteFile(path, kept);
    }

    // A test that fails while preparing its content gets here without a game.
    void TearDown() override {
        if (mGame)
            Quit();
    }

    /// How many lines of the log hold the text.
    size_t CountLines(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : MissingAssetLines())
            count += line.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(MissingScreenDataTest, ACookButtonWithoutPicturesOrLabelIsReportedAndStillStartsTheRecipe) {
    const std::filesystem::path content = CopyContent();
    // The name is left open at its end, so every image starting with "PDARight" goes, the pictures
    // of all the button's states among them.
    ASSERT_NO_FATAL_FAILURE(TakeOut(content, "assets.xml", "<image name=\"PDARight"));
    ASSERT_NO_FATAL_FAILURE(TakeOut(content, "localization.xml", "<id tag=\"PDA_Cook\""));
    // This one entry stands for two texts, "cut_potato_title" and "cut_potato_text", and each must
    // be reported.
    ASSERT_NO_FATAL_FAILURE(TakeOut(content, "localization.xml", "<pair tag=\"cut_potato\""));
    Start(content);
    ASSERT_NO_FATAL_FAILURE(EnterGame());

    auto* intro = new RecipeIntroMenu(0, 0, false);
    ShowMenu(intro);
    intro->JoinLoader();
    RunUpdates(*mGame, 2);
    // With neither picture nor label to take a size from, the button must still be large enough to
    // be hit.
    EXPECT_GE(intro->mCookButton->mWidth, 40);
    EXPECT_GE(intro->mCookButton->mHeight, 20);
    ClickOn(intro->mCookButton);
    EXPECT_TRUE(RunUntil(
        *mGame, [&] { return Find<MinigameIntroMenu>() != nullptr; }, 400))
        << "the recipe did not start";

    // The log names the screen InstructionMenu, although the menu opened here is a
    // RecipeIntroMenu.
    EXPECT_EQ(CountLines("The button image \"PDARightUp\" is missing (on the screen InstructionMenu)"), 1u);
    EXPECT_EQ(CountLines("The text \"PDA_Cook\" is missing (on the screen InstructionMenu)"), 1u);
    for (const char* key : {"cut_potato_title", "cut_potato_text"})
        EXPECT_EQ(
            CountLines("The text \"" + std::string(key) + "\" is missing (on the screen MinigameIntroMenu)"),
            1u);
}

TEST_F(MissingScreenDataTest, AMissingButtonLabelIsReportedOnceWithItsScreen) {
    const std::filesystem::path content = CopyContent();
    ASSERT_NO_FATAL_FAILURE(TakeOut(content, "localization.xml", "<id tag=\"Back\""));
    Start(content);
    ASSERT_NO_FATAL_FAILURE(EnterGame());

    // The second visit asks for the same missing text again, and the count of one below covers
    // both visits.
    for (int visits = 0; visits < 2; ++visits) {
        auto* list = new ChooseRecipeMenu(0, 0);
        // Taken before the new list is shown, so that closing the remembered menus removes those
        // beneath it and leaves the list itself open.
        mGame->RememberOpenMenus();
        ShowMenu(list);
        mGame->CloseRememberedMenus();
        RunUpdates(*mGame, 2);
        EXPECT_GT(list->GetBackButton()->mWidth, 0);
    }
    EXPECT_EQ(CountLines("The text \"Back\" is missing (on the screen ChooseRecipeMenu)"), 1u);
}

} // namespace
} // namespace larkmead::test
