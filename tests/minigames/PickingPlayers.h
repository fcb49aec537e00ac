#pragma once

#include "minigames/MousePlayer.h"
#include "minigames/ingredients/ArrangeFood.h"
#include "minigames/ingredients/Fridge.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace larkmead::test {

/// Plays the picking steps as a person would, through mouse messages into the running game on the manual
/// clock: takes things out of the fridge by clicking them, lays pieces out on the platter by dragging them.
class PickingPlayer : public MousePlayer {
public:
    explicit PickingPlayer(AppBase& app) : MousePlayer(app) {}

    /// A point on the screen where the widget shows a pixel of its picture, nearest its centre.
    static std::optional<Point> VisiblePoint(Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        for (int radius = 0; radius < std::max(widget->mWidth, widget->mHeight); radius += 2) {
            for (int dy = -radius; dy <= radius; dy += 2) {
                for (int dx = -radius; dx <= radius; dx += 2) {
                    const int x = widget->mWidth / 2 + dx;
                    const int y = widget->mHeight / 2 + dy;
                    if (x >= 0 && y >= 0 && x < widget->mWidth && y < widget->mHeight &&
                        widget->IsPointVisible(x, y))
                        return Point{corner.x + x, corner.y + y};
                }
            }
        }
        return std::nullopt;
    }

    void ClickOn(Widget* widget) {
        const std::optional<Point> point = VisiblePoint(widget);
        ASSERT_TRUE(point.has_value()) << "nothing of the widget shows";
        ClickAt(*point);
    }

    // The fridge.

    /// An item of the wanted entry still in the fridge, or null.
    static FridgeItem* WantedItem(const Fridge* fridge) {
        if (fridge->mCurrent >= static_cast<int>(fridge->mList.size()))
            return nullptr;
        const Fridge::ListEntry& entry = fridge->mList[fridge->mCurrent];
        const auto items = fridge->mItemsByName.find(entry.name);
        if (entry.found >= entry.quantity || items == fridge->mItemsByName.end())
            return nullptr;
        for (FridgeItem* item : items->second) {
            if (!item->mDisabled)
                return item;
        }
        return nullptr;
    }

    /// An item whose name is not the wanted one, or null.
    static FridgeItem* UnwantedItem(const Fridge* fridge) {
        const std::wstring wanted = fridge->mCurrent < static_cast<int>(fridge->mList.size())
                                        ? fridge->mList[fridge->mCurrent].name
                                        : L"";
        for (const auto& [name, items] : fridge->mItemsByName) {
            if (name != wanted && !items.empty())
                return *items.begin();
        }
        return nullptr;
    }

    /// Takes out each item of the list as soon as it may (playing badly: only the first entry's, with a
    /// click on something else between, and then waits for the time to run out). Returns the items taken.
    int PlayFridge(Fridge* fridge, bool well = true) {
        EXPECT_TRUE(WaitUntilPlaying(fridge));
        int taken = 0;
        for (int guard = 0; guard < 20000 && !fridge->IsFinished(); ++guard) {
            if (!well && fridge->mCurrent > 0) {
                RunUpdates(mApp);
                continue;
            }
            FridgeItem* item = WantedItem(fridge);
            if (!item) {
                RunUpdates(mApp);
                continue;
            }
            if (!well) {
                if (FridgeItem* other = UnwantedItem(fridge))
                    ClickOn(other);
            }
            ClickOn(item);
            ++taken;
        }
        EXPECT_TRUE(fridge->IsFinished()) << "the fridge never closed";
        return taken;
    }

    // The platter.

    /// Where the good player lays each kind: the first in the middle of the platter, the others round it.
    static Point PlaceFor(int kind) {
        const Rect& plate = ArrangeFood::kPlateArea;
        const Point middle{plate.x + plate.width / 2, plate.y + plate.height / 2};
        static const Point kAround[] = {{0, 0}, {-110, -40}, {110, -30}, {-90, 70}, {100, 80}, {0, -100}};
        const Point offset = kAround[kind % std::size(kAround)];
        return {middle.x + offset.x, middle.y + offset.y};
    }

    /// Drags the kind's source piece to that point (its centre goes there).
    void LayOut(ArrangeFood* game, int kind, Point to) {
        ArrangeableFood* source = game->mSources[kind].Get();
        ASSERT_NE(source, nullptr);
        Drag({CentreOf(source), to});
    }

    void PressDone(ArrangeFood* game) { ClickAt(CentreOf(game->mDoneButton)); }

    /// Lays one piece of every kind on the platter and presses Done (playing badly: only the first kind
    /// lies on it; the others are dropped beside it and thrown away).
    void PlayArrangeFood(ArrangeFood* game, bool well = true) {
        ASSERT_TRUE(WaitUntilPlaying(game));
        for (int kind = 0; kind < static_cast<int>(game->mSources.size()); ++kind)
            LayOut(game, kind, well || kind == 0 ? PlaceFor(kind) : Point{90, 300});
        PressDone(game);
        EXPECT_TRUE(RunUntil([&] { return game->IsFinished(); }, 50)) << "Done did not end the step";
    }

    /// Whatever picking step it is, plays it well to its end. False for another kind.
    bool PlayWell(Minigame* minigame) {
        if (auto* fridge = dynamic_cast<Fridge*>(minigame))
            PlayFridge(fridge);
        else if (auto* arrange = dynamic_cast<ArrangeFood*>(minigame))
            PlayArrangeFood(arrange);
        else
            return false;
        return true;
    }
};

} // namespace larkmead::test
