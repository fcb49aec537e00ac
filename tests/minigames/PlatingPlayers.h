#pragma once

#include "minigames/MousePlayer.h"
#include "minigames/ingredients/Final.h"
#include "minigames/ingredients/PlateADish.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"

#include <gtest/gtest.h>

namespace larkmead::test {

/// Plays the plating steps as a person would, through mouse messages into the running game on the manual
/// clock: one update passes after each message.
class PlatingPlayer : public MousePlayer {
public:
    explicit PlatingPlayer(AppBase& app) : MousePlayer(app) {}

    /// Where the pointer must be for the held piece to lie `miss` pixels right of its place.
    static Point PointerFor(const PlateADish* game, int miss) {
        const DynamicWidget* piece = game->mHeldPiece.Get();
        const int width = piece ? piece->mWidth : 0;
        const int height = piece ? piece->mHeight : 0;
        return {game->GetIntAttribute(L"x") + width / 2 + miss, game->GetIntAttribute(L"y") + height / 2};
    }

    /// Moves the held piece and clicks it down.
    void PutDown(Point pointer) { ClickAt(pointer); }

    /// Puts every piece down `miss` pixels right of its place (0 plays well, 60 badly) and waits for the
    /// reveals, until the step ends. Returns the number of pieces put down.
    int PlayPlateADish(PlateADish* game, int miss = 0) {
        int placed = 0;
        for (int guard = 0; guard < 20000 && !game->IsFinished(); ++guard) {
            if (game->IsPlaying() && game->GetWaitState() == PlateADish::kHoldingPiece && game->mHeldPiece) {
                PutDown(PointerFor(game, miss));
                ++placed;
            } else {
                RunUpdates(mApp);
            }
        }
        EXPECT_TRUE(game->IsFinished()) << "the plating never ended";
        return placed;
    }

    /// Watches the served dish until the buttons come on, then clicks "Continue".
    void PlayFinal(Final* final) {
        ASSERT_TRUE(RunUntil([&] { return final->mState == Final::kDone; }, 20000));
        ClickAt(CentreOf(final->mContinueButton));
    }

    /// Whatever plating step it is, plays it well to its end ("Continue" for the final plating). False for
    /// another kind.
    bool PlayWell(Minigame* minigame) {
        if (auto* plating = dynamic_cast<PlateADish*>(minigame))
            PlayPlateADish(plating);
        else if (auto* final = dynamic_cast<Final*>(minigame))
            PlayFinal(final);
        else
            return false;
        return true;
    }
};

} // namespace larkmead::test
