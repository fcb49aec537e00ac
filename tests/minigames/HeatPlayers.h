#pragma once

// The scripted players of the frying, grilling and sauteing steps. They act through mouse messages into the
// running game on the manual clock, as a person would: one update passes after each message.

#include "cooking/CookingPot.h"
#include "cooking/Path.h"
#include "minigames/MousePlayer.h"
#include "minigames/heat/DeepFry.h"
#include "minigames/heat/Grill.h"
#include "minigames/heat/Saute.h"
#include "minigames/heat/WokFry.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace larkmead::test {

class HeatPlayer : public MousePlayer {
public:
    explicit HeatPlayer(AppBase& app) : MousePlayer(app, 12000) {}

    /// Drags a widget by its centre so that its centre ends at `to`.
    void DragCentreTo(const Widget* widget, Point to) { Drag({CentreOf(widget), to}); }

    /// The first gesture line the minigame shows.
    static LinePath* FindLine(const Minigame* minigame) {
        for (Widget* child : minigame->GetChildren()) {
            if (auto* path = dynamic_cast<LinePath*>(child); path && !path->mPendingRemoval)
                return path;
        }
        return nullptr;
    }

    /// Traces the line from its start to its end.
    void Trace(const LinePath& path) {
        const Point origin = path.GetAbsolutePosition();
        Drag({{origin.x + path.mStartX, origin.y + path.mStartY},
              {origin.x + path.mEndX, origin.y + path.mEndY}});
    }

    /// Plays the step well if it is one of these kinds; false otherwise.
    bool PlayWell(Minigame* minigame) {
        if (auto* fry = dynamic_cast<DeepFry*>(minigame))
            PlayWell(fry);
        else if (auto* grill = dynamic_cast<Grill*>(minigame))
            PlayWell(grill);
        else if (auto* saute = dynamic_cast<Saute*>(minigame))
            PlayWell(saute);
        else if (auto* wok = dynamic_cast<WokFry*>(minigame))
            PlayWell(wok);
        else
            return false;
        return true;
    }

    // Deep frying.

    /// Where the player drops the i-th piece: well inside the rims, its bottom above the pot's drop line.
    static Point PotDrop(const DeepFry* fry, int i) {
        const CookingPot* pot = fry->mPot;
        const int left = pot->mX + 40 + (i % 3) * 65;
        return {left + 45, pot->mY + 75};
    }

    static Point RackCentre(const Rect& rack) { return {rack.x + rack.width / 2, rack.y + rack.height / 2}; }

    /// Drops every piece into the oil.
    void DropAllIntoOil(DeepFry* fry) {
        for (int i = 0; i < static_cast<int>(fry->mFoods.size()); ++i) {
            FryableFood* piece = fry->mFoods[i];
            DragCentreTo(piece, PotDrop(fry, i));
        }
    }

    /// Lifts each piece onto the rack as soon as it floats in the wanted frame.
    void RackEachAt(DeepFry* fry, int frame) {
        while (!fry->IsFinished()) {
            FryableFood* ready = nullptr;
            if (!RunUntil([&] {
                    for (FryableFood* piece : fry->mFoods) {
                        if (piece->mState == FryableFood::kFloating && piece->mFrame == frame &&
                            !piece->mDisabled)
                            ready = piece;
                    }
                    return ready != nullptr || fry->IsFinished();
                }))
                return;
            if (!ready)
                return;
            DragCentreTo(ready, RackCentre(fry->mRack));
        }
    }

    void PlayWell(DeepFry* fry) {
        ASSERT_TRUE(WaitUntilPlaying(fry));
        DropAllIntoOil(fry);
        RackEachAt(fry, 2);
    }

    // Grilling.

    static GrillableFood* FindServable(const Grill* grill) {
        for (GrillableFood* item : grill->mFoods) {
            const bool onGrill = std::ranges::any_of(
                grill->mGrillSpots, [&](const Grill::GrillSpot& spot) { return spot.occupant == item; });
            if (onGrill && item->IsCooked() && !item->mDisabled && !item->mIsDown)
                return item;
        }
        return nullptr;
    }

    /// The first spot that nothing occupies, or null.
    template <typename Spot>
    static const Spot* FirstFreeSpot(const std::vector<Spot>& spots) {
        const auto free = std::ranges::find_if(spots, [](const Spot& spot) { return !spot.occupant; });
        return free == spots.end() ? nullptr : &*free;
    }

    static const Grill::GrillSpot* FindFreeSpot(const Grill* grill) {
        return FirstFreeSpot(grill->mGrillSpots);
    }

    static Point SpotCentre(const Grill::GrillSpot& spot, const Widget* item) {
        return {spot.area.x + item->mWidth / 2, spot.area.y + spot.area.height / 2};
    }

    static Point SheetCentre(const Grill* grill) { return CentreOf(grill->mServingSheet); }

    /// Puts the items on, turns and bastes each when asked, and serves each as soon as it is cooked.
    void PlayWell(Grill* grill) {
        ASSERT_TRUE(WaitUntilPlaying(grill));
        for (int actions = 0; actions < 200 && !grill->IsFinished(); ++actions) {
            if (const LinePath* line = FindLine(grill)) {
                Trace(*line);
            } else if (GrillableFood* item = FindServable(grill)) {
                DragCentreTo(item, SheetCentre(grill));
            } else if (const Grill::GrillSpot* spot = FindFreeSpot(grill); spot && !grill->mWaiting.empty()) {
                GrillableFood* next = grill->mWaiting.back();
                DragCentreTo(next, SpotCentre(*spot, next));
            } else {
                RunUntil([&] { return grill->IsFinished() || FindLine(grill) || FindServable(grill); });
            }
        }
    }

    // Sauteing.

    /// Drags the pointer through the pieces of every ingredient in the pan.
    void Stir(Saute* saute) {
        std::vector<Point> points;
        for (const SauteedFood* pan : saute->mPans) {
            for (size_t i = 0; i < pan->mPieces.size() && i < 4; ++i)
                points.push_back(pan->mPieces[i]);
        }
        if (points.size() < 2)
            points = {{saute->mPanCenterX - 50, saute->mPanCenterY},
                      {saute->mPanCenterX + 50, saute->mPanCenterY}};
        Drag(points);
    }

    static bool AllCooked(const Saute* saute) {
        return saute->mPans.size() == saute->mIngredients.size() &&
               std::ranges::all_of(saute->mPans, [](const SauteedFood* pan) { return pan->mStage == 1; });
    }

    void AddAll(Saute* saute) {
        for (Saute::Ingredient& ingredient : saute->mIngredients) {
            if (ingredient.icon)
                ClickAt(CentreOf(ingredient.icon));
        }
    }

    /// Tips in every ingredient, stirs now and then, and presses Done once everything is cooked.
    void PlayWell(Saute* saute) {
        ASSERT_TRUE(WaitUntilPlaying(saute));
        AddAll(saute);
        while (!saute->IsFinished() && !AllCooked(saute)) {
            int waited = 0;
            RunUntil([&] { return ++waited >= 150 || AllCooked(saute) || saute->IsFinished(); });
            if (!AllCooked(saute) && !saute->IsFinished())
                Stir(saute);
        }
        if (!saute->IsFinished())
            ClickAt(CentreOf(saute->mDoneButton));
    }

    // Wok frying.

    static WokFryableFood* FindCookedPiece(const WokFry* wok) {
        for (WokFryableFood* item : wok->mItems) {
            if (item->mStage == 5 && !item->mDone && !item->mDisabled)
                return item;
        }
        return nullptr;
    }

    static WokFryableFood* FindRawPiece(const WokFry* wok) {
        for (WokFryableFood* item : wok->mItems) {
            if (!item->IsInWok())
                return item;
        }
        return nullptr;
    }

    static const WokFry::WokSpot* FindFreeSpot(const WokFry* wok) { return FirstFreeSpot(wok->mWokSpots); }

    /// Puts every piece in the wok, tosses each when asked, and racks each as soon as it is cooked.
    void PlayWell(WokFry* wok) {
        ASSERT_TRUE(WaitUntilPlaying(wok));
        for (int actions = 0; actions < 200 && !wok->IsFinished(); ++actions) {
            if (const LinePath* line = FindLine(wok)) {
                Trace(*line);
            } else if (WokFryableFood* cooked = FindCookedPiece(wok)) {
                DragCentreTo(cooked, RackCentre(wok->mRack));
            } else if (const WokFry::WokSpot* spot = FindFreeSpot(wok); spot && FindRawPiece(wok)) {
                DragCentreTo(FindRawPiece(wok), spot->point);
            } else {
                RunUntil([&] { return wok->IsFinished() || FindLine(wok) || FindCookedPiece(wok); });
            }
        }
    }
};

} // namespace larkmead::test
