#pragma once

#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Profiles.h"
#include "e2e/ButtonLayout.h"
#include "e2e/GameSession.h"
#include "menus/ChefMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/ComicMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/ExamMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MinigameMenus.h"
#include "menus/NewTrophyMenu.h"
#include "menus/ScreenTransition.h"
#include "minigames/Players.h"
#include "minigames/RollingPlayers.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "widgets/DynamicWidget.h"
#include "widgets/HyperlinkWidget.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

// Walks the demo content's road as a player does: from the main menu over the map and an island's lists to a
// recipe or exam, through every step of its run (played by the scripted players, casual or not) and its score
// screens, to whatever the end of the run shows and the screen it leads to; through mouse messages only.
namespace larkmead::test {

struct PlayedStep {
    std::wstring kind;
    /// The step's score when its score screen came; none for a step without one (the final plating).
    std::optional<int> score;
};

class RoadWalker : public GameSession {
protected:
    void SetUp() override {
        // A player's second start (the first one asks for a name and shows a first-run notice)...
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        Quit();
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        // ... who has opened every island and met every chef.
        for (const Category& category : CategoryList) {
            CategoryProgress& progress = GetCurrentProfileState()->categories[category.name];
            progress.recipeUnlocked = true;
            progress.recipeIntroduced = true;
        }
        SeedRandom(5);
        ASSERT_TRUE(Settle<MainMenu>())
            << (mGame->mFocusMenu ? typeid(*mGame->mFocusMenu).name() : "no focus");
    }

    void TearDown() override {
        if (mGame)
            Quit();
        // What the player met on the way must all have been there.
        EXPECT_THAT(MissingAssetLines(), testing::IsEmpty());
    }

    template <typename Screen>
    Screen* FocusIs() const {
        return dynamic_cast<Screen*>(mGame->mFocusMenu);
    }

    /// Lets the screen's transition play out; true when the focus screen is of that class then.
    template <typename Screen>
    bool Settle() {
        RunUntil(
            *mGame, [&] { return FocusIs<Screen>() != nullptr; }, 400);
        RunUpdates(*mGame, 100);
        ExpectButtonsFit(*mGame);
        return FocusIs<Screen>() != nullptr;
    }

    /// Every click of the road is made on a screen whose buttons fit.
    void ClickOn(const Widget* widget) {
        ExpectButtonsFit(*mGame);
        GameSession::ClickOn(widget);
    }

    void PressOn(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        MouseMove(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        MouseDown(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        MouseUp(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        RunUpdates(*mGame);
    }

    /// From wherever the road stands (the main menu, the map, a recipe or exam list), over the map to the
    /// island's recipe list.
    void WalkToIsland(int category) {
        if (FocusIs<ChooseRecipeMenu>() && mListCategory == category)
            return;
        if (auto* exams = FocusIs<ExamMenu>(); exams && mListCategory == category) {
            ClickOn(exams->GetRecipesButton());
            ASSERT_TRUE(Settle<ChooseRecipeMenu>());
            return;
        }
        if (auto* list = FocusIs<ChooseRecipeMenu>()) {
            ClickOn(list->GetBackButton());
        } else if (auto* exams = FocusIs<ExamMenu>()) {
            ClickOn(exams->GetBackButton());
            ASSERT_TRUE(Settle<MainMenu>());
        }
        if (FocusIs<MainMenu>())
            ClickButton(L"menu_play");
        ASSERT_TRUE(Settle<MapMenu>());
        // The map goes once the island is pressed: find its button first.
        const Widget* island = nullptr;
        for (const MapMenu::CountryRecord& country : FocusIs<MapMenu>()->GetCountryRecords()) {
            if (country.countryIndex == category)
                island = country.button;
        }
        ASSERT_NE(island, nullptr);
        PressOn(island);
        // The first visit of an island's list begins with its chef's welcome.
        for (int updates = 0; updates < 2000; ++updates) {
            if (Find<ScreenTransition>()) {
                RunUpdates(*mGame);
            } else if (auto* welcome = FocusIs<IntroCategoryMenu>()) {
                if (PassChef(welcome))
                    ++mWelcomes;
                else
                    RunUpdates(*mGame);
            } else if (FocusIs<ChooseRecipeMenu>()) {
                break;
            } else {
                RunUpdates(*mGame);
            }
        }
        ASSERT_TRUE(Settle<ChooseRecipeMenu>());
        mListCategory = category;
    }

    /// From wherever the road stands, over the map and the island's recipe list, to the recipe's
    /// introduction.
    void WalkToRecipe(int category, int recipe) {
        ASSERT_NO_FATAL_FAILURE(WalkToIsland(category));
        const std::vector<DishLink>& links = FocusIs<ChooseRecipeMenu>()->GetLinks();
        ASSERT_LT(recipe, static_cast<int>(links.size()));
        PressOn(links[recipe].link);
        ASSERT_TRUE(Settle<RecipeIntroMenu>());
    }

    /// From wherever the road stands, over the map and the island's exam list, to the exam's introduction.
    void WalkToExam(int category, int exam) {
        if (!FocusIs<ExamMenu>() || mListCategory != category) {
            ASSERT_NO_FATAL_FAILURE(WalkToIsland(category));
            ClickOn(FocusIs<ChooseRecipeMenu>()->GetExamsButton());
            ASSERT_TRUE(Settle<ExamMenu>());
        }
        const std::vector<DishLink>& entries = FocusIs<ExamMenu>()->GetEntries();
        ASSERT_LT(exam, static_cast<int>(entries.size())) << "the island's exams are locked";
        PressOn(entries[exam].link);
        ASSERT_TRUE(Settle<RecipeIntroMenu>());
    }

    /// Walks to the recipe or exam and clicks Cook on its introduction, then plays each step and goes on from
    /// its score screen, until the run is over; then passes what its end shows (`mEndOfRun`).
    std::vector<PlayedStep> Cook(int category, int item, bool exam) {
        std::vector<PlayedStep> played;
        mEndOfRun.clear();
        if (exam)
            WalkToExam(category, item);
        else
            WalkToRecipe(category, item);
        auto* intro = FocusIs<RecipeIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (!intro)
            return played;
        intro->JoinLoader();
        EXPECT_TRUE(RunUntil(*mGame, [&] { return intro->mCookButton->mVisible; }));
        ClickOn(intro->mCookButton);

        // The rolling player plays its own kinds and hands every other kind to the general one.
        RollingPlayer player(*mGame);
        for (int screens = 0; screens < 100; ++screens) {
            RecipeRun* run = CurrentRecipeRun.get();
            if (!run) {
                ADD_FAILURE() << "no run";
                return played;
            }
            if (run->mCurrentStep >= run->GetStepCount()) {
                // The run is over: its end leads through its notices to the screen the run goes on to, and
                // its steps and screens close for it.
                mEndOfRun = PassTheEndOfTheRun();
                mListCategory = run->mCategoryIndex;
                EXPECT_FALSE(Find<MinigameScoreMenu>() || Find<MinigameIntroMenu>() || Find<Minigame>())
                    << "a screen of the run is still open";
                return played;
            }
            if (auto* stepIntro = FocusIs<MinigameIntroMenu>()) {
                ClickOn(stepIntro->mCookButton);
            } else if (auto* score = FocusIs<MinigameScoreMenu>()) {
                ClickOn(score->mContinueButton);
            } else if (Minigame* minigame = run->mCurrentMinigame.Get();
                       minigame && !minigame->IsFinished()) {
                const std::wstring kind = run->mCurrentStepName;
                const int step = run->mCurrentStep;
                // The final plating may be deleted as soon as it has been served.
                const WeakRef<Minigame> playing = minigame;
                player.StepPause();
                ExpectButtonsFit(*mGame);
                EXPECT_TRUE(player.PlayAny(minigame)) << "nobody plays " << testing::PrintToString(kind);
                // The finish overlay, then the score screen; a step without one hands on at once.
                EXPECT_TRUE(RunUntil(
                    *mGame,
                    [&] { return FocusIs<MinigameScoreMenu>() != nullptr || run->mCurrentStep != step; }))
                    << "the step " << testing::PrintToString(kind) << " never ended";
                const bool scored = FocusIs<MinigameScoreMenu>() != nullptr && playing;
                played.push_back({kind, scored ? std::optional(playing->GetScore()) : std::nullopt});
            } else {
                RunUpdates(*mGame);
            }
        }
        ADD_FAILURE() << "the run never ended";
        return played;
    }

    /// Once the chef has come in and said it, clicks Continue and waits for the chef to walk out with the
    /// screen. False while the chef is not done speaking.
    bool PassChef(ChefMessageMenu* chef) {
        chef->JoinTextWorker();
        if (!chef->mBody || chef->mBody->IsMoving() || !chef->mTextWidget || !chef->mTextWidget->mVisible)
            return false;
        const WeakRef<ChefMessageMenu> leaving = chef;
        ClickOn(chef->mContinueButton);
        EXPECT_TRUE(RunUntil(
            *mGame, [&] { return !leaving; }, 2000))
            << "the chef never left";
        return true;
    }

    /// Passes whatever the end of a run shows as a player does: each trophy notice and the beaten island
    /// once the chef has spoken, the comic page by page, the credits by their way back. Returns what was
    /// passed ("trophy", "chef", "beaten", "comic", "credits"), the last entry being the screen it came to
    /// rest on ("recipes", "exams", "map", "main menu").
    std::vector<std::string> PassTheEndOfTheRun() {
        std::vector<std::string> passed;
        WeakRef<ComicMenu> lastComic;
        for (int updates = 0; updates < 20000; ++updates) {
            Menu* focus = mGame->mFocusMenu;
            if (!focus || Find<ScreenTransition>()) {
                RunUpdates(*mGame);
                continue;
            }
            if (auto* chef = dynamic_cast<ChefMessageMenu*>(focus)) {
                const char* name = dynamic_cast<BeatCategoryMenu*>(chef) ? "beaten"
                                   : dynamic_cast<NewTrophyMenu*>(chef)  ? "trophy"
                                                                         : "chef";
                if (PassChef(chef)) {
                    passed.push_back(name);
                    continue;
                }
            } else if (auto* comic = dynamic_cast<ComicMenu*>(focus)) {
                if (!comic->mNextButton->mDisabled) {
                    if (lastComic.Get() != comic)
                        passed.push_back("comic");
                    lastComic = comic;
                    ClickOn(comic->mNextButton);
                    continue;
                }
            } else if (auto* credits = dynamic_cast<CreditsMenu*>(focus)) {
                if (credits->mBackButton) {
                    passed.push_back("credits");
                    ClickOn(credits->mBackButton);
                    continue;
                }
            } else if (!Find<Minigame>() && !Find<MinigameScoreMenu>()) {
                const char* rest = FocusIs<ChooseRecipeMenu>() ? "recipes"
                                   : FocusIs<ExamMenu>()       ? "exams"
                                   : FocusIs<MapMenu>()        ? "map"
                                   : FocusIs<MainMenu>()       ? "main menu"
                                                               : nullptr;
                if (rest) {
                    RunUpdates(*mGame, 20);
                    passed.push_back(rest);
                    return passed;
                }
            }
            RunUpdates(*mGame);
        }
        ADD_FAILURE() << "the end of the run never came to rest on a list, the map or the main menu";
        return passed;
    }

    /// What the end of the run showed after its trophy notices, which come first.
    std::vector<std::string> AfterTheNotices() const {
        auto rest =
            std::ranges::find_if(mEndOfRun, [](const std::string& screen) { return screen != "trophy"; });
        return {rest, mEndOfRun.end()};
    }

    /// Every step with a score screen scored 100; returns how many had one.
    static int ExpectPlayedWell(const std::vector<PlayedStep>& played) {
        int scored = 0;
        for (const PlayedStep& step : played) {
            if (!step.score)
                continue;
            EXPECT_EQ(*step.score, 100) << testing::PrintToString(step.kind);
            ++scored;
        }
        return scored;
    }

    /// The profile holds the run's result: its grade and points.
    static void ExpectResultStored(const RecipeProgress& stored, const RecipeRun& run) {
        EXPECT_EQ(stored.grade, run.mGrade);
        EXPECT_GE(stored.grade, 8) << "a good player cooks everything well";
        EXPECT_EQ(stored.score, run.mPointsEarned);
        EXPECT_EQ(stored.maxScore, run.mPointsPossible);
    }

    /// The dish picture of a recipe or exam: in the profile at the size of its plate (seen from above or at
    /// an angle, as its last step has it), with the food in the middle and the corners clear; on disk as a
    /// PNG that reads back with the same pixels; named in the saved profiles.
    void ExpectDishPicture(const RecipeProgress& stored, const Recipe& record) {
        ASSERT_NE(stored.picture, nullptr) << "no dish picture";
        Image& picture = *stored.picture;
        const bool topDown = record.steps.back().elements.front().Get(L"angle") == L"topdown";
        const int width = topDown ? 336 : 396;
        const int height = topDown ? 325 : 360;
        ASSERT_EQ(picture.GetWidth(), width);
        ASSERT_EQ(picture.GetHeight(), height);
        const std::span<uint32_t> pixels = picture.GetPixels();
        const auto alpha = [](uint32_t pixel) { return pixel >> 24; };
        const long covered =
            std::ranges::count_if(pixels, [&](uint32_t pixel) { return alpha(pixel) > 0x80; });
        EXPECT_GT(covered, width * height / 50) << "hardly any food in the picture";
        EXPECT_TRUE(alpha(pixels[height / 2 * width + width / 2]) > 0x80 ||
                    alpha(pixels[(height / 2 - 20) * width + width / 2 - 20]) > 0x80);
        EXPECT_EQ(alpha(pixels[2 * width + 2]), 0u);

        const std::string file = DishPictureFileName(record.id) + ".png";
        EXPECT_EQ(picture.GetPath(), text::ToWide(GetProfileFolder() + file));
        const std::optional<images::Bitmap> read = images::LoadFromDisk(GetProfileFolder() + file);
        ASSERT_TRUE(read.has_value()) << "the picture on disk does not read back";
        ASSERT_EQ(read->width, width);
        ASSERT_EQ(read->height, height);
        int differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Straight alpha on disk: the same coverage, and the same colour where the food is opaque.
            const bool same = alpha(read->pixels[i]) == alpha(pixels[i]) &&
                              (alpha(pixels[i]) < 0xFF || read->pixels[i] == pixels[i]);
            differing += !same;
        }
        EXPECT_EQ(differing, 0) << "pixels of the picture on disk differ from the profile's";
        EXPECT_THAT(ProfilesFile(), testing::HasSubstr(file));
    }

    /// The category of the list on the screen, when one is.
    int mListCategory = -1;
    /// How many islands' chefs have welcomed the player to their lists.
    int mWelcomes = 0;
    /// What the end of the last run cooked showed (see `PassTheEndOfTheRun`).
    std::vector<std::string> mEndOfRun;

    static std::vector<std::wstring> Kinds(const std::vector<PlayedStep>& steps) {
        std::vector<std::wstring> kinds;
        for (const PlayedStep& step : steps)
            kinds.push_back(step.kind);
        return kinds;
    }

    /// "profiles.xml" as it was saved (in UTF-16), as UTF-8.
    static std::string ProfilesFile() {
        std::ifstream file(GetProfilesFilePath(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string raw = bytes.str();
        std::wstring text;
        for (size_t i = 2; i + 1 < raw.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) |
                                         static_cast<unsigned char>(raw[i + 1]) << 8);
        return text::ToUtf8(text);
    }
};

} // namespace larkmead::test
