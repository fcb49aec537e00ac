/*
 * Draws gesture paths, step cards and pouring widgets inside a running minigame and compares the
 * play field with golden pictures. SetUp enters the game and UseStep gives the first category an
 * extra one-step recipe with a RecipeRun on it. A test builds its minigame on that run, Show makes
 * it the running screen, and ExpectPlayField takes the picture after a fixed number of updates.
 * The minigame holds a bare pointer to the run, so UseStep has to come before the minigame is
 * built.
 */
#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/PourIngredient.h"
#include "cooking/RecipeRun.h"
#include "cooking/StepCardMinigame.h"
#include "cooking/StepNotice.h"
#include "e2e/GameSession.h"
#include "support/Golden.h"

#include <memory>

namespace larkmead {
namespace {

using namespace test;

/// The demo content's gesture paths, step cards and pouring widgets in a minigame, as a player sees them.
class CookingObjectsSceneTest : public GameSession {
protected:
    void SetUp() override {
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        ASSERT_FALSE(CategoryList.empty());
        ASSERT_FALSE(CategoryList[0].recipes.empty());
        UseStep({ScriptElement{}});
    }

    /// A recipe of its own with this one step, of a kind that has no definition and so no decorations.
    void UseStep(ScriptElements elements) {
        // A copy, not a reference: the push_back below may move the vector's elements, and the
        // first recipe itself has to stay as it was.
        Recipe recipe = CategoryList[0].recipes[0];
        recipe.steps.resize(1);
        ScriptRecord& step = recipe.steps[0];
        step.name = step.id = L"scene";
        step.elements = std::move(elements);
        CategoryList[0].recipes.push_back(std::move(recipe));
        // The new recipe is the last one, so its index is the size less one. A second call in a
        // test appends another recipe and replaces the run.
        mRun = std::make_unique<RecipeRun>(0, static_cast<int>(CategoryList[0].recipes.size()) - 1);
        mRun->mCurrentStep = 0;
    }

    void TearDown() override {
        // The minigame leaves the game, and an update passes, before the run it points to is
        // destroyed. Quit comes last because the lines above it still use mGame.
        if (mMinigame)
            mGame->RemoveDialog(mMinigame.Get());
        RunUpdates(*mGame);
        mRun.reset();
        Quit();
    }

    void Show(Minigame* minigame) {
        // Alone on the screen, as in a recipe.
        if (mGame->mFocusMenu)
            mGame->RemoveDialog(mGame->mFocusMenu);
        mMinigame = minigame;
        mGame->AddDialog(minigame);
        minigame->StartIntro();
        // A failed assertion only leaves this method, so callers wrap Show in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(RunUntil(*mGame, [&] { return minigame->IsPlaying(); }));
    }

    /// The play field only: the frame above it belongs to the recipe screens.
    void ExpectPlayField(const std::string& name) {
        const std::vector<uint32_t> screen = ScreenPixels(*mGame);
        constexpr int kTop = 110;
        // Rows are 800 pixels wide, so this drops the first 110 * 800 = 88000 pixels and keeps 490
        // rows.
        const std::vector<uint32_t> field(screen.begin() + kTop * 800, screen.end());
        EXPECT_TRUE(MatchesGolden(name, field, 800, 600 - kTop, {12, 0.002}));
    }

    std::unique_ptr<RecipeRun> mRun;
    WeakRef<Minigame> mMinigame;
};

TEST_F(CookingObjectsSceneTest, PathsWithTheirArrowsAndAHint) {
    auto* game = new Minigame(mRun.get(), false);
    ASSERT_NO_FATAL_FAILURE(Show(game));
    auto* line = new LinePath(120, 200, 360, 320, false, false, nullptr);
    game->AddWidget(line);
    auto* twoWay = new LinePath(PathOffset{}, 120, 480, 240, 0, true, true, nullptr);
    // Only the line keeps its hint, so a single hint has to be timed for the picture.
    twoWay->mShowHint = false;
    game->AddWidget(twoWay);
    auto* circle = new CirclePath(560, 240, false, 1, nullptr);
    circle->mShowHint = false;
    game->AddWidget(circle);
    auto* zigzag = new ZigZagPath(600, 470, true, 0, nullptr);
    zigzag->mShowHint = false;
    game->AddWidget(zigzag);
    RunUpdates(*mGame, 140); // the line's hint has begun
    ASSERT_NE(line->mHint.Get(), nullptr);
    ExpectPlayField("cooking_paths");
}

class CardScene : public StepCardMinigame {
public:
    explicit CardScene(RecipeRun* run) : StepCardMinigame(run) {
        BuildStepCards();
        ResetControls();
    }
};

TEST_F(CookingObjectsSceneTest, StepCardsWithTheirMarkerAndPouring) {
    const auto card = [](const wchar_t* action, int gap, const wchar_t* food = L"") {
        ScriptElement element;
        element.attributes = {{kTagKey, L"step"}, {L"action", action}, {L"time", std::to_wstring(gap)}};
        // Without a food the attribute is left out altogether rather than stored empty.
        if (*food)
            element.attributes[L"food"] = food;
        return element;
    };
    UseStep({ScriptElement{}, card(L"add", 80, L"flour"), card(L"high-heat", 150),
             card(L"shake", 150, L"salt"), card(L"stir", 150)});
    auto* game = new CardScene(mRun.get());
    ASSERT_NO_FATAL_FAILURE(Show(game));
    // Waiting for the card's position, not for a fixed count of updates, ties the picture to the
    // moment the card reaches the marker.
    ASSERT_TRUE(RunUntil(*mGame, [&] { return game->mCurrentCard && game->mCurrentCard->IsInMarkerZone(); }));
    RunUpdates(*mGame, 60); // the choice icons have slid in
    // Added only now, so both widgets are exactly 40 updates old in the picture.
    game->AddWidget(new PourIngredient(500, 300, L"measuringcup2", 24, 24, L"flour", 1.6, 460, false));
    game->AddWidget(new ShakeIngredient(650, 330, L"salt"));
    RunUpdates(*mGame, 40);
    ExpectPlayField("cooking_step_cards");
}

} // namespace
} // namespace larkmead
