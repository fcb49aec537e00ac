#pragma once

#include "cooking/Minigame.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "widgets/SceneFixture.h"

#include <memory>

namespace larkmead::test {

/// A one-step recipe of a country of its own, played by a run that no screen leads to.
class MinigameTest : public SceneTest {
protected:
    ~MinigameTest() override {
        if (mMinigame)
            mApp.RemoveDialog(mMinigame.Get());
        Tick();
        mRun.reset();
    }

    /// Makes the step the recipe's only one; its first element is the step's own attributes.
    /// A counted skill test is an exam.
    void SetStep(ScriptElements elements, const std::wstring& kind = L"test-step",
                 bool countedSkillTest = false) {
        CategoryList.clear();
        Category category;
        category.name = L"testland";
        Recipe recipe;
        recipe.id = L"test_recipe";
        ScriptRecord step;
        step.name = kind;
        step.id = kind;
        elements.front().attributes[L"name"] = kind;
        step.elements = std::move(elements);
        recipe.steps.push_back(std::move(step));
        if (countedSkillTest) {
            Exam exam;
            static_cast<Recipe&>(exam) = std::move(recipe);
            exam.isSkillTest = true;
            exam.skillCountMode = true;
            category.exams.push_back(std::move(exam));
        } else {
            category.recipes.push_back(std::move(recipe));
        }
        CategoryList.push_back(std::move(category));
        mRun = countedSkillTest ? std::make_unique<RecipeRun>(0, 0, kExamRun)
                                : std::make_unique<RecipeRun>(0, 0);
        mRun->mCurrentStep = 0;
    }

    static void AddScript(const std::wstring& name, ScriptElements commands) {
        ScriptRecord& script = AnimationScriptMap.GetOrAddEntry(name);
        script.name = name;
        script.elements = std::move(commands);
    }

    /// Shows the minigame as the run would.
    template <typename T>
    WeakRef<T> Show(T* minigame) {
        mMinigame = minigame;
        mApp.AddDialog(minigame);
        return minigame;
    }

    /// Presses at the first point, drags through the others in steps of at most `step` pixels, releases at
    /// the last.
    void Trace(std::initializer_list<Point> points, int step = 10) {
        Trace(std::vector<Point>(points), step);
    }
    void Trace(const std::vector<Point>& points, int step = 10) {
        MouseMove(mApp, points.front().x, points.front().y);
        MouseDown(mApp, points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i) {
            const Point from = points[i - 1];
            const Point to = points[i];
            const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / step);
            for (int s = 1; s <= steps; ++s)
                MouseMove(mApp, from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps);
        }
        MouseUp(mApp, points.back().x, points.back().y);
        Tick();
    }

    std::unique_ptr<RecipeRun> mRun;
    WeakRef<Minigame> mMinigame;
};

} // namespace larkmead::test
