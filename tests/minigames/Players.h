#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/ScriptedMinigame.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "minigames/AddingPlayers.h"
#include "minigames/CatchPlayers.h"
#include "minigames/CoatingPlayers.h"
#include "minigames/HeatPlayers.h"
#include "minigames/LeafPlayers.h"
#include "minigames/MeasurePlayers.h"
#include "minigames/MousePlayer.h"
#include "minigames/PickingPlayers.h"
#include "minigames/PlatingPlayers.h"
#include "minigames/PourPlayers.h"
#include "minigames/StampPlayers.h"
#include "minigames/YolkPlayers.h"
#include "minigames/cutting/Cut.h"
#include "minigames/cutting/CutPasta.h"
#include "minigames/cutting/Grate.h"
#include "minigames/cutting/Grind.h"
#include "minigames/cutting/Mash.h"
#include "minigames/cutting/Spread.h"
#include "minigames/heat/Bake.h"
#include "minigames/heat/Boil.h"
#include "minigames/heat/Stir.h"
#include "render/Image.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace larkmead::test {

// The pan steps and the food processor have their player in SkilletPlayers.h.
inline bool PlaySkilletFamilyWell(AppBase& app, Minigame* minigame);
/// Plays a step-card step (stew, mix) well to its end; false for another kind. In CardPlayers.cpp.
bool PlayStepCardsWell(AppBase& app, Minigame* minigame);

/// Plays the cooking steps as a person would, through mouse messages into the running game on the manual
/// clock: one update passes after each message.
class StepPlayer : public MousePlayer {
public:
    explicit StepPlayer(AppBase& app) : MousePlayer(app) {}

    /// Whatever kind of step it is, plays it well to its end ("Continue" for the final plating, after which
    /// the minigame may be gone). False for a kind it cannot play.
    bool PlayWell(Minigame* minigame) {
        if (PlatingPlayer(mApp).PlayWell(minigame))
            return true;
        if (LeafPlayer(mApp).PlayWell(minigame))
            return true;
        if (auto* boil = dynamic_cast<Boil*>(minigame))
            PlayWell(boil);
        else if (auto* stir = dynamic_cast<Stir*>(minigame))
            PlayWell(stir);
        else if (auto* mash = dynamic_cast<Mash*>(minigame))
            PlayWell(mash);
        else if (auto* cut = dynamic_cast<Cut*>(minigame))
            PlayWell(cut);
        // Frying, grilling and sauteing.
        else if (HeatPlayer(mApp).PlayWell(minigame)) {
        }
        // The pan steps and the food processor.
        else if (PlaySkilletFamilyWell(mApp, minigame)) {
        }
        // The steps that paint or punch into a picture.
        else if (StampPlayer(mApp).PlayWell(minigame)) {
        }
        // Stew and mix, played by their step cards.
        else if (PlayStepCardsWell(mApp, minigame)) {
        }
        // Measuring rice and water, cracking eggs.
        else if (MeasurePlayer(mApp).PlayWell(minigame)) {
        }
        // Adding ingredients.
        else if (auto* adding = dynamic_cast<AddIngredients*>(minigame)) {
            AddingPlayer(mApp).Play(adding);
        }
        // Catching.
        else if (auto* caught = dynamic_cast<Catch*>(minigame)) {
            CatchPlayer(mApp).Play(caught);
        } else if (auto* wide = dynamic_cast<WideCatch*>(minigame)) {
            CatchPlayer(mApp).Play(wide);
        } else if (auto* yolk = dynamic_cast<SeparateYolk*>(minigame)) {
            YolkPlayer(mApp).Play(yolk);
        }
        // Pouring and straining.
        else if (PourPlayer(mApp).PlayWell(minigame)) {
        }
        // The fridge and the platter.
        else if (PickingPlayer(mApp).PlayWell(minigame)) {
        }
        // Coating and scooping.
        else if (CoatingPlayer(mApp).PlayWell(minigame)) {
        }
        // Baking, grinding, grating, pasta and spreading.
        else if (auto* bake = dynamic_cast<Bake*>(minigame))
            PlayWell(bake);
        else if (auto* grind = dynamic_cast<Grind*>(minigame))
            PlayWell(grind);
        else if (auto* grate = dynamic_cast<Grate*>(minigame))
            PlayWell(grate);
        else if (auto* pasta = dynamic_cast<CutPasta*>(minigame))
            PlayWell(pasta);
        else if (auto* spread = dynamic_cast<Spread*>(minigame))
            PlayWell(spread);
        else
            return false;
        return true;
    }

    // Boiling.

    Point ThumbCentre(const Boil* boil, double value) const {
        const HeatSlider* slider = boil->mSlider;
        const Point corner = slider->GetAbsolutePosition();
        const int thumb = slider->mThumbImage->GetWidth();
        return {corner.x + static_cast<int>(value * (slider->mWidth - thumb)) + thumb / 2,
                corner.y + slider->mHeight / 2};
    }

    /// Drags the marker of the heat slider to that value.
    void SetHeat(Boil* boil, double value) {
        const bool finished = boil->IsFinished();
        Drag({ThumbCentre(boil, boil->mSlider->mValue), ThumbCentre(boil, value)});
        // The slider turns itself off once the step has ended, which may happen during the drag.
        if (!finished && !boil->IsFinished() && !Casual()) {
            EXPECT_NEAR(boil->mSlider->mValue, value, 0.01);
        }
    }

    /// Keeps the heat in the productive range by watching the meter, and adds the ingredient when it comes.
    void PlayWell(Boil* boil) {
        ASSERT_TRUE(WaitUntilPlaying(boil));
        if (Casual())
            return PlayCasually(boil);
        SetHeat(boil, 0.55);
        while (!boil->IsFinished()) {
            RunUpdates(mApp, 25);
            if (boil->IsFinished())
                break;
            if (FoodIcon* icon = boil->mIcon; icon && icon->mVisible && !icon->IsGliding()) {
                ClickAt(CentreOf(icon));
                continue;
            }
            const double heat = boil->mMeter->mValue;
            if (heat > 0.8 && boil->mSlider->mValue > 0.5)
                SetHeat(boil, 0.45);
            else if (heat < 0.6 && boil->mSlider->mValue < 0.6)
                SetHeat(boil, 0.65);
        }
    }

    /// As a person does, from the meter alone: the knob to the middle, then a nudge down when the heat
    /// nears the red and up when it sinks toward the bottom of the green, a second apart for the pot to
    /// follow; the ingredient is added when it comes.
    void PlayCasually(Boil* boil) {
        const std::vector<double>& bounds = boil->mMeter->mZoneBounds;
        ASSERT_EQ(bounds.size(), 2u) << "a green and a red zone";
        double knob = 0.5;
        SetHeat(boil, knob);
        int nudged = mApp.mUpdateCount;
        while (!boil->IsFinished()) {
            RunUpdates(mApp, CasualHand::kReactionUpdates);
            if (boil->IsFinished())
                break;
            if (FoodIcon* icon = boil->mIcon; icon && icon->mVisible && !icon->IsGliding()) {
                ClickAt(CentreOf(icon));
                continue;
            }
            const double heat = boil->mMeter->mValue;
            const int nudge = heat > bounds[1] - 0.12 ? -1 : heat < bounds[0] + 0.08 ? 1 : 0;
            if (nudge != 0 && mApp.mUpdateCount - nudged >= 100) {
                // From where the knob is seen to stand.
                knob = std::clamp(boil->mSlider->mValue + 0.05 * nudge, 0.0, 1.0);
                SetHeat(boil, knob);
                nudged = mApp.mUpdateCount;
            }
        }
    }

    // Stirring.

    /// Traces every gesture offered, until the step ends. Returns the number traced.
    int PlayWell(Stir* stir) {
        int traced = 0;
        while (WaitUntilPlaying(stir) &&
               RunUntil([&] { return stir->IsFinished() || FindPath(stir) != nullptr; }) &&
               !stir->IsFinished()) {
            const Path* path = FindPath(stir);
            Drag(TracePoints(*path));
            if (FindPath(stir) == path) {
                ADD_FAILURE() << "gesture " << stir->mGesturesStarted << " was not traced";
                return traced;
            }
            ++traced;
        }
        return traced;
    }

    // Mashing.

    /// Play begins once the start overlay is over: until then the overlay takes the clicks.
    bool WaitForHint(const Mash* mash) {
        return WaitUntilPlaying(mash) &&
               RunUntil([&] { return mash->IsFinished() || mash->mState == Mash::kHinted; });
    }

    /// Clicks the hinted pile each time it is hinted, until the step ends. Returns the number of blows.
    int PlayWell(Mash* mash) {
        int hits = 0;
        while (WaitForHint(mash) && !mash->IsFinished()) {
            ClickAt(CentreOf(mash->mPiles[mash->mTarget]));
            ++hits;
        }
        return hits;
    }

    // Cutting.

    /// Waits for the slicing knife to come up, then drags it by its handle to the end of the slice.
    void Slice(Cut* cut) {
        SlicingKnife* knife = cut->mSlicingKnife;
        ASSERT_TRUE(RunUntil([&] { return knife->mSliceState == SlicingKnife::kWaitingForDrag; }));
        const Point grip = CentreOf(knife);
        Drag({grip, {grip.x + knife->mEndX - knife->mX, grip.y}});
    }

    /// Does what each command asks, as soon as it asks. Returns the number of actions.
    int PlayWell(Cut* cut) {
        int actions = 0;
        while (WaitUntilPlaying(cut) && !cut->IsFinished()) {
            const AnimatorWaitState state = cut->GetWaitState();
            const Path* path = cut->mCurrentPath;
            if (state == ScriptedMinigame::kWaitForTrace && path && !path->mDisabled) {
                Drag(TracePoints(*path));
                ++actions;
            } else if (state == static_cast<AnimatorWaitState>(Cut::kChopping) &&
                       cut->mChoppingKnife->mVisible && !cut->mChoppingKnife->mDisabled) {
                ClickAt(CentreOf(cut->mChoppingKnife));
                ++actions;
            } else if (state == static_cast<AnimatorWaitState>(Cut::kSlicing) &&
                       cut->mSlicingKnife->mSliceState == SlicingKnife::kWaitingForDrag) {
                Slice(cut);
                ++actions;
            } else {
                RunUpdates(mApp);
            }
        }
        return actions;
    }

    // Baking.

    /// Presses a key of the oven's keypad (0 to 9 are the digits, then on and off) or, with -1, Clear.
    void PressOvenKey(Bake* bake, int key) {
        const int index = key < 0 ? -1 : key < 10 ? (key + 9) % 10 : key;
        ClickAt(CentreOf(index < 0 ? static_cast<Widget*>(bake->mCancelButton) : bake->mKeypad[index]));
    }

    void TypeTemperature(Bake* bake, int temperature) {
        for (const char digit : std::to_string(temperature))
            PressOvenKey(bake, digit - '0');
    }

    /// Types the temperature, switches the oven on and lets the marker run until it has passed `zone`
    /// zone positions, then switches it off (-1: never).
    void BakeUntil(Bake* bake, int temperature, int zone) {
        ASSERT_TRUE(WaitUntilPlaying(bake));
        TypeTemperature(bake, temperature);
        PressOvenKey(bake, Bake::kOvenOnKey);
        if (zone == 2 && Casual() && bake->mMarkerSpeed > 0)
            SwitchOffInTheGreat(bake);
        else if (zone >= 0 && bake->mMarkerSpeed > 0) {
            const Point off = CentreOf(bake->mKeypad[Bake::kOvenOffKey]);
            MouseMove(mApp, off.x, off.y);
            ASSERT_TRUE(RunUntil([&] { return bake->mZoneIndex >= zone || bake->mDoneCountdown > 0; }));
            Click(mApp, off.x, off.y);
            RunUpdates(mApp);
        }
        RunUntil([&] { return bake->IsFinished(); });
    }

    /// As a person times it: watches the marker and the drifting great zone of the bar below, sees when the
    /// marker will meet the zone's middle, and presses Off then, a reaction ahead and give or take the
    /// timing error.
    void SwitchOffInTheGreat(Bake* bake) {
        const Point off = Aim(CentreOf(bake->mKeypad[Bake::kOvenOffKey]));
        MoveTo(off);
        const auto marker = [&] { return bake->mMarker.mX + bake->mMarker.GetWidth() / 2.0; };
        const auto middle = [&] { return bake->mZones[1].position + bake->mGreatWidth / 2.0; };
        int ahead = 0;
        for (int looks = 0; looks < 5000 && !bake->IsFinished(); ++looks) {
            const double gap = middle() - marker();
            RunUpdates(mApp);
            const double closing = gap - (middle() - marker());
            if (closing > 0 && gap / closing <= CasualHand::kReactionUpdates + 1) {
                ahead = static_cast<int>(gap / closing);
                break;
            }
        }
        RunUpdates(mApp, std::max(0, ahead - 1 + TimingError()));
        ClickHere(off);
    }

    /// The temperature the title asks for, and off while the marker is in the great zone.
    void PlayWell(Bake* bake) { BakeUntil(bake, bake->mTemperature, 2); }

    // Grinding.

    /// Waits with the pointer on the pestle until the meter is in that zone (0 weak, 1 right, 2 too
    /// strong), then presses. False when the step ends first.
    bool Pound(Grind* grind, int zone) {
        if (!RunUntil(
                [&] { return grind->IsFinished() || (grind->IsPlaying() && grind->mPestle->mVisible); }) ||
            grind->IsFinished())
            return false;
        const Point pestle = Aim(CentreOf(grind->mPestle));
        MoveTo(pestle);
        const std::vector<double>& bounds = grind->mMeter->mZoneBounds;
        const double low = zone == 0 ? 0.0 : bounds[zone - 1];
        const double high = zone == 2 ? 1.0 : bounds[zone];
        if (Casual())
            return PoundInTime(grind, pestle, (low + high) / 2);
        // A margin of two updates' swing, for the press that comes one update later.
        const double margin = 2 * std::abs(grind->mMeterSpeed);
        if (!RunUntil([&] {
                const double value = grind->mMeter->mValue;
                return grind->IsFinished() || (value > low + margin && value < high - margin);
            }) ||
            grind->IsFinished())
            return false;
        ClickHere(pestle);
        return true;
    }

    /// As a person times it: watches the meter's bar for its speed and way, sees from its steady swing
    /// between the ends when the bar will next cross `aim`, at least a reaction's time ahead, and presses
    /// then, give or take the timing error.
    bool PoundInTime(Grind* grind, Point pestle, double aim) {
        const VerticalMeter* meter = grind->mMeter;
        double seen = 0;
        double speed = 0;
        // Two looks an update apart show where the bar is and how fast it goes which way.
        const auto watch = [&] {
            seen = meter->mValue;
            RunUpdates(mApp);
            speed = meter->mValue - seen;
            seen = meter->mValue;
        };
        for (int looks = 0; looks < 2000 && !grind->IsFinished() && speed == 0; ++looks)
            watch();
        if (grind->IsFinished() || speed == 0)
            return false;
        double value = seen;
        int ahead = 0;
        for (bool crossed = false; !crossed && ahead < 1000;) {
            const double next = value + speed;
            if (next >= 1 || next <= 0)
                speed = -speed;
            crossed = ahead >= CasualHand::kReactionUpdates && (value - aim) * (next - aim) <= 0;
            value = next;
            ++ahead;
        }
        RunUpdates(mApp, std::max(0, ahead - 1 + TimingError()));
        if (grind->IsFinished())
            return false;
        ClickHere(pestle);
        return true;
    }

    /// Pounds every food in the green. Returns the number of blows.
    int PlayWell(Grind* grind) {
        int blows = 0;
        while (Pound(grind, 1))
            ++blows;
        RunUntil([&] { return grind->IsFinished(); });
        return blows;
    }

    // Grating.

    /// Holds the food and rubs it back and forth along the grater by `speed` pixels an update, for at most
    /// `updates` updates or until the heap is full or the step ends.
    void Rub(Grate* grate, int speed, int updates = 2000) {
        GrateableFood* food = grate->mFoodWidget;
        Point pointer = CentreOf(food);
        PressAt(pointer);
        int direction = 1;
        for (int i = 0; i < updates && !grate->IsFinished() && !food->mDisabled; ++i) {
            if ((direction > 0 && food->mX + speed > food->mMaxX) ||
                (direction < 0 && food->mX - speed < food->mMinX))
                direction = -direction;
            pointer.x += direction * speed;
            MouseMove(mApp, pointer.x, pointer.y);
            RunUpdates(mApp);
        }
        MouseUp(mApp, pointer.x, pointer.y);
        RunUpdates(mApp);
    }

    /// Taps the full heap down along its line and waits until the grater is back.
    void TapHeap(Grate* grate) {
        const LinePath* tap = grate->mTapPath.Get();
        ASSERT_NE(tap, nullptr);
        Drag(TracePoints(*tap));
        EXPECT_EQ(grate->mTapPath.Get(), nullptr) << "the tap was not traced";
        RunUntil([&] { return grate->IsFinished() || !grate->mFoodWidget->mDisabled; });
    }

    /// Rubs fast and taps each full heap down, until the step ends.
    void PlayWell(Grate* grate) {
        ASSERT_TRUE(WaitUntilPlaying(grate));
        for (int round = 0; round < 50 && !grate->IsFinished(); ++round) {
            if (grate->mTapPath.Get())
                TapHeap(grate);
            else
                Rub(grate, 8);
        }
    }

    // Cutting pasta.

    /// Waits for the side cutter and presses it. False when the step ends first.
    bool TakeCutter(CutPasta* pasta) {
        if (!RunUntil([&] {
                return pasta->IsFinished() || (pasta->IsPlaying() && pasta->mSideCutter->mVisible);
            }) ||
            pasta->IsFinished())
            return false;
        ClickAt(CentreOf(pasta->mSideCutter));
        return pasta->mPhase == pasta->CuttingPhase();
    }

    /// Rolls the current cutter from where it lies to `part` of its line's end.
    void Roll(CutPasta* pasta, double part = 1) {
        PastaCutter* cutter = pasta->mCutter.Get();
        ASSERT_NE(cutter, nullptr);
        const Point grip = CentreOf(cutter);
        Drag({grip,
              {grip.x + static_cast<int>((cutter->mEndX - cutter->mX) * part),
               grip.y + static_cast<int>((cutter->mEndY - cutter->mY) * part)}});
    }

    /// Cuts every line of the sheet under way, and presses the side cutter for each further sheet, until the
    /// step ends.
    void PlayWell(CutPasta* pasta) {
        for (int guard = 0; guard < 200 && !pasta->IsFinished(); ++guard) {
            if (pasta->mPhase == pasta->CuttingPhase() && pasta->mCutter.Get())
                Roll(pasta);
            else if (!TakeCutter(pasta))
                return;
        }
    }

    // Spreading.

    /// Drags over the piece row by row, through every patch still bare, once it has slid in.
    void SpreadOver(Spread* spread) {
        SpreadSurface* surface = spread->mSurface.Get();
        if (!surface ||
            !RunUntil([&] { return spread->IsFinished() || (spread->IsPlaying() && !surface->IsMoving()); }))
            return;
        std::vector<Point> points;
        const Point corner = surface->GetAbsolutePosition();
        for (const SpreadItem* patch : surface->mPatches) {
            if (!patch->mVisible)
                points.push_back(
                    {corner.x + patch->mX + patch->mWidth / 2, corner.y + patch->mY + patch->mHeight / 2});
        }
        if (!points.empty())
            Drag(points, 4);
    }

    /// Spreads every piece, until the step ends.
    void PlayWell(Spread* spread) {
        ASSERT_TRUE(WaitUntilPlaying(spread));
        for (int guard = 0; guard < 20 && !spread->IsFinished(); ++guard) {
            SpreadSurface* surface = spread->mSurface.Get();
            if (surface && !surface->mDisabled)
                SpreadOver(spread);
            else
                RunUpdates(mApp, 5);
        }
        RunUntil([&] { return spread->IsFinished(); });
    }
};

} // namespace larkmead::test

#include "minigames/SkilletPlayers.h"
