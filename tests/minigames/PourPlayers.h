#pragma once

#include "cooking/PotPointerAngle.h"
#include "minigames/MousePlayer.h"
#include "minigames/ingredients/Pour.h"
#include "minigames/ingredients/Strain.h"
#include "support/TestApp.h"
#include "widgets/DynamicWidget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace larkmead::test {

/// Plays the steps that tip a pot (pouring into glasses, straining) as a person would: takes the pot by the
/// arrow's tail and moves the mouse round the pot's corner to tip it, on the manual clock.
class PourPlayer : public MousePlayer {
public:
    explicit PourPlayer(AppBase& app) : MousePlayer(app, 30000) {}

    /// Where the pot is taken hold of: the start of its drag arrow, in its own coordinates.
    static Point Handle(const Widget* pot) { return {3 * pot->mWidth / 4, pot->mHeight - 15}; }
    static Point HandleOnScreen(const Widget* pot) {
        const Point corner = pot->GetAbsolutePosition();
        return {corner.x + Handle(pot).x, corner.y + Handle(pot).y};
    }

    /// The point on the screen that tips the pot taken at its handle by that angle.
    static Point PointerFor(const Widget* pot, double tilt) {
        const Point handle = Handle(pot);
        const double radius = std::hypot(handle.x, handle.y);
        const double angle = PotPointerAngle(handle.x, handle.y) + tilt;
        const Point corner = pot->GetAbsolutePosition();
        return {corner.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                corner.y - static_cast<int>(std::lround(radius * std::sin(angle)))};
    }

    /// Pours each glass to just past its mark (playing badly: until it runs over).
    void Play(Pour* game, bool well = true) {
        ASSERT_TRUE(WaitUntilPlaying(game));
        bool held = false;
        Point mouse{0, 0};
        const auto letGo = [&] {
            if (held)
                MouseUp(mApp, mouse.x, mouse.y);
            held = false;
        };
        for (int guard = 0; guard < 30000 && !game->IsFinished(); ++guard) {
            PouringPot* pot = game->mPot;
            const bool ready = game->mTray && !game->mTray->IsMoving() &&
                               game->mCurrentSpot < static_cast<int>(game->mSpots.size()) && !pot->mDisabled;
            const PouredFood* spot = ready ? game->mSpots[game->mCurrentSpot] : nullptr;
            double tilt = 0;
            if (spot && spot->mState <= PouredFood::kAtMark) {
                const double poured = spot->mFill + spot->mIncoming;
                const double goal = (spot->mMinTarget + spot->mMaxTarget) / 2 - 0.03;
                if (!well)
                    tilt = 0.7;
                else if (poured < goal - 0.12)
                    tilt = 0.66;
                else if (poured < goal)
                    tilt = 0.45;
            }
            if (tilt == 0) {
                letGo();
                RunUpdates(mApp);
                continue;
            }
            if (!held) {
                mouse = HandleOnScreen(pot);
                PressAt(mouse);
                held = true;
            }
            mouse = PointerFor(pot, tilt);
            MouseMove(mApp, mouse.x, mouse.y);
            RunUpdates(mApp);
        }
        letGo();
    }

    /// Tips the pot slowly and holds it over the strainer until every piece is out (playing badly: tips it
    /// all at once, so that the gush washes them away).
    void Play(Strain* game, bool well = true) {
        ASSERT_TRUE(WaitUntilPlaying(game));
        StrainingPot* pot = game->mPot;
        Point mouse = HandleOnScreen(pot);
        PressAt(mouse);
        double tilt = 0;
        for (int guard = 0; guard < 30000 && !game->IsFinished(); ++guard) {
            tilt = well ? std::min(tilt + kSlowTilt, kHeldTilt) : kHeldTilt;
            const Point next = PointerFor(pot, tilt);
            if (next.x != mouse.x || next.y != mouse.y) {
                mouse = next;
                MouseMove(mApp, mouse.x, mouse.y);
            }
            RunUpdates(mApp);
        }
        MouseUp(mApp, mouse.x, mouse.y);
        RunUpdates(mApp);
    }

    /// Plays a pouring or straining step well to its end; false for another kind.
    bool PlayWell(Minigame* minigame) {
        if (auto* pour = dynamic_cast<Pour*>(minigame))
            Play(pour);
        else if (auto* strain = dynamic_cast<Strain*>(minigame))
            Play(strain);
        else
            return false;
        return true;
    }

    /// Radians per update that tip the straining pot without the stream building up.
    static constexpr double kSlowTilt = 0.003;
    /// Past seven eighths of a quarter turn, where the stream never dries up.
    static constexpr double kHeldTilt = 1.45;
};

} // namespace larkmead::test
