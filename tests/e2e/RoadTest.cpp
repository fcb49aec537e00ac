#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Profiles.h"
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

// The road of the demo content: every recipe and every exam and skill test cooked from the map and its
// island's lists, through every step played well by the scripted players and whatever the end of its run
// shows, to the screen the run leads to; through mouse messages only.
namespace larkmead {
namespace {

using namespace test;

struct PlayedStep {
    std::wstring kind;
    /// The step's score when its score screen came; none for a step without one (the final plating).
    std::optional<int> score;
};

class RoadTest : public GameSession {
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
        return FocusIs<Screen>() != nullptr;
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

/// The steps of the demo recipes, exams and skill tests that are played, in their order. Every recipe and
/// exam ends with its plating and serving; a skill test is one step.
const std::map<std::wstring, std::vector<std::wstring>> kPlayedSteps = {
    {L"harbour_mash", {L"cut", L"boil", L"mash", L"plate-a-dish", L"final"}},
    {L"carrot_coins", {L"cut", L"boil", L"plate-a-dish", L"final"}},
    {L"mango_fan", {L"cut", L"plate-a-dish", L"final"}},
    {L"lagoon_cream", {L"cut", L"mash", L"stir", L"mix", L"plate-a-dish", L"final"}},
    {L"terrace_salad", {L"cut", L"grate", L"plate-a-dish", L"final"}},
    {L"red_dip", {L"cut", L"mash", L"grind", L"stir", L"plate-a-dish", L"final"}},
    {L"brinholm_exam", {L"cut", L"mash", L"bake", L"spread", L"plate-a-dish", L"final"}},
    {L"solmara_exam", {L"cut", L"stir", L"stew", L"cut-pasta", L"plate-a-dish", L"final"}},
    {L"kelvoa_exam", {L"cut", L"mash", L"stir", L"cut-ravioli", L"plate-a-dish", L"final"}},
    {L"brinholm_skill", {L"cut"}},
    {L"solmara_skill", {L"stir"}},
    {L"kelvoa_skill", {L"mash"}},
    // Fried, grilled and sauteed.
    {L"reef_fritters", {L"deep-fry", L"plate-a-dish", L"final"}},
    {L"hillside_sausages", {L"grill", L"plate-a-dish", L"final"}},
    {L"garden_pan", {L"saute", L"plate-a-dish", L"final"}},
    {L"lagoon_prawns", {L"wok-fry", L"plate-a-dish", L"final"}},
    // The pan steps and the food processor.
    {L"sunny_eggs", {L"skillet-fry", L"plate-a-dish", L"final"}},
    {L"lagoon_rice", {L"covered-boil", L"plate-a-dish", L"final"}},
    {L"sunrise_pancakes", {L"flip", L"plate-a-dish", L"final"}},
    {L"sun_soup", {L"food-process", L"plate-a-dish", L"final"}},
    // The steps that paint or punch into a picture.
    {L"lagoon_brulee", {L"creme-brulee", L"plate-a-dish", L"final"}},
    {L"island_ribs", {L"marinate", L"plate-a-dish", L"final"}},
    {L"hillside_potatoes", {L"peel", L"boil", L"plate-a-dish", L"final"}},
    {L"sun_crepes", {L"fold", L"plate-a-dish", L"final"}},
    {L"star_biscuits", {L"cut-dough", L"plate-a-dish", L"final"}},
    {L"golden_mango", {L"cut", L"spread-butter", L"plate-a-dish", L"final"}},
    // Caught and stacked.
    {L"mango_pancakes", {L"catch", L"final"}},
    {L"island_fruit", {L"wide-catch", L"final"}},
    {L"garden_aioli", {L"separate-yolk", L"plate-a-dish", L"final"}},
    // Kneaded and rolled.
    {L"terrace_flatbread", {L"roll-dough", L"plate-a-dish", L"final"}},
    {L"harbour_loaf", {L"knead-bowl", L"knead", L"plate-a-dish", L"final"}},
    {L"reef_rolls", {L"roll-sushi", L"plate-a-dish", L"final"}},
    {L"coconut_bites", {L"roll-into-balls", L"roll-food", L"plate-a-dish", L"final"}},
    // Leaves, bags and cups.
    {L"garden_leaves", {L"tear-lettuce", L"cut", L"toss-salad", L"plate-a-dish", L"final"}},
    {L"sun_fingers", {L"pipe-dough", L"plate-a-dish", L"final"}},
    {L"mango_cupcakes", {L"cut", L"fill", L"squeeze", L"plate-a-dish", L"final"}},
    // Poured and strained.
    {L"lagoon_smoothies", {L"pour", L"plate-a-dish", L"final"}},
    {L"hillside_gnocchi", {L"strain", L"plate-a-dish", L"final"}},
    // Measured and cracked.
    {L"harbour_pilaf", {L"add-rice", L"pour-water", L"covered-boil", L"plate-a-dish", L"final"}},
    {L"terrace_eggs", {L"crack-egg", L"skillet-fry", L"plate-a-dish", L"final"}},
    // Fetched from the fridge and laid out.
    {L"terrace_platter", {L"fridge", L"arrange-food", L"final"}},
    // Scooped and coated.
    {L"island_cutlets", {L"scoop", L"double-coat", L"plate-a-dish", L"final"}},
    // Adding ingredients, standing and on the belt.
    {L"cocoa_cream", {L"add-ingredients", L"add-ingredients", L"plate-a-dish", L"final"}},
};

TEST_F(RoadTest, EveryDemoRecipeCooksWellToItsEnd) {
    int recipes = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        const CategoryProgress& island = GetCurrentProfileState()->categories[category.name];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            const std::wstring id = category.recipes[r].id;
            SCOPED_TRACE(testing::PrintToString(id));
            const std::vector<PlayedStep> played = Cook(c, r, false);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(id));
            const int scored = ExpectPlayedWell(played);
            ASSERT_NE(CurrentRecipeRun, nullptr);
            const RecipeRun& run = *CurrentRecipeRun;
            EXPECT_GE(run.mGrade, 8);
            EXPECT_EQ(run.mPointsPossible, 100 * scored);
            EXPECT_GE(run.mPointsEarned, run.mPointsPossible) << "full marks, and any time bonus";

            const RecipeProgress& stored = island.recipes.at(id);
            EXPECT_TRUE(stored.tried);
            ExpectResultStored(stored, run);
            ExpectDishPicture(stored, category.recipes[r]);
            if (r + 1 < static_cast<int>(category.recipes.size())) {
                // Back to the list, which shows the recipe's grade.
                EXPECT_FALSE(island.examUnlocked) << "the island has recipes to cook still";
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("recipes"));
                if (auto* list = FocusIs<ChooseRecipeMenu>()) {
                    EXPECT_NE(list->GetLinks().at(r).stars, nullptr);
                }
            } else {
                // Every recipe of the island is passed: the chef says so, and the run leads to its exams.
                EXPECT_TRUE(island.examUnlocked);
                EXPECT_THAT(mEndOfRun, testing::Contains("trophy")) << "the island's trophy";
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("beaten", "exams"));
                if (auto* exams = FocusIs<ExamMenu>()) {
                    EXPECT_EQ(exams->GetEntries().size(), category.exams.size());
                }
            }
            ++recipes;
        }
    }
    EXPECT_EQ(recipes, 37);
}

TEST_F(RoadTest, EveryDemoExamAndSkillTestCooksWellAndTheSkillTestsAreStored) {
    // The road of a new player, on which only the first island is open: an island's recipes open its exams,
    // which the run leads to; its exams open the next island, which the map shows appearing and whose chef
    // welcomes the player; the last island's exams beat the game.
    for (size_t c = 1; c < CategoryList.size(); ++c) {
        CategoryProgress& progress = GetCurrentProfileState()->categories[CategoryList[c].name];
        progress.recipeUnlocked = false;
        progress.recipeIntroduced = false;
    }
    int exams = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        SCOPED_TRACE(testing::PrintToString(category.name));
        const CategoryProgress& island = GetCurrentProfileState()->categories[category.name];
        ASSERT_TRUE(island.recipeUnlocked);
        ASSERT_FALSE(island.examUnlocked);
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            Cook(c, r, false);
            EXPECT_GE(island.recipes.at(category.recipes[r].id).grade, 8);
        }
        EXPECT_EQ(mWelcomes, c) << "every island's chef but the first one's welcomes the player";
        ASSERT_TRUE(island.examUnlocked);
        ASSERT_NE(FocusIs<ExamMenu>(), nullptr) << "the island's recipes lead to its exams";

        for (int e = 0; e < static_cast<int>(category.exams.size()); ++e) {
            const Exam& exam = category.exams[e];
            SCOPED_TRACE(testing::PrintToString(exam.id));
            const std::vector<PlayedStep> played = Cook(c, e, true);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(exam.id));
            ASSERT_NE(CurrentRecipeRun, nullptr);
            const RecipeRun& run = *CurrentRecipeRun;
            EXPECT_GE(run.mGrade, 8);
            const RecipeProgress& stored = island.exams.at(exam.id);
            ExpectResultStored(stored, run);
            if (!exam.isSkillTest) {
                EXPECT_EQ(run.mPointsPossible, 100 * ExpectPlayedWell(played));
                EXPECT_GE(run.mPointsEarned, run.mPointsPossible) << "full marks, and any time bonus";
                ExpectDishPicture(stored, exam);
            } else {
                EXPECT_EQ(stored.picture, nullptr) << "a skill test serves no dish";
            }
            EXPECT_THAT(ProfilesFile(), testing::HasSubstr(text::ToUtf8(exam.id)));

            const bool islandDone = e + 1 == static_cast<int>(category.exams.size());
            const bool lastIsland = c + 1 == static_cast<int>(CategoryList.size());
            if (!islandDone) {
                // Back to the exam list, which shows the grade.
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("exams"));
                if (auto* list = FocusIs<ExamMenu>()) {
                    EXPECT_NE(list->GetEntries().at(e).stars, nullptr);
                }
            } else if (!lastIsland) {
                // The chef sends the player on to the next island, which the map shows appearing.
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("beaten", "map"));
                EXPECT_TRUE(GetCurrentProfileState()->categories[CategoryList[c + 1].name].recipeUnlocked);
            } else {
                // The last exam of the last island beats the game: the chef, the final comic, the credits.
                EXPECT_THAT(AfterTheNotices(),
                            testing::ElementsAre("beaten", "comic", "credits", "main menu"));
                EXPECT_TRUE(GetCurrentProfileState()->beatGame);
            }
            ++exams;
        }
    }
    EXPECT_EQ(exams, 6);

    // The next start finds all that the road stored: every grade, score and dish picture.
    const auto everything = [] {
        std::map<std::wstring, std::tuple<int, int, int, int, int>> results;
        for (const auto& [name, island] : GetCurrentProfileState()->categories) {
            for (const auto* list : {&island.recipes, &island.exams}) {
                for (const auto& [id, result] : *list) {
                    const Image* picture = result.picture.get();
                    results[id] = {result.grade, result.score, result.maxScore,
                                   picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0};
                }
            }
        }
        return results;
    };
    const auto stored = everything();
    EXPECT_EQ(stored.size(), kPlayedSteps.size()) << "every recipe and exam keeps its result";
    Quit();
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    EXPECT_EQ(everything(), stored);
    EXPECT_TRUE(GetCurrentProfileState()->beatGame);
}

TEST_F(RoadTest, EveryStepThatCanBePlayedIsPractisedAloneAndNothingIsStored) {
    int practised = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            const Recipe& recipe = category.recipes[r];
            SCOPED_TRACE(testing::PrintToString(recipe.id));
            // Practice is offered for a recipe cooked before, from its introduction, which loads its
            // pictures.
            RecipeProgress& progress = GetCurrentProfileState()->categories[category.name].recipes[recipe.id];
            progress.tried = true;
            WalkToRecipe(c, r);
            auto* recipeIntro = FocusIs<RecipeIntroMenu>();
            ASSERT_NE(recipeIntro, nullptr);
            recipeIntro->JoinLoader();
            ASSERT_TRUE(RunUntil(*mGame, [&] { return recipeIntro->mPracticeButton->mVisible; }));
            ClickOn(recipeIntro->mPracticeButton);

            // Every step but the serving, which is no practice.
            const std::vector<std::wstring>& kinds = kPlayedSteps.at(recipe.id);
            const int offered = static_cast<int>(recipe.steps.size()) - 1;
            ASSERT_EQ(recipe.steps.back().name, L"final");
            for (int s = 0; s < offered; ++s) {
                SCOPED_TRACE("step " + std::to_string(s));
                auto* intro = FocusIs<PracticeIntroMenu>();
                ASSERT_NE(intro, nullptr);
                if (s > 0)
                    ClickOn(intro->mDownButton);
                ASSERT_EQ(intro->mCurrentStep, s);
                ASSERT_EQ(recipe.steps[s].name, kinds[s]);
                ClickOn(intro->mPracticeButton);
                Minigame* minigame = CurrentRecipeRun ? CurrentRecipeRun->mCurrentMinigame.Get() : nullptr;
                ASSERT_NE(minigame, nullptr);
                RollingPlayer(*mGame).PlayAny(minigame);
                EXPECT_EQ(minigame->GetScore(), 100);
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<MinigameScoreMenu>() != nullptr; }));
                ClickOn(FocusIs<MinigameScoreMenu>()->mContinueButton);
                // Back to the practice screen, at the same step.
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<PracticeIntroMenu>() != nullptr; }));
                EXPECT_EQ(FocusIs<PracticeIntroMenu>()->mCurrentStep, s);
                EXPECT_EQ(progress.score, 0) << "a practice stores nothing";
                EXPECT_EQ(progress.picture, nullptr) << "a practice stores no dish";
                ++practised;
            }
            ClickOn(FocusIs<PracticeIntroMenu>()->mDownButton);
            EXPECT_EQ(FocusIs<PracticeIntroMenu>()->mCurrentStep, offered - 1)
                << "the serving is not offered";
            // Back through the recipe's introduction to its list.
            ClickOn(FocusIs<PracticeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<RecipeIntroMenu>());
            ClickOn(FocusIs<RecipeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<ChooseRecipeMenu>());
        }
    }
    EXPECT_EQ(practised, 95);
}

} // namespace
} // namespace larkmead
