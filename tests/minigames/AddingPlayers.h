#pragma once

#include "minigames/MousePlayer.h"
#include "minigames/ingredients/AddIngredients.h"
#include "render/Image.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace larkmead::test {

/// Plays the add-ingredients step as a person would: looks at the preview, waits for that ingredient to be
/// within reach (on a belt it may have to come round first) and clicks it; then waits for the pour.
class AddingPlayer : public MousePlayer {
public:
    explicit AddingPlayer(AppBase& app) : MousePlayer(app) {}

    /// A point of the ingredient on the screen that takes the mouse: the food in its container, or the
    /// middle of a shaker.
    static Point GripOf(const AddableIngredient* ingredient) {
        const Point origin = ingredient->mParent ? ingredient->mParent->GetAbsolutePosition() : Point{};
        const Point centre = ingredient->HasContainer() ? ingredient->GetContentCenter()
                                                        : Point{ingredient->mX + ingredient->mWidth / 2,
                                                                ingredient->mY + ingredient->mHeight / 2};
        return {origin.x + centre.x, origin.y + centre.y};
    }

    /// Whether a click now lands on it: shown, and all of it on the screen.
    static bool IsReachable(const AddableIngredient* ingredient) {
        return ingredient->mVisible && ingredient->mX >= 10 && ingredient->mX + ingredient->mWidth <= 790;
    }

    /// Waits until no pour runs and the next one is wanted. False once the step is over.
    bool WaitForTurn(const AddIngredients* game) {
        return RunUntil(
                   [&] { return game->IsFinished() || (game->IsPlaying() && !game->mPourWidget.Get()); }) &&
               !game->IsFinished();
    }

    /// Waits for the ingredient to be within reach and clicks it. False when the step ends first.
    bool Pick(AddIngredients* game, AddableIngredient* ingredient) {
        if (!RunUntil([&] { return game->IsFinished() || IsReachable(ingredient); }) || game->IsFinished())
            return false;
        ClickAt(GripOf(ingredient));
        return true;
    }

    /// Some other ingredient than the wanted one, reachable now or soon.
    static AddableIngredient* WrongOne(const AddIngredients* game) {
        AddableIngredient* best = nullptr;
        for (AddableIngredient* ingredient : game->mIngredients) {
            if (ingredient == game->GetCurrentIngredient())
                continue;
            if (!best || (IsReachable(ingredient) && !IsReachable(best)))
                best = ingredient;
        }
        return best;
    }

    /// Picks every ingredient the preview asks for; playing badly, clicks a wrong one first each time.
    void Play(AddIngredients* game, bool well = true) {
        ASSERT_TRUE(WaitUntilPlaying(game));
        for (int guard = 0; guard < 50 && WaitForTurn(game); ++guard) {
            AddableIngredient* wanted = game->GetCurrentIngredient();
            ASSERT_NE(wanted, nullptr);
            if (!well) {
                if (AddableIngredient* wrong = WrongOne(game); wrong && !Pick(game, wrong))
                    return;
            }
            if (!Pick(game, wanted))
                return;
        }
        RunUntil([&] { return game->IsFinished(); });
    }
};

} // namespace larkmead::test
