/*
 * Drives the plating steps in the running game and checks their scores, timing, stored pictures
 * and screens. A test builds or finds a recipe, starts a step through a RecipeRun with Practise or
 * Serve, then lets a PlatingPlayer send mouse input while the manual clock moves on by counted
 * updates. Both helpers read the fixture's mCategory, so the recipe must be picked by DemoRecipe
 * or AddRecipe beforehand. CategoryList, MinigameInfoMap and the extra step kinds are global:
 * changed step definitions and added kinds are undone after the test, and a definition has to be
 * changed before the step that reads it is started.
 */
#include "minigames/PlatingPlayers.h"

#include "cooking/RecipeRun.h"
#include "cooking/StepRegistry.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "menus/OptionsMenu.h"
#include "platform/images/ImageFile.h"
#include "render/Image.h"
#include "support/Golden.h"
#include "support/Sandbox.h"
#include "widgets/PassiveWidget.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace larkmead::test {

namespace {

/// A step before the plating whose food is two pictures: a 100 by 60 block of two frames and a 40 by 40
/// one. It ends at once when played.
class PicturedStep : public Minigame {
public:
    // Fills both pictures with one opaque green, since the tests look at size and place only. The
    // images are made here rather than loaded, so they exist as soon as the step does.
    explicit PicturedStep(RecipeRun* run) : Minigame(run, false) {
        for (auto [width, height] : {std::pair{100, 60}, std::pair{40, 40}}) {
            auto image = std::make_unique<Image>();
            image->Create(width, height);
            std::ranges::fill(image->GetPixels(), 0xff20a040);
            image->MarkBitsChanged();
            mImages.push_back(std::move(image));
        }
        // Only the first picture gets a grid: its 100 pixels become two frames of 50. The
        // add-final test relies on that difference between frame width and full width.
        mImages.front()->SetColumns(2);
    }
    // Hands out bare pointers in the order of mImages, which is the order that the "index" of
    // add-final counts in. The step keeps ownership, so the pointers are good only as long as the
    // step lives.
    void GetResultImages(std::vector<Image*>& images) override {
        for (const auto& image : mImages)
            images.push_back(image.get());
    }
    std::vector<std::unique_ptr<Image>> mImages;
};

// Counts direct children only, not deeper descendants, and leaves out widgets already waiting to
// be removed. Pictures are compared by address with the one looked up. An unknown name gives 0, so
// an expected 0 means something only if the same name is also found somewhere, as the verdict test
// does with its other cases.
int CountWithImage(const WidgetContainer* parent, const std::wstring& name) {
    const Image* image = LookupImage(name);
    int count = 0;
    for (const Widget* child : parent->GetChildren()) {
        if (const auto* passive = dynamic_cast<const PassiveWidget*>(child);
            passive && image && passive->mImage == image && !passive->mPendingRemoval)
            ++count;
    }
    return count;
}

} // namespace

/// The plating steps of the demo recipes in the running game, and steps of the tests' own.
class PlatingTest : public GameSession {
protected:
    // The order matters: the game must be running and entered before pictures are loaded into it.
    // The assertion macro stops the set-up when EnterGame fails fatally, which a plain call would
    // not do.
    void SetUp() override {
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        LoadDynamicImageGroup(L"plating tests", FindDynamicImagesByPath("images/dynamic/"), nullptr);
    }

    // Quits the game while the run still exists, and only then destroys the run, so that open
    // steps do not outlive the run they were made with. After that the saved parameters go back
    // into the global table and the added step kinds are dropped, which keeps one test's changes
    // out of the next.
    void TearDown() override {
        if (mGame)
            Quit();
        mRun.reset();
        for (auto& [name, parameters] : mSavedDefinitions)
            MinigameInfoMap[name].parameters = parameters;
        ClearExtraStepKinds();
    }

    /// A recipe of the test's own in the first country; each element list is one step.
    int AddRecipe(std::vector<ScriptElements> steps) {
        // The id is built from the present number of recipes, so recipes added one after another
        // get different ids. The caller passes at least one element per step, because the first
        // one supplies the step's name and id.
        Recipe recipe;
        recipe.id = L"plating_test_" + std::to_wstring(CategoryList.front().recipes.size());
        for (ScriptElements& elements : steps) {
            ScriptRecord step;
            // The name must be read before the elements are moved into the step below.
            step.name = elements.front().Get(L"name");
            step.id = step.name;
            step.elements = std::move(elements);
            recipe.steps.push_back(std::move(step));
        }
        CategoryList.front().recipes.push_back(std::move(recipe));
        mCategory = 0;
        // The index of the recipe just appended; with mCategory set to 0 it is what Practise and
        // Serve need.
        return static_cast<int>(CategoryList.front().recipes.size()) - 1;
    }

    static ScriptElement Element(std::map<std::wstring, std::wstring> attributes) {
        ScriptElement element;
        element.attributes = std::move(attributes);
        return element;
    }

    /// The practice of one step, as the practice screen starts it.
    template <typename Kind>
    Kind* Practise(int recipe, int step) {
        // Assigning mRun destroys the run of an earlier call, so pointers into that run must not
        // be used afterwards. One update passes before the step is fetched. The cast gives null
        // when no step is open or it is of another kind, which is why callers assert on the
        // result.
        mRun = std::make_unique<RecipeRun>(mCategory, recipe, step);
        mRun->StartStep();
        RunUpdates(*mGame);
        return dynamic_cast<Kind*>(mRun->mCurrentMinigame.Get());
    }

    /// The final plating of a recipe run that has come to that step with these points.
    Final* Serve(int recipe, int earned, int possible, RunMode mode = RunMode::Recipe) {
        // Takes the last step of the recipe to be the final plating; a recipe ending otherwise
        // gives null from the cast at the end.
        const int finalStep = static_cast<int>(CategoryList[mCategory].recipes[recipe].steps.size()) - 1;
        mRun = mode == RunMode::Practice ? std::make_unique<RecipeRun>(mCategory, recipe, finalStep)
                                         : std::make_unique<RecipeRun>(mCategory, recipe);
        // The run is put into the state it would have reached by cooking: category, step, points
        // and grade. All of it is set before StartStep, because the final plating picks its title
        // and verdict from the grade. For example 190 of 200 is served as a happy ending, 120 of
        // 200 as an upset one.
        mRun->mCategoryName = CategoryList[mCategory].name;
        mRun->mCurrentStep = finalStep;
        mRun->AddPoints(earned, possible);
        mRun->mGrade = RunGrade(earned, possible);
        mRun->StartStep();
        RunUpdates(*mGame);
        return dynamic_cast<Final*>(mRun->mCurrentMinigame.Get());
    }

    // Gives write access to the first parameter element of a step kind. The saved copy is made
    // before the caller can change anything, and emplace leaves an existing entry alone. A test
    // that calls this in a loop, as the tolerance test does, therefore still gets the original
    // values back at the end.
    std::map<std::wstring, std::wstring>& Definition(const std::wstring& kind) {
        MinigameInfo& info = MinigameInfoMap[kind];
        mSavedDefinitions.emplace(kind, info.parameters);
        return info.parameters.front().attributes;
    }

    /// The index of a demo recipe; the steps made afterwards are of its country.
    int DemoRecipe(const std::wstring& id) {
        // Searches the countries in order and stops at the first match. Setting mCategory as a
        // side effect is what lets the call stand as an argument of Practise or Serve: arguments
        // are evaluated before the function body reads mCategory. An unknown id fails the test and
        // returns 0 with mCategory unchanged.
        for (size_t c = 0; c < CategoryList.size(); ++c) {
            const auto& recipes = CategoryList[c].recipes;
            for (size_t r = 0; r < recipes.size(); ++r) {
                if (recipes[r].id == id) {
                    mCategory = static_cast<int>(c);
                    return static_cast<int>(r);
                }
            }
        }
        ADD_FAILURE() << "no recipe " << testing::PrintToString(id);
        return 0;
    }

    // A fresh player for each call; it carries only the game it was made with, so tests may keep
    // one or make it on the spot.
    PlatingPlayer Player() { return PlatingPlayer(*mGame); }

    // Holds the one run in use. Replacing or resetting it ends the life of the former run.
    std::unique_ptr<RecipeRun> mRun;
    // The parameters as they were before the first change, keyed by step kind, for TearDown to put
    // back.
    std::map<std::wstring, ScriptElements> mSavedDefinitions;
    int mCategory = 0;
};

// Plate a dish.

TEST_F(PlatingTest, DemoPlatingPlayedWellAndBadly) {
    // `miss` is the horizontal distance in pixels for all four pieces alike: 0 and 12 are both
    // near enough for full points, 60 is too far for any.
    struct Case {
        int miss;
        int score;
    };
    for (const Case c : {Case{0, 100}, Case{12, 100}, Case{60, 0}}) {
        SCOPED_TRACE(c.miss);
        auto* game = Practise<PlateADish>(DemoRecipe(L"carrot_coins"), 2);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->mItemCount, 4);
        EXPECT_LT(game->mTimeLeft, 0);
        EXPECT_EQ(Player().PlayPlateADish(game, c.miss), 4);
        EXPECT_EQ(game->GetScore(), c.score);
        EXPECT_EQ(game->GetTimeBonus(), 0);
        // The finished step is taken away and an update passes, so that the next case starts
        // without the old step on the screen.
        game->RemoveFromParent();
        RunUpdates(*mGame);
    }
}

TEST_F(PlatingTest, PiecesArePairedWithTheClosestPlaceOfTheirOwnKind) {
    // Two pieces of one kind swapped onto each other's places are both right; the turned piece lies on
    // the place of an unturned one, which is not its own.
    const int recipe = AddRecipe({{
        Element({{L"name", L"plate-a-dish"}}),
        Element({{L"tag", L"place"}, {L"image", L"carrot_slice"}, {L"x", L"200"}, {L"y", L"250"}}),
        Element({{L"tag", L"place"}, {L"image", L"carrot_slice"}, {L"x", L"400"}, {L"y", L"250"}}),
        Element({{L"tag", L"place"},
                 {L"image", L"carrot_slice"},
                 {L"angle", L"90"},
                 {L"x", L"600"},
                 {L"y", L"250"}}),
        Element({{L"tag", L"reveal"}}),
    }});
    // With places at x 200, 400 and 600 and y 250, a pointer at (240, 290) puts an 80 by 80 slice
    // exactly on the first place and (440, 290) on the second.
    auto* game = Practise<PlateADish>(recipe, 0);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsPlaying(); }));
    PlatingPlayer player = Player();
    player.PutDown({440, 290});
    player.PutDown({240, 290});
    // Two pieces are down and the third is in hand: nothing is judged until the reveal, so the
    // swap has not yet counted for or against them.
    ASSERT_EQ(game->GetWaitState(), PlateADish::kHoldingPiece);
    player.PutDown({440, 290});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsFinished(); }));
    // Two of three pieces are right, yet the score is 50 and not 67: the score is not simply the
    // progress in percent.
    EXPECT_NEAR(game->mProgress, 2.0 / 3, 1e-9);
    EXPECT_EQ(game->GetScore(), 50);
}

TEST_F(PlatingTest, ToleranceIsAStrictBound) {
    struct Case {
        int tolerance;
        int miss;
        bool right;
    };
    // A piece is right when its distance is less than the tolerance, not equal to it. So 24 passes
    // against 25 and 25 does not, and a tolerance of 0 rejects even a piece put down exactly in
    // place, while 1 accepts it.
    for (const Case c : {Case{25, 24, true}, Case{25, 25, false}, Case{0, 0, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.tolerance << " " << c.miss);
        // Must come before Practise, which creates the step that takes its tolerance from this
        // definition.
        Definition(L"plate-a-dish")[L"tolerance"] = std::to_wstring(c.tolerance);
        const int recipe = AddRecipe({{
            Element({{L"name", L"plate-a-dish"}}),
            Element({{L"tag", L"place"}, {L"image", L"herb"}, {L"x", L"300"}, {L"y", L"300"}}),
            Element({{L"tag", L"reveal"}}),
        }});
        auto* game = Practise<PlateADish>(recipe, 0);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->mTolerance, c.tolerance);
        Player().PlayPlateADish(game, c.miss);
        EXPECT_EQ(game->GetScore(), c.right ? 100 : 0);
        game->RemoveFromParent();
        RunUpdates(*mGame);
    }
}

TEST_F(PlatingTest, MarksShowOneByOneInKeyOrderAndARightClickPutsNothingDown) {
    const int recipe = AddRecipe({{
        Element({{L"name", L"plate-a-dish"}}),
        Element({{L"tag", L"place"},
                 {L"image", L"potato_heap"},
                 {L"id", L"heap"},
                 {L"x", L"300"},
                 {L"y", L"250"}}),
        Element({{L"tag", L"place"}, {L"image", L"herb"}, {L"id", L"herb1"}, {L"x", L"330"}, {L"y", L"280"}}),
        Element({{L"tag", L"place"}, {L"image", L"herb"}, {L"id", L"herb2"}, {L"x", L"500"}, {L"y", L"280"}}),
        Element({{L"tag", L"reveal"}}),
        Element({{L"tag", L"place"}, {L"image", L"carrot_slice"}, {L"x", L"420"}, {L"y", L"380"}}),
        Element({{L"tag", L"reveal"}}),
    }});
    auto* game = Practise<PlateADish>(recipe, 0);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsPlaying(); }));
    PlatingPlayer player = Player();

    // PointerFor reads the piece in hand and the place of the current command, so it has to be
    // asked again for every piece. This value stays good for the left click below only because the
    // right click leaves the same piece in hand.
    const Point heap = PlatingPlayer::PointerFor(game, 0);
    MouseMove(*mGame, heap.x, heap.y);
    RunUpdates(*mGame);
    Click(*mGame, heap.x, heap.y, Button::Right);
    RunUpdates(*mGame);
    EXPECT_EQ(game->GetWaitState(), PlateADish::kHoldingPiece);
    EXPECT_EQ(game->mGroups.size(), 0u);
    // Put down in script order: the heap and the first herb exactly, the second herb 100 pixels
    // too far right. That one miss is the middle `false` in the expected marks.
    player.PutDown(heap);
    player.PutDown(PlatingPlayer::PointerFor(game, 0));
    player.PutDown(PlatingPlayer::PointerFor(game, 100));

    // The keys sort "herb" before "potato_heap"; within a kind the order is that of putting down.
    // The first mark shows on the update after the reveal.
    ASSERT_EQ(game->GetWaitState(), PlateADish::kRevealing);
    // Three pieces were judged but only two marks are waiting: the updates that pass with the last
    // click have already taken the first one off the queue.
    EXPECT_EQ(game->mMarksToReveal.size(), 2u);
    // A mark is the first child of the piece it judges, so it is found through the piece's id from
    // the script. Null means that the piece has no child yet.
    const auto markOf = [&](const wchar_t* id) {
        const std::vector<Widget*>& children = game->GetObject(id)->GetChildren();
        return children.empty() ? nullptr : children.front();
    };
    const std::vector<Widget*> order{markOf(L"herb1"), markOf(L"herb2"), markOf(L"heap")};
    const std::vector<bool> right{true, false, true};
    std::vector<int> shownAt;
    // Notes the update at which each mark becomes visible, in the expected order. A mark that
    // shows before its turn is noted only once its predecessor is visible, which makes the gap
    // differ from 10 and fails the test. Three marks 10 updates apart need little more than 20
    // updates, so 40 is ample.
    for (int tick = 0; tick < 40 && shownAt.size() < 3; ++tick) {
        while (shownAt.size() < 3 && order[shownAt.size()]->mVisible)
            shownAt.push_back(tick);
        RunUpdates(*mGame);
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(shownAt[1] - shownAt[0], 10);
    EXPECT_EQ(shownAt[2] - shownAt[1], 10);
    for (size_t i = 0; i < order.size(); ++i) {
        const auto* mark = dynamic_cast<const PassiveWidget*>(order[i]);
        EXPECT_EQ(mark->mImage, LookupImage(right[i] ? L"checkmark_hud" : L"error_hud")) << i;
    }

    // The second round judges only its own piece.
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->GetWaitState() == PlateADish::kHoldingPiece; }));
    // The carrot slice belongs to the second group of places, after the first reveal.
    player.PutDown(PlatingPlayer::PointerFor(game, 0));
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsFinished(); }));
    // Progress runs over both rounds: two right in the first and one in the second, out of four
    // places in the whole script.
    EXPECT_NEAR(game->mProgress, 3.0 / 4, 1e-9);
}

TEST_F(PlatingTest, ARevealWithNothingPutDownGoesOn) {
    const int recipe = AddRecipe({{
        Element({{L"name", L"plate-a-dish"}}),
        Element({{L"tag", L"reveal"}}),
        Element({{L"tag", L"place"}, {L"image", L"herb"}, {L"x", L"300"}, {L"y", L"300"}}),
        Element({{L"tag", L"reveal"}}),
        Element({{L"tag", L"reveal"}}),
    }});
    auto* game = Practise<PlateADish>(recipe, 0);
    ASSERT_NE(game, nullptr);
    // The script has a reveal before any piece and another straight after one that has already
    // been judged. Neither may stall the step, and neither may lower the score: the single piece
    // put down is still all there is to judge.
    EXPECT_EQ(Player().PlayPlateADish(game), 1);
    EXPECT_EQ(game->GetScore(), 100);
}

TEST_F(PlatingTest, TheHeldPieceHangsOnThePointerButNotAboveThePlayField) {
    const int recipe = AddRecipe({{
        Element({{L"name", L"plate-a-dish"}}),
        Element({{L"tag", L"place"}, {L"image", L"potato_heap"}, {L"x", L"300"}, {L"y", L"300"}}),
    }});
    auto* game = Practise<PlateADish>(recipe, 0);
    ASSERT_NE(game, nullptr);
    // Out of sight during the start overlay.
    EXPECT_GE(game->mHeldPiece->mX, 800);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsPlaying(); }));
    MouseMove(*mGame, 400, 350);
    RunUpdates(*mGame);
    // The piece is centred on the pointer: the heap is 160 by 140, so its corner lies 80 left of
    // and 70 above it.
    EXPECT_EQ(game->mHeldPiece->mX, 400 - 80);
    EXPECT_EQ(game->mHeldPiece->mY, 350 - 70);
    MouseMove(*mGame, 400, 5);
    RunUpdates(*mGame);
    // With the pointer at y 5 the corner would come to 5 - 70 = -65; it is held at the top of the
    // play field instead.
    EXPECT_EQ(game->mHeldPiece->mY, PlayAreaTop);
}

TEST_F(PlatingTest, RevealedPlateLooksAsItShould) {
    auto* game = Practise<PlateADish>(DemoRecipe(L"carrot_coins"), 2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->IsPlaying(); }));
    PlatingPlayer player = Player();
    // Three pieces well placed, the herb far off.
    for (int miss : {0, 0, 0, 90})
        player.PutDown(PlatingPlayer::PointerFor(game, miss));
    // Three marks shown, the last still to come.
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->mMarksToReveal.size() == 1; }));
    // Moves the pointer to a fixed spot, so that the compared screen does not depend on where the
    // last piece was put down. The 5 updates are fewer than the 10 between two marks, so the
    // fourth mark stays hidden.
    MouseMove(*mGame, 700, 500);
    RunUpdates(*mGame, 5);
    EXPECT_TRUE(MatchesGolden("plate_a_dish_revealed", ScreenPixels(*mGame), 800, 600, {12, 0.002}));
}

// Final plating.

TEST_F(PlatingTest, DemoRecipeIsServedPhotographedAndRecorded) {
    const int recipe = DemoRecipe(L"harbour_mash");
    Final* final = Serve(recipe, 190, 200);
    ASSERT_NE(final, nullptr);
    EXPECT_TRUE(final->mTopDown);
    EXPECT_EQ(final->mTitleText, LocalizationTable.Get(L"final_odda_happy"));
    EXPECT_TRUE(final->mContinueButton->mDisabled);
    EXPECT_TRUE(final->mOptionsMenuButton->mDisabled);

    ASSERT_TRUE(RunUntil(*mGame, [&] { return final->mState == Final::kCounting; }));
    EXPECT_TRUE(final->mCover);
    // The count-up adds 3 an update and stops on the points earned.
    std::vector<int> shown;
    // Each value is taken before its update, so the list holds only what was shown while counting.
    // Steps of 3 lead past 189 to 192, so the end at 190 shows that the last step is cut short.
    while (final->mState == Final::kCounting) {
        shown.push_back(final->mShownPoints);
        RunUpdates(*mGame);
    }
    EXPECT_EQ(shown[1] - shown[0], 3);
    EXPECT_EQ(final->mShownPoints, 190);
    EXPECT_LE(shown.back(), 190);
    Draw(*mGame);
    ASSERT_TRUE(final->mScoreWidget);

    // The dish picture: the plate's middle holds the food, its corners nothing.
    const RecipeProgress& entry =
        GetCurrentProfileState()->categories[mRun->mCategoryName].recipes[L"harbour_mash"];
    ASSERT_NE(entry.picture, nullptr);
    EXPECT_EQ(entry.picture->GetWidth(), 336);
    EXPECT_EQ(entry.picture->GetHeight(), 325);
    EXPECT_EQ(entry.score, 190);
    // One copy of the pixels serves both the checks and the file written below.
    const std::vector<uint32_t> pixels(entry.picture->GetPixels().begin(), entry.picture->GetPixels().end());
    EXPECT_EQ(pixels[0] >> 24, 0u);
    // The potato heap lies at (317, 299) to (477, 439) of the screen; its middle is (397, 369).
    const uint32_t middle = pixels[(369 - 158) * 4 / 5 * 336 + (397 - 185) * 4 / 5];
    // The picture shows the screen from (185, 158) on at four fifths of its size. The heap's
    // middle thus falls on column 212 * 4 / 5 = 169 and row 211 * 4 / 5 = 168. The row is divided
    // before it is multiplied by the width of 336, as otherwise the index would not fall on a
    // whole row. The top byte is the opacity, the next one red.
    EXPECT_EQ(middle >> 24, 0xffu);
    EXPECT_GT((middle >> 16) & 0xff, 0xb0u);
    EXPECT_TRUE(std::filesystem::exists(GetProfileFolder() + "harbour_mash.png"));
    // Written for a person to look at; no expectation reads it back.
    images::WritePng(testing::TempDir() + "/dish_picture.png", pixels, 336, 325);

    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return final->mState == Final::kDone; }, 20000));
    EXPECT_EQ(final->mFaceImage, LookupImage(L"hud_odda_happy"));
    // The click on "Continue" may destroy the step, so from here on it is reached only through a
    // weak reference, which turns empty instead of dangling.
    const WeakRef<Final> served = final;
    EXPECT_TRUE(Player().PlayWell(final));
    // "Continue" ends the run, whose last screen closes the step.
    RunUpdates(*mGame, 2);
    EXPECT_FALSE(served && !served->mPendingRemoval);
}

TEST_F(PlatingTest, TheVerdictFollowsTheGrade) {
    struct Case {
        int earned;
        const wchar_t* mood;
        const wchar_t* face;
        bool yuck;
    };
    const int recipe = DemoRecipe(L"harbour_mash");
    // Of 200 points these are 60, 75 and 100 percent, one case for each mood.
    for (const Case c :
         {Case{120, L"upset", L"hud_odda_upset", true}, Case{150, L"neutral", L"hud_odda_neutral", false},
          Case{200, L"happy", L"hud_odda_happy", false}}) {
        SCOPED_TRACE(c.earned);
        Final* final = Serve(recipe, c.earned, 200);
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->mTitleText, LocalizationTable.Get(std::wstring(L"final_odda_") + c.mood));
        ASSERT_TRUE(RunUntil(
            *mGame, [&] { return final->mState == Final::kVerdict; }, 20000));
        EXPECT_EQ(CountWithImage(final, L"yuck"), c.yuck ? 1 : 0);
        // With a failing grade nothing of the script is laid out.
        EXPECT_EQ(CountWithImage(final, L"potato_heap"), c.yuck ? 0 : 1);
        EXPECT_EQ(final->mFaceImage, LookupImage(c.face));
        // The buttons do nothing until the song starts.
        EXPECT_TRUE(final->mContinueButton->mDisabled);
        // Clicks on both disabled buttons must leave the step unfinished and open no options
        // screen.
        ClickOn(final->mContinueButton);
        ClickOn(final->mOptionsMenuButton);
        EXPECT_FALSE(final->IsFinished());
        EXPECT_EQ(Find<OptionsMenu>(), nullptr);
        // Waits for the buttons to come on and closes the step, so that the next case can serve
        // the dish again.
        Player().PlayFinal(final);
        RunUpdates(*mGame);
    }
}

TEST_F(PlatingTest, OptionsOpenOverTheServedDish) {
    Final* final = Serve(DemoRecipe(L"harbour_mash"), 190, 200);
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return final->mState == Final::kDone; }, 20000));
    ClickOn(final->mOptionsMenuButton);
    RunUpdates(*mGame);
    auto* options = Find<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->mMainMenuButton, nullptr) << "the form without a way to the main menu";
    EXPECT_FALSE(final->IsFinished());
}

TEST_F(PlatingTest, NothingEarnedEndsTheCountAtOnce) {
    Final* final = Serve(DemoRecipe(L"harbour_mash"), 0, 200);
    ASSERT_NE(final, nullptr);
    // Waits only until the laying out is over, then allows a single update: with no points to
    // count, the score must be flying by then.
    ASSERT_TRUE(RunUntil(*mGame, [&] { return final->mState != Final::kLayingOut; }));
    RunUpdates(*mGame);
    EXPECT_EQ(final->mState, Final::kScoreFlying);
    EXPECT_EQ(final->mShownPoints, 0);
}

TEST_F(PlatingTest, APracticeTakesNoPicture) {
    const int recipe = DemoRecipe(L"harbour_mash");
    Final* final = Serve(recipe, 190, 200, RunMode::Practice);
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return final->mState == Final::kCounting; }));
    EXPECT_EQ(mRun->GetResultImage(), nullptr);
    // `contains` is used because indexing the recipes with [] would itself create the entry whose
    // absence is tested.
    EXPECT_FALSE(
        GetCurrentProfileState()->categories[CategoryList.front().name].recipes.contains(L"harbour_mash"));
}

TEST_F(PlatingTest, ASongWithoutDelayStillLetsThePlayerGoOn) {
    // Changed before Serve, so that the final plating is created with the new delay.
    Definition(L"final")[L"happy-song-delay"] = L"0";
    Final* final = Serve(DemoRecipe(L"harbour_mash"), 190, 200);
    ASSERT_NE(final, nullptr);
    // Stops at the verdict or any later state, which relies on the states being declared in the
    // order they are passed through. Finding kDone at that point shows that no wait was left
    // between the verdict and the buttons.
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return final->mState >= Final::kVerdict; }, 20000));
    EXPECT_EQ(final->mState, Final::kDone);
    EXPECT_FALSE(final->mContinueButton->mDisabled);
}

TEST_F(PlatingTest, AddFinalPlacesThePicturesOfTheStepBeforeAndIgnoresABadIndex) {
    // The kind must be known before a run uses the recipe that names it; TearDown removes it
    // again.
    RegisterExtraStepKind(L"pictured", &MakeMinigame<PicturedStep>);
    const int recipe = AddRecipe({
        {Element({{L"name", L"pictured"}})},
        {Element({{L"name", L"final"}, {L"angle", L"angle"}}),
         Element({{L"tag", L"add-final"},
                  {L"index", L"0"},
                  {L"center", L"385"},
                  {L"bottom", L"400"},
                  {L"cols", L"1"},
                  {L"id", L"dish"}}),
         Element({{L"tag", L"add-final"},
                  {L"index", L"1"},
                  {L"x", L"300"},
                  {L"y", L""},
                  {L"bottom", L"300"},
                  {L"opacity", L"0.5"},
                  {L"id", L"garnish"}}),
         Element({{L"tag", L"add-final"}, {L"index", L"2"}, {L"x", L"0"}, {L"y", L"0"}, {L"id", L"none"}})},
    });
    // Set up before the dish is served, so that the warning given while the script is laid out is
    // caught.
    LogCapture log;
    Final* final = Serve(recipe, 90, 100);
    ASSERT_NE(final, nullptr);
    EXPECT_FALSE(final->mTopDown);
    // Serve goes straight to the last step, and the final plating still has both pictures of the
    // step before it.
    ASSERT_EQ(final->mResultImages.size(), 2u);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return final->mState == Final::kCounting; }));

    // The frame width is taken before the command's own grid: 100 / 2 columns.
    const DynamicWidget* dish = final->GetObject(L"dish");
    ASSERT_NE(dish, nullptr);
    // Centred on 385 with a frame of 50, the left edge is 360; standing on 400 with a height of
    // 60, the top is 340. The width is then the full 100, because the command's single column
    // replaces the two frames.
    EXPECT_EQ(dish->mX, 385 - 25);
    EXPECT_EQ(dish->mY, 400 - 60);
    EXPECT_EQ(dish->mWidth, 100);
    const DynamicWidget* garnish = final->GetObject(L"garnish");
    ASSERT_NE(garnish, nullptr);
    EXPECT_EQ(garnish->mX, 300);
    // Here "x" is the left edge itself, while the top follows from the bottom: 300 less the height
    // of 40 gives 260.
    EXPECT_EQ(garnish->mY, 300 - 40);
    EXPECT_DOUBLE_EQ(garnish->GetOpacity(), 0.5);
    // Two pictures have the indices 0 and 1, so index 2 adds no widget and leaves a warning, and
    // the rest of the dish is still served.
    EXPECT_EQ(final->GetObject(L"none"), nullptr);
    EXPECT_NE(log.Warnings().find("there is no picture 2"), std::string::npos) << log.Warnings();

    // The angled picture, with the cover of an angled plate put on after it.
    const Image* picture =
        GetCurrentProfileState()->categories[mRun->mCategoryName].recipes[mRun->GetRecord().id].picture.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 396);
    EXPECT_EQ(picture->GetHeight(), 360);
    EXPECT_EQ(CountWithImage(final, L"platecover"), 1);
}

TEST_F(PlatingTest, DishServedAtAnAngleLooksAsItShould) {
    Final* final = Serve(DemoRecipe(L"lagoon_cream"), 190, 200);
    ASSERT_NE(final, nullptr);
    EXPECT_FALSE(final->mTopDown);
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return final->mState == Final::kCoverLifting; }, 20000));
    // A fixed number of updates into the lifting, so that the cover is caught at the same height
    // on every run.
    RunUpdates(*mGame, 3);
    Image* picture =
        GetCurrentProfileState()->categories[mRun->mCategoryName].recipes[L"lagoon_cream"].picture.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 396);
    images::WritePng(testing::TempDir() + "/dish_picture_angle.png",
                     std::vector<uint32_t>(picture->GetPixels().begin(), picture->GetPixels().end()), 396,
                     360);
    EXPECT_TRUE(MatchesGolden("final_angle_cover_lifting", ScreenPixels(*mGame), 800, 600, {12, 0.002}));
}

TEST_F(PlatingTest, CountUpLooksAsItShould) {
    Final* final = Serve(DemoRecipe(L"terrace_salad"), 150, 200);
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return final->mState == Final::kCounting; }));
    // At 3 points an update, 150 points take about 50 updates, so after 20 the count is still well
    // under way.
    RunUpdates(*mGame, 20);
    ASSERT_EQ(final->mState, Final::kCounting);
    EXPECT_TRUE(MatchesGolden("final_counting", ScreenPixels(*mGame), 800, 600, {12, 0.002}));
}

TEST_F(PlatingTest, ServedDishLooksAsItShould) {
    Final* final = Serve(DemoRecipe(L"carrot_coins"), 190, 200);
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return final->mState == Final::kDone; }, 20000));
    // Compares the screen at a fixed distance from the moment the buttons come on, so that
    // whatever still moves is at the same point each time.
    RunUpdates(*mGame, 100);
    EXPECT_TRUE(MatchesGolden("final_served", ScreenPixels(*mGame), 800, 600, {12, 0.002}));
}

} // namespace larkmead::test
