#pragma once

#include "minigames/ingredients/Catch.h"
#include "minigames/ingredients/WideCatch.h"
#include "support/TestApp.h"
#include "widgets/DynamicWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace larkmead::test {

/// Plays the catching steps ("catch" and "wide-catch") as a person would: holds the catcher with the mouse
/// and slides it under what it wants to catch, a little each update, on the manual clock.
class CatchPlayer {
public:
    explicit CatchPlayer(AppBase& app) : mApp(app) {}

    /// Whether the object of this slot is one the player is after: the next wanted one when playing well,
    /// anything else when playing badly.
    static bool IsGoal(const Catch* game, const Catch::Slot& slot, bool well) {
        const bool next = game->mCaught < static_cast<int>(game->mWanted.size()) &&
                          slot.name == game->mWanted[game->mCaught];
        return next == well;
    }

    /// In a wide catch any food still wanted will do.
    static bool IsGoal(const WideCatch* game, const Catch::Slot& slot, bool well) {
        return (std::ranges::find(game->mWanted, slot.name) != game->mWanted.end()) == well;
    }

    /// The top of the band in which this slot's object would be caught.
    static int BandTop(const Catch* game, const Catch::Slot& /*slot*/) {
        const Catcher* catcher = game->mCatcher;
        return std::min(catcher->mBaseY - catcher->mStackHeight, catcher->mBandTopLimit);
    }

    static int BandTop(const WideCatch* game, const Catch::Slot& slot) {
        const WideCatcher* catcher = game->mCatcher;
        const auto kind = game->mObjects.find(slot.name);
        const int offset = kind == game->mObjects.end() ? 0 : kind->second.offset;
        return offset + std::min(catcher->mBaseY, catcher->mBandTopLimit);
    }

    static int CentreX(const DynamicWidget* object) { return object->mX + object->mWidth / 2; }

    /// Where the catcher's centre should go: under the lowest goal, but not where an object that is not a
    /// goal will land first. Without a goal in the air, out of the way of every object.
    template <typename Game>
    static int TargetX(const Game* game, bool well) {
        const Catcher* catcher = game->mCatcher;
        const int half = catcher->mWidth / 2;
        const DynamicWidget* goal = nullptr;
        for (const Catch::Slot& slot : game->mSlots) {
            const DynamicWidget* object = slot.object.Get();
            if (object && object->GetScaledBottom() < catcher->mY + catcher->mHeight &&
                IsGoal(game, slot, well) && (!goal || object->GetScaledBottom() > goal->GetScaledBottom()))
                goal = object;
        }
        const auto isClear = [&](int centre) {
            for (const Catch::Slot& slot : game->mSlots) {
                const DynamicWidget* object = slot.object.Get();
                if (!object || object == goal || IsGoal(game, slot, well))
                    continue;
                if (goal && object->GetScaledBottom() < goal->GetScaledBottom())
                    continue;
                if (object->GetScaledBottom() > catcher->mY + catcher->mHeight)
                    continue;
                if (std::abs(CentreX(object) - centre) <= half + 4)
                    return false;
            }
            return centre - half >= 0 && centre + half < 800;
        };
        if (goal) {
            const int x = CentreX(goal);
            for (int offset = 0; offset < half - 6; offset += 6) {
                if (isClear(x + offset))
                    return x + offset;
                if (isClear(x - offset))
                    return x - offset;
            }
            return x;
        }
        const int now = catcher->mX + half;
        for (int offset = 0; offset < 800; offset += 20) {
            if (isClear(now + offset))
                return now + offset;
            if (isClear(now - offset))
                return now - offset;
        }
        return now;
    }

    /// Steps aside from an object that is not a goal and is about to land on the catcher or on its way.
    template <typename Game>
    static int Dodge(const Game* game, bool well, int target) {
        const Catcher* catcher = game->mCatcher;
        const int half = catcher->mWidth / 2;
        const int now = catcher->mX + half;
        for (const Catch::Slot& slot : game->mSlots) {
            const DynamicWidget* object = slot.object.Get();
            if (!object || IsGoal(game, slot, well))
                continue;
            const int bandTop = BandTop(game, slot);
            const int bottom = object->GetScaledBottom();
            if (bottom < bandTop - 100 || bottom >= bandTop + catcher->mBandHeight)
                continue;
            const int x = CentreX(object);
            const int low = std::min(now, target) - half - 6;
            const int high = std::max(now, target) + half + 6;
            if (x < low || x > high)
                continue;
            const int right = x + half + 12;
            const int left = x - half - 12;
            const bool rightFits = right + half < 800;
            const bool leftFits = left - half >= 0;
            if (rightFits && (!leftFits || std::abs(right - now) <= std::abs(left - now)))
                return right;
            return left;
        }
        return target;
    }

    /// Catches round after round until the step ends (playing badly: only what is not wanted).
    template <typename Game>
    void Play(Game* game, bool well = true) {
        ASSERT_TRUE(RunUntil(mApp, [&] { return game->IsPlaying() || game->IsFinished(); }));
        const Catcher* held = nullptr;
        Point mouse{0, 0};
        for (int guard = 0; guard < 20000 && !game->IsFinished(); ++guard) {
            Catcher* catcher = game->mCatcher;
            if (!catcher || catcher->mDisabled || !catcher->mVisible) {
                if (held) {
                    MouseUp(mApp, mouse.x, mouse.y);
                    held = nullptr;
                }
                RunUpdates(mApp);
                continue;
            }
            if (held != catcher) {
                mouse = {catcher->mX + catcher->mWidth / 2, catcher->mY + catcher->mHeight - 4};
                MouseMove(mApp, mouse.x, mouse.y);
                RunUpdates(mApp);
                MouseDown(mApp, mouse.x, mouse.y);
                held = catcher;
                RunUpdates(mApp);
                continue;
            }
            const int target = Dodge(game, well, TargetX(game, well));
            const int now = catcher->mX + catcher->mWidth / 2;
            // From where the catcher is: held against the edge of the screen it stays behind the mouse.
            mouse.x = now + std::clamp(target - now, -kReach, kReach);
            MouseMove(mApp, mouse.x, mouse.y);
            RunUpdates(mApp);
        }
        if (held)
            MouseUp(mApp, mouse.x, mouse.y);
    }

    /// How far the mouse moves in one update.
    static constexpr int kReach = 20;

private:
    AppBase& mApp;
};

} // namespace larkmead::test
