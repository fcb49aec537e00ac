#pragma once

#include "cooking/FillablePot.h"
#include "cooking/PourIngredient.h"
#include "minigames/MousePlayer.h"
#include "minigames/ingredients/AddRice.h"
#include "minigames/ingredients/CrackEgg.h"
#include "minigames/ingredients/PourWater.h"
#include "render/Image.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace larkmead::test {

/// Plays the measuring steps and cracks eggs as a person would, through mouse messages on the manual clock.
/// Playing well fills the cup just as far as the pot's mark needs and pours it in; playing badly pours
/// everything onto the floor. Eggs are knocked gently down onto the rim over the bowl, or, badly, slammed
/// into its side.
class MeasurePlayer : public MousePlayer {
public:
    explicit MeasurePlayer(AppBase& app) : MousePlayer(app) {}

    /// Plays a measuring or egg step to its end; false for another kind.
    bool PlayWell(Minigame* minigame) { return Play(minigame, true); }

    bool Play(Minigame* minigame, bool well) {
        if (auto* rice = dynamic_cast<AddRice*>(minigame))
            Play(rice, well);
        else if (auto* water = dynamic_cast<PourWater*>(minigame))
            Play(water, well);
        else if (auto* eggs = dynamic_cast<CrackEgg*>(minigame))
            Play(eggs, well);
        else
            return false;
        return true;
    }

    // Measuring.

    /// How full the cup should be for the pot to reach its mark, a little over rather than under.
    static double WantedCupLevel(const FillablePot& pot, double potSpeed) {
        const double need = pot.mTarget - pot.mLevel - pot.mPending + 0.004;
        return potSpeed > 0 ? std::clamp(need / potSpeed, 0.0, 1.0) : 1.0;
    }

    /// The cup's top-left corner when it is let go over the middle of the pot's opening, or (badly) over
    /// the floor to the pot's left.
    static Point DropCorner(const FillablePot& pot, const Beaker& cup, bool intoPot) {
        if (!intoPot)
            return {20, pot.mY - cup.mHeight / 2 - 30};
        return {pot.mX + pot.mWidth / 2 - 15, pot.mY - cup.mHeight / 2 - 30};
    }

    /// Carries the cup by its middle so that its corner comes to `corner`, and lets go.
    void CarryCup(const Beaker& cup, Point corner) {
        const Point grip = CentreOf(&cup);
        Drag({grip, {grip.x + corner.x - cup.mX, grip.y + corner.y - cup.mY}}, 12);
    }

    /// Waits for the pour to run out and the cup to be back.
    template <typename Kind>
    bool WaitForPour(Kind* kind) {
        return RunUntil([&] { return kind->IsFinished() || (!kind->mPour && kind->mCup->mVisible); });
    }

    Point ThumbCentre(const Slider& handle, double value) const {
        const Point corner = handle.GetAbsolutePosition();
        const int thumb = handle.mThumbImage ? handle.mThumbImage->GetHeight() : 0;
        return {corner.x + handle.mWidth / 2,
                corner.y + static_cast<int>(value * (handle.mHeight - thumb)) + thumb / 2};
    }

    /// The cup's level as the player sees it coming: as it is or, casually, where its steady rise since the
    /// last look takes it in a reaction's time. Call it once an update, as a waiting condition.
    double Foresee(double level) {
        if (level > mLastLevel)
            mRise = level - mLastLevel;
        mLastLevel = level;
        return Casual() ? level + mRise * CasualHand::kReactionUpdates : level;
    }
    double mLastLevel = 0;
    double mRise = 0;

    /// Pulls the handle right up and lets it back down once the cup holds `wanted`.
    void FillCup(AddRice* rice, double wanted) {
        const Slider& handle = *rice->mHandle;
        const Point shut = ThumbCentre(handle, 1);
        const Point open = ThumbCentre(handle, 0);
        PressAt(shut);
        MouseMove(mApp, open.x, open.y);
        RunUpdates(mApp);
        RunUntil([&] { return rice->IsFinished() || Foresee(rice->mCup->mLevel) >= wanted; });
        MouseMove(mApp, shut.x, shut.y);
        MouseUp(mApp, shut.x, shut.y);
        RunUpdates(mApp);
    }

    void Play(AddRice* rice, bool well) {
        ASSERT_TRUE(WaitUntilPlaying(rice));
        for (int pours = 0; pours < 30 && !rice->IsFinished(); ++pours) {
            const double wanted = well ? WantedCupLevel(*rice->mPot, rice->mPotSpeed) : 1.0;
            if (wanted <= 0) {
                RunUntil([&] { return rice->IsFinished(); });
                break;
            }
            FillCup(rice, wanted);
            if (rice->IsFinished())
                break;
            CarryCup(*rice->mCup, DropCorner(*rice->mPot, *rice->mCup, well));
            ASSERT_NE(rice->mPour, nullptr) << "the cup did not tip";
            ASSERT_TRUE(WaitForPour(rice));
        }
        RunUntil([&] { return rice->IsFinished(); });
    }

    /// Turns the water on and, once the cup holds `wanted`, off again.
    void FillCup(PourWater* water, double wanted) {
        const Point tap = CentreOf(water->mFaucetHandle);
        ClickAt(tap);
        RunUntil([&] { return water->IsFinished() || Foresee(water->mCup->mLevel) >= wanted; });
        ClickHere(tap);
    }

    void Play(PourWater* water, bool well) {
        ASSERT_TRUE(WaitUntilPlaying(water));
        for (int pours = 0; pours < 30 && !water->IsFinished(); ++pours) {
            const double wanted = well ? WantedCupLevel(*water->mPot, water->mPotSpeed) : 1.0;
            if (wanted <= 0) {
                RunUntil([&] { return water->IsFinished(); });
                break;
            }
            FillCup(water, wanted);
            if (water->IsFinished())
                break;
            CarryCup(*water->mCup, DropCorner(*water->mPot, *water->mCup, well));
            ASSERT_NE(water->mPour, nullptr) << "the cup did not tip";
            ASSERT_TRUE(WaitForPour(water));
        }
        RunUntil([&] { return water->IsFinished(); });
    }

    // Cracking eggs.

    /// Where the pointer holds the egg: its middle.
    static Point Grip(const CrackableEgg& egg, Point corner) {
        return {corner.x + egg.mWidth / 2, corner.y + egg.mHeight / 2};
    }

    /// Moves the pointer, held down, to `to` in moves of at most `step` pixels.
    void MoveHeld(Point& pointer, Point to, int step) {
        while (pointer.x != to.x || pointer.y != to.y) {
            pointer.x += std::clamp(to.x - pointer.x, -step, step);
            pointer.y += std::clamp(to.y - pointer.y, -step, step);
            MouseMove(mApp, pointer.x, pointer.y);
            RunUpdates(mApp);
        }
    }

    /// Takes hold of the new egg and carries it, gently, until its corner is at `corner`. Returns the
    /// pointer.
    Point TakeEggTo(const CrackableEgg& egg, Point corner) {
        Point pointer = Grip(egg, {egg.mX, egg.mY});
        PressAt(pointer);
        // Over the rim's height first, so that the way there never touches the bowl.
        MoveHeld(pointer, {pointer.x, Grip(egg, corner).y - 20}, 6);
        MoveHeld(pointer, {Grip(egg, corner).x, Grip(egg, corner).y - 20}, 6);
        MoveHeld(pointer, Grip(egg, corner), 6);
        return pointer;
    }

    /// Knocks the egg down onto the rim over the bowl, a tap at a time, until it is cracked; or slams it
    /// into the rim from the side, which bursts it outside the bowl.
    void CrackOne(CrackEgg* eggs, bool well) {
        CrackableEgg& egg = *eggs->mEgg;
        const int tap = std::max(eggs->mTapSpeed, 1) + 4;
        if (well) {
            Point pointer = TakeEggTo(egg, {egg.mRimX - 70, egg.mRimY - tap + 2});
            for (int knocks = 0; knocks < 20 && egg.mTimerLimit < CrackableEgg::kEndTime; ++knocks) {
                MoveHeld(pointer, {pointer.x, pointer.y + tap}, tap);
                MoveHeld(pointer, {pointer.x, pointer.y - tap}, tap);
            }
        } else {
            const int slam = std::max(eggs->mExplodeSpeed, 1) + 10;
            Point pointer = TakeEggTo(egg, {egg.mRimX + 10, egg.mRimY + 20});
            MoveHeld(pointer, {pointer.x - slam, pointer.y}, slam);
            MouseUp(mApp, pointer.x, pointer.y);
            RunUpdates(mApp);
            return;
        }
        MouseUp(mApp, egg.mX + egg.mWidth / 2, egg.mY + egg.mHeight / 2);
        RunUpdates(mApp);
    }

    void Play(CrackEgg* eggs, bool well) {
        ASSERT_TRUE(WaitUntilPlaying(eggs));
        for (int guard = 0; guard < 20 && !eggs->IsFinished(); ++guard) {
            ASSERT_NE(eggs->mEgg, nullptr);
            const CrackableEgg* egg = eggs->mEgg;
            CrackOne(eggs, well);
            ASSERT_TRUE(RunUntil([&] { return eggs->IsFinished() || eggs->mEgg != egg; }));
        }
    }
};

} // namespace larkmead::test
