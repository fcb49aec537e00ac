#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/Skillet.h"
#include "cooking/StepNotice.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "minigames/Players.h"
#include "minigames/heat/CoveredBoil.h"
#include "minigames/heat/Flip.h"
#include "minigames/heat/SkilletFry.h"
#include "minigames/ingredients/FoodProcess.h"
#include "render/Image.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkmead::test {

/// Plays the pan steps (frying with cards, flipping, covered boiling) and the food processor, through mouse
/// messages into the running game on the manual clock.
class SkilletPlayer {
public:
    explicit SkilletPlayer(AppBase& app) : mApp(app), mPlayer(app) {}

    /// The middle of each heat level's stretch of the slider.
    static double ValueForLevel(int level) {
        static constexpr double kValues[] = {0.0, 0.24, 0.55, 0.86};
        return kValues[std::clamp(level, 0, 3)];
    }

    static Point ThumbCentre(const Slider* slider, double value) {
        const Point corner = slider->GetAbsolutePosition();
        const int thumb = slider->mThumbImage->GetWidth();
        return {corner.x + static_cast<int>(value * (slider->mWidth - thumb)) + thumb / 2,
                corner.y + slider->mHeight / 2};
    }

    /// Drags the slider's marker to the value and lets go there.
    void SetSlider(Slider* slider, double value) {
        mPlayer.Drag({ThumbCentre(slider, slider->mValue), ThumbCentre(slider, value)});
    }

    /// The gesture path a widget holds (the skillet's flip), or null.
    static Path* FindPathIn(const Widget* parent) {
        for (Widget* child : parent->GetChildren()) {
            if (auto* path = dynamic_cast<Path*>(child); path && !path->mPendingRemoval)
                return path;
        }
        return nullptr;
    }

    /// The choice icon offered for the card, or, with `wrong`, any other one offered.
    static FoodIcon* OfferedIcon(StepCardMinigame* game, const StepNotice& card, bool wrong) {
        for (FoodIcon* icon : game->mChoiceIcons) {
            const bool right =
                icon->mAction == card.mAction && (card.mAction == L"cover" || icon->mFood == card.mFood);
            if (right != wrong && icon->mVisible && !icon->IsGliding())
                return icon;
        }
        return nullptr;
    }

    /// Does the card's action in a step-card game. False when nothing can be done yet.
    bool DoCard(StepCardMinigame* game, const StepNotice& card, bool wrong = false) {
        const std::wstring& action = card.mAction;
        if (game->IsIngredientAction(action)) {
            FoodIcon* icon = OfferedIcon(game, card, wrong);
            if (!icon)
                return false;
            mPlayer.ClickAt(StepPlayer::CentreOf(icon));
            return true;
        }
        if (action == L"trace") {
            Path* path = game->mCurrentPath;
            if (!path)
                return false;
            mPlayer.Drag(StepPlayer::TracePoints(*path));
            return true;
        }
        if (auto* fry = dynamic_cast<SkilletFry*>(game)) {
            if (action == L"flip") {
                Path* path = FindPathIn(fry->mSkillet);
                if (!path)
                    return false;
                mPlayer.Drag(StepPlayer::TracePoints(*path));
                return true;
            }
            if (action == L"press" || (action == L"uncover" && fry->mLid->mVisible)) {
                Widget* target = action == L"press" ? static_cast<Widget*>(fry->mFood) : fry->mLid;
                if (target->mDisabled || !target->mVisible)
                    return false;
                mPlayer.ClickAt(StepPlayer::CentreOf(target));
                return true;
            }
        }
        if (auto* process = dynamic_cast<FoodProcess*>(game);
            process && action == L"uncover" && process->mLid->mVisible) {
            if (process->mLid->mDisabled)
                return false;
            mPlayer.ClickAt(StepPlayer::CentreOf(process->mLid));
            return true;
        }
        Slider* slider = game->mSlider.Get();
        if (!slider || slider->mDisabled)
            return false;
        const int level = game->GetCardLevel(card);
        SetSlider(slider, ValueForLevel(wrong ? (level + 2) % 4 : level));
        return true;
    }

    /// Does each card's action once it is well inside the marker's zone, until the step ends. Returns the
    /// number of cards played.
    int PlayWell(StepCardMinigame* game) {
        int played = 0;
        while (mPlayer.WaitUntilPlaying(game) && !game->IsFinished()) {
            StepNotice* card = game->mCurrentCard.Get();
            // Acting takes a few updates; start a little after the card has entered the zone.
            if (card && !card->mResultShown && card->mX <= StepNotice::kZoneRight - 10 && DoCard(game, *card))
                ++played;
            else
                RunUpdates(mApp);
        }
        return played;
    }

    /// Keeps the heat in the productive range by watching the meter until the lid is off.
    void PlayWell(CoveredBoil* boil) {
        ASSERT_TRUE(mPlayer.WaitUntilPlaying(boil));
        SetSlider(boil->mSlider, 0.55);
        while (!boil->IsFinished()) {
            RunUpdates(mApp, 25);
            if (boil->IsFinished() || boil->mPhase != CoveredBoil::kPlaying)
                continue;
            const double heat = boil->mMeter->mValue;
            if (heat > 0.8 && boil->mSlider->mValue > 0.5)
                SetSlider(boil->mSlider, 0.45);
            else if (heat < 0.6 && boil->mSlider->mValue < 0.6)
                SetSlider(boil->mSlider, 0.65);
        }
    }

    // Flipping.

    /// Where the player holds the skillet's handle, on the screen.
    static Point HandleCentre(const Skillet* skillet) {
        const Point corner = skillet->GetAbsolutePosition();
        return {corner.x + skillet->mHandle.x + skillet->mHandle.width / 2,
                corner.y + skillet->mHandle.y + skillet->mHandle.height / 2};
    }

    /// At the top of the toss, pulls the pan under the food and holds it there until the food is down.
    void Catch(Flip* flip, FlipFood* food) {
        ASSERT_TRUE(mPlayer.RunUntil([&] { return flip->IsFinished() || food->mVelocityY >= 0; }));
        const Skillet* skillet = flip->mSkillet;
        const int pull = std::clamp(food->mX + food->mWidth / 2 - (skillet->mX + skillet->mWidth / 2),
                                    -skillet->mShakeRange, skillet->mShakeRange);
        const Point grip = HandleCentre(skillet);
        MouseMove(mApp, grip.x, grip.y);
        RunUpdates(mApp);
        MouseDown(mApp, grip.x, grip.y);
        RunUpdates(mApp);
        for (int moved = 0; moved != pull;) {
            moved += std::clamp(pull - moved, -6, 6);
            MouseMove(mApp, grip.x + moved, grip.y);
            RunUpdates(mApp);
        }
        mPlayer.RunUntil([&] { return flip->IsFinished() || food->mLanded != FlipFood::kNeverLanded; });
        MouseUp(mApp, grip.x + pull, grip.y);
        RunUpdates(mApp);
    }

    /// Puts each food in the pan, tosses it when the gesture is offered and, unless `catching` is off,
    /// catches it. Returns the number of tosses.
    int PlayWell(Flip* flip, bool catching = true) {
        int tosses = 0;
        mPlayer.WaitUntilPlaying(flip);
        while (!flip->IsFinished()) {
            FlipFood* food = flip->mFood;
            Path* path = FindPathIn(flip->mSkillet);
            if (flip->mIcon->mVisible && !flip->mIcon->IsGliding() && (!food || !food->mVisible)) {
                mPlayer.ClickAt(StepPlayer::CentreOf(flip->mIcon));
            } else if (food && path && !path->mDisabled && food->IsOnPan()) {
                const int flipsBefore = flip->mFlipsLeft;
                mPlayer.Drag(StepPlayer::TracePoints(*path));
                mPlayer.RunUntil([&] { return flip->IsFinished() || flip->mFlipsLeft != flipsBefore; }, 100);
                ++tosses;
                if (catching && flip->mFlipsLeft > 0 && !flip->IsFinished())
                    Catch(flip, food);
            } else {
                RunUpdates(mApp);
            }
        }
        return tosses;
    }

    /// Whatever kind of pan or processor step it is, plays it well to its end. False for another kind.
    bool PlayWell(Minigame* minigame) {
        if (auto* fry = dynamic_cast<SkilletFry*>(minigame)) {
            PlayWell(static_cast<StepCardMinigame*>(fry));
            return true;
        }
        if (auto* process = dynamic_cast<FoodProcess*>(minigame)) {
            PlayWell(static_cast<StepCardMinigame*>(process));
            return true;
        }
        if (auto* flip = dynamic_cast<Flip*>(minigame)) {
            PlayWell(flip);
            return true;
        }
        if (auto* boil = dynamic_cast<CoveredBoil*>(minigame)) {
            PlayWell(boil);
            return true;
        }
        return false;
    }

private:
    AppBase& mApp;
    StepPlayer mPlayer;
};

inline bool PlaySkilletFamilyWell(AppBase& app, Minigame* minigame) {
    return SkilletPlayer(app).PlayWell(minigame);
}

} // namespace larkmead::test
