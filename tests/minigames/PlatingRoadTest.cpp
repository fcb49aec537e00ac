#include "minigames/CatchPlayers.h"
#include "minigames/PickingPlayers.h"
#include "minigames/PlatingPlayers.h"

#include "cooking/RoadSession.h"
#include "menus/ChefMenu.h"
#include "platform/text/Utf8.h"

#include <filesystem>

namespace larkmead::test {
namespace {

/// The demo recipes cooked from their introductions through every screen, with the plating steps played by
/// their players and the other steps stood in for.
class PlatingRoadTest : public RoadSession {
protected:
    void SetUp() override {
        RoadSession::SetUp();
        RegisterExtraStepKind(L"plate-a-dish", &MakeMinigame<PlateADish>, &PlateADish::ListImages);
        RegisterExtraStepKind(L"final", &MakeMinigame<Final>, &Final::ListImages);
        // The platter as it was laid out is what the plate shows.
        RegisterExtraStepKind(L"arrange-food", &MakeMinigame<ArrangeFood>, &ArrangeFood::ListImages);
        // So is what the wide catch gathered in its bowl.
        RegisterExtraStepKind(L"wide-catch", &MakeMinigame<WideCatch>, nullptr);
    }

    /// Cooks the recipe well to its end; false when it stops on the way.
    bool Cook(int category, int item, bool exam) {
        RecipeIntroMenu* intro = OpenIntro(category, item, exam);
        ClickOn(intro->mCookButton);
        PlatingPlayer player(*mGame);
        for (int step = 0; step < 20; ++step) {
            if (Find<MinigameIntroMenu>())
                CookStep();
            if (!RunUntil(*mGame, [&] { return CurrentMinigame && !CurrentMinigame->mPendingRemoval; })) {
                ADD_FAILURE() << "no step " << step;
                return false;
            }
            if (auto* final = dynamic_cast<Final*>(CurrentMinigame)) {
                mFinal = final;
                player.PlayFinal(final);
                // Closed at once, or when the run's last screen takes the place of every open one.
                return !mFinal || mFinal->IsFinished();
            }
            MinigameScoreMenu* score = nullptr;
            if (auto* plating = dynamic_cast<PlateADish*>(CurrentMinigame)) {
                player.PlayPlateADish(plating);
                EXPECT_EQ(plating->GetScore(), 100);
                score = WaitForScore();
            } else if (auto* caught = dynamic_cast<Catch*>(CurrentMinigame)) {
                CatchPlayer(*mGame).Play(caught);
                EXPECT_EQ(caught->GetScore(), 100);
                score = WaitForScore();
            } else if (auto* wide = dynamic_cast<WideCatch*>(CurrentMinigame)) {
                CatchPlayer(*mGame).Play(wide);
                EXPECT_EQ(wide->GetScore(), 100);
                score = WaitForScore();
            } else if (auto* platter = dynamic_cast<ArrangeFood*>(CurrentMinigame)) {
                PickingPlayer(*mGame).PlayArrangeFood(platter);
                EXPECT_EQ(platter->GetScore(), 100);
                score = WaitForScore();
            } else {
                score = PlayStep(2, 0);
            }
            if (!score) {
                ADD_FAILURE() << "no score screen after step " << step;
                return false;
            }
            ClickOn(score->mContinueButton);
        }
        return false;
    }

    /// The picture of a plate seen from above or at an angle, as the recipe's last step has it.
    void ExpectDishStored(const RecipeProgress& stored, const Recipe& recipe) {
        const bool topDown = recipe.steps.back().elements.front().Get(L"angle") == L"topdown";
        const int width = topDown ? 336 : 396;
        const int height = topDown ? 325 : 360;
        EXPECT_GE(stored.grade, 8);
        ASSERT_NE(stored.picture, nullptr);
        EXPECT_EQ(stored.picture->GetWidth(), width);
        EXPECT_EQ(stored.picture->GetHeight(), height);
        // The dish lies in the middle of the picture; the plate is left to the list's plate image.
        const auto pixels = stored.picture->GetPixels();
        const auto opaque = [&](int x, int y) { return (pixels[y * width + x] >> 24) > 0x80; };
        EXPECT_TRUE(opaque(width / 2, height / 2) || opaque(width / 2 - 20, height / 2 - 20));
        EXPECT_FALSE(opaque(2, 2));
        EXPECT_TRUE(std::filesystem::exists(GetProfileFolder() + text::ToUtf8(recipe.id) + ".png"));
    }

    /// Whatever the end of the run shows is passed, until the final plating has been closed.
    void PassTheEndOfTheRun() {
        for (int screen = 0; screen < 6; ++screen) {
            if (auto* notice = Find<NoticeStandIn>())
                ClickOn(notice);
            else if (auto* beaten = Find<BeatCategoryMenu>())
                ClickOn(beaten->mContinueButton);
            RunUpdates(*mGame, 20);
        }
        EXPECT_FALSE(mFinal) << "the final plating is still open";
    }

    WeakRef<Final> mFinal;
};

/// How often `tag` opens an element in the demo's data file, counted in its text, independently of what the
/// game made of it.
int CountInDataFile(const std::string& file, const std::string& tag) {
    const std::string text = ReadFile(GameDir() / "properties" / file);
    int count = 0;
    for (size_t at = text.find("<" + tag + " "); at != std::string::npos;
         at = text.find("<" + tag + " ", at + 1))
        ++count;
    return count;
}

TEST_F(PlatingRoadTest, EveryDemoRecipeEndsWithThePictureOfItsDishInTheProfile) {
    ASSERT_EQ(static_cast<int>(CategoryList.size()), CountInDataFile("countries.xml", "country"));
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        // Each island's recipes are in the file of its name.
        const std::string file = text::ToUtf8(CategoryList[c].name) + ".xml";
        EXPECT_EQ(static_cast<int>(CategoryList[c].recipes.size()), CountInDataFile(file, "recipe")) << file;
        for (int r = 0; r < static_cast<int>(CategoryList[c].recipes.size()); ++r) {
            const std::wstring id = CategoryList[c].recipes[r].id;
            SCOPED_TRACE(testing::PrintToString(id));
            ASSERT_TRUE(Cook(c, r, false));
            ExpectDishStored(Player().categories[CategoryList[c].name].recipes[id],
                             CategoryList[c].recipes[r]);
            PassTheEndOfTheRun();
        }
    }
}

TEST_F(PlatingRoadTest, EveryDemoExamEndsWithThePictureOfItsDishInTheProfile) {
    int cooked = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        for (int e = 0; e < static_cast<int>(CategoryList[c].exams.size()); ++e) {
            const Exam& exam = CategoryList[c].exams[e];
            if (exam.isSkillTest)
                continue;
            SCOPED_TRACE(testing::PrintToString(exam.id));
            ASSERT_TRUE(Cook(c, e, true));
            ExpectDishStored(Player().categories[CategoryList[c].name].exams[exam.id], exam);
            PassTheEndOfTheRun();
            ++cooked;
        }
    }
    EXPECT_EQ(cooked, CountInDataFile("exams.xml", "exam"));
}

} // namespace
} // namespace larkmead::test
