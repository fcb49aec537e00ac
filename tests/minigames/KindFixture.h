#pragma once

#include "cooking/Minigame.h"
#include "cooking/Path.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "minigames/Players.h"
#include "platform/os/Random.h"
#include "support/Golden.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace larkmead::test {

/// A script element with these attributes, as the tests write their own steps.
inline ScriptElement Element(std::map<std::wstring, std::wstring> attributes) {
    ScriptElement element;
    element.attributes = std::move(attributes);
    return element;
}

/// Plays one cooking step in the running game on the demo content, as the practice of that step shows it,
/// with a player that acts through mouse messages only. Of the on-demand images only those that the step's
/// recipe names are loaded, as the recipe screens do.
class KindTest : public GameSession {
protected:
    void SetUp() override {
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        SeedRandom(23);
    }

    void TearDown() override {
        if (mGame)
            Quit();
        mRun.reset();
        for (auto& [name, parameters] : mSavedDefinitions)
            MinigameInfoMap[name].parameters = parameters;
    }

    /// The step of a demo recipe.
    template <typename Kind>
    Kind* Open(const std::wstring& recipeId, int stepIndex) {
        for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
            for (int r = 0; r < static_cast<int>(CategoryList[c].recipes.size()); ++r) {
                if (CategoryList[c].recipes[r].id == recipeId)
                    return OpenAt<Kind>(c, r, stepIndex);
            }
        }
        ADD_FAILURE() << "no recipe " << testing::PrintToString(recipeId);
        return nullptr;
    }

    /// A step of the test's own, the only step of a recipe added to the first country. The first element
    /// holds the step's attributes; "name" is the kind.
    template <typename Kind>
    Kind* OpenStep(ScriptElements elements) {
        Recipe recipe;
        recipe.id = L"kind_test_" + std::to_wstring(++mAddedRecipes);
        ScriptRecord step;
        step.name = elements.front().Get(L"name");
        step.id = step.name;
        step.elements = std::move(elements);
        recipe.steps.push_back(std::move(step));
        // The recipe's images are named as reading it from a file would name them.
        FreeDynamicImages();
        ListRecipeImages(recipe);
        CategoryList.front().recipes.push_back(std::move(recipe));
        return OpenAt<Kind>(0, static_cast<int>(CategoryList.front().recipes.size()) - 1, 0);
    }

    template <typename Kind>
    Kind* OpenAt(int category, int recipe, int step) {
        if (Minigame* open = mRun ? mRun->mCurrentMinigame.Get() : nullptr)
            open->RemoveFromParent();
        const Recipe& record = CategoryList.at(category).recipes.at(recipe);
        LoadDynamicImageGroup(record.id, record.preloadImages, nullptr);
        mRun = std::make_unique<RecipeRun>(category, recipe, step);
        mRun->StartStep();
        Minigame* minigame = mRun->mCurrentMinigame.Get();
        EXPECT_NE(minigame, nullptr);
        mMinigame = minigame;
        RunUpdates(*mGame);
        return dynamic_cast<Kind*>(minigame);
    }

    /// For a test that builds parts of a step by hand, with pictures that its recipe does not name.
    static void LoadEveryImage() {
        LoadDynamicImageGroup(L"every image", FindDynamicImagesByPath("images/dynamic/"), nullptr);
    }

    /// The definition's first element, changed for this test only.
    std::map<std::wstring, std::wstring>& Definition(const std::wstring& kind) {
        MinigameInfo& info = MinigameInfoMap[kind];
        mSavedDefinitions.emplace(kind, info.parameters);
        return info.parameters.front().attributes;
    }

    bool RunUntil(const std::function<bool()>& condition, int maxUpdates = 8000) {
        return test::RunUntil(*mGame, condition, maxUpdates);
    }

    /// Until the start overlay is over.
    bool WaitUntilPlaying() {
        return RunUntil([&] { return !mMinigame || mMinigame->IsPlaying() || mMinigame->IsFinished(); });
    }

    /// Until the step ends (its time included); false when it never does.
    bool WaitUntilFinished(int maxUpdates = 8000) {
        return RunUntil([&] { return !mMinigame || mMinigame->IsFinished(); }, maxUpdates);
    }

    /// The player of the tests: mouse messages into the game, one update after each.
    StepPlayer Player() { return StepPlayer(*mGame); }
    void Drag(const std::vector<Point>& points) { Player().Drag(points); }
    void ClickAt(Point point) { Player().ClickAt(point); }

    /// Draws the screen and compares it with its reference picture "kind_" + name.
    void ExpectScreen(const std::string& name) {
        test::Draw(*mGame);
        // The lettering of the top display depends a little on the machine's font rasteriser.
        EXPECT_TRUE(MatchesGolden("kind_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.002}));
    }

    Path* FindPath() const { return mMinigame ? StepPlayer::FindPath(mMinigame) : nullptr; }
    static std::vector<Point> TracePoints(const Path& path) { return StepPlayer::TracePoints(path); }

    std::unique_ptr<RecipeRun> mRun;
    WeakRef<Minigame> mMinigame;
    std::map<std::wstring, ScriptElements> mSavedDefinitions;
    int mAddedRecipes = 0;
};

} // namespace larkmead::test
