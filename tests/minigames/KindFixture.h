#pragma once

#include "cooking/Minigame.h"
#include "cooking/Path.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "e2e/GameSession.h"
#include "platform/os/Random.h"
#include "support/Golden.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// Plays one cooking step in the running game on the demo content, as the practice of that step shows it,
/// with a player that acts through mouse messages only.
class KindTest : public GameSession {
protected:
    void SetUp() override {
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        LoadDynamicImageGroup(L"kind tests", FindDynamicImagesByPath("images/dynamic/"), nullptr);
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
        CategoryList.front().recipes.push_back(std::move(recipe));
        return OpenAt<Kind>(0, static_cast<int>(CategoryList.front().recipes.size()) - 1, 0);
    }

    template <typename Kind>
    Kind* OpenAt(int category, int recipe, int step) {
        if (Minigame* open = mRun ? mRun->mCurrentMinigame.Get() : nullptr)
            open->RemoveFromParent();
        mRun = std::make_unique<RecipeRun>(category, recipe, step);
        mRun->StartStep();
        Minigame* minigame = mRun->mCurrentMinigame.Get();
        EXPECT_NE(minigame, nullptr);
        mMinigame = minigame;
        RunUpdates(*mGame);
        return dynamic_cast<Kind*>(minigame);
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

    /// Presses at the first point, drags through the others in moves of at most `step` pixels, one update
    /// after each, and releases at the last.
    void Drag(const std::vector<Point>& points, int step = 6) {
        MouseMove(*mGame, points.front().x, points.front().y);
        RunUpdates(*mGame);
        MouseDown(*mGame, points.front().x, points.front().y);
        RunUpdates(*mGame);
        for (size_t i = 1; i < points.size(); ++i) {
            const Point from = points[i - 1];
            const Point to = points[i];
            const int moves = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / step);
            for (int s = 1; s <= moves; ++s) {
                MouseMove(*mGame, from.x + (to.x - from.x) * s / moves, from.y + (to.y - from.y) * s / moves);
                RunUpdates(*mGame);
            }
        }
        MouseUp(*mGame, points.back().x, points.back().y);
        RunUpdates(*mGame);
    }

    void ClickAt(Point point) {
        MouseMove(*mGame, point.x, point.y);
        RunUpdates(*mGame);
        Click(*mGame, point.x, point.y);
        RunUpdates(*mGame);
    }

    /// Draws the screen and compares it with its reference picture "kind_" + name.
    void ExpectScreen(const std::string& name) {
        test::Draw(*mGame);
        // The lettering of the top display depends a little on the machine's font rasteriser.
        EXPECT_TRUE(MatchesGolden("kind_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.002}));
    }

    /// The gesture path the minigame shows, or null.
    template <typename Shape = Path>
    Shape* FindPath() const {
        if (!mMinigame)
            return nullptr;
        for (Widget* child : mMinigame->GetChildren()) {
            if (auto* path = dynamic_cast<Shape*>(child); path && !path->mPendingRemoval)
                return path;
        }
        return nullptr;
    }

    /// The points a good player's mouse passes through to trace the path, on the screen.
    static std::vector<Point> TracePoints(const Path& path) {
        const Point origin = path.GetAbsolutePosition();
        const auto onScreen = [&](int x, int y) { return Point{origin.x + x, origin.y + y}; };
        if (const auto* zigzag = dynamic_cast<const ZigZagPath*>(&path)) {
            std::vector<Point> points;
            for (const Point& corner : zigzag->mPoints)
                points.push_back(onScreen(corner.x, corner.y));
            return points;
        }
        if (const auto* circle = dynamic_cast<const CirclePath*>(&path)) {
            // The long way round: from the start, away from the gap, to the end.
            const double cx = circle->mCenterX;
            const double cy = circle->mCenterY;
            const double start = std::atan2(circle->mStartY - cy, circle->mStartX - cx);
            const double gap = std::atan2(circle->mGapY - cy, circle->mGapX - cx);
            const double towardGap = std::remainder(gap - start, 2 * std::numbers::pi);
            const double direction = towardGap > 0 ? -1 : 1;
            std::vector<Point> points;
            for (int degrees = 0; degrees <= 270; degrees += 10) {
                const double a = start + direction * degrees * std::numbers::pi / 180;
                points.push_back(onScreen(static_cast<int>(cx + 100 * std::cos(a)),
                                          static_cast<int>(cy + 100 * std::sin(a))));
            }
            return points;
        }
        return {onScreen(path.mStartX, path.mStartY), onScreen(path.mEndX, path.mEndY)};
    }

    std::unique_ptr<RecipeRun> mRun;
    WeakRef<Minigame> mMinigame;
    std::map<std::wstring, ScriptElements> mSavedDefinitions;
    int mAddedRecipes = 0;
};

} // namespace larkmead::test
