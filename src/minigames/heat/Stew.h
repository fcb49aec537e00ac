#pragma once

#include "cooking/StepCardMinigame.h"
#include "widgets/ActiveWidget.h"

#include <string>

namespace larkmead {

class CookingPot;
class DynamicWidget;
class HeatSlider;
class Minigame;

/// The spoon standing in the stew. A press stirs: it goes once round its circle, clockwise on the screen,
/// and stops where it began. Only its visible pixels take presses.
class StirringSpoon : public ActiveWidget {
public:
    StirringSpoon(int centerX, int centerY, int radiusX, int radiusY);

    /// One turn, with the stirring sound; the spoon takes no press until it is made ready again.
    void StartStirring();
    void UpdateFractionSelf(float fraction) override;

    static constexpr double kStirSpeed = 0.03;

    int mCenterX, mCenterY;
    int mRadiusX, mRadiusY;
    /// Radians.
    double mAngle = 0;
    /// Radians per update; 0 while it stands still.
    double mSpeed = 0;
};

/// The step "stew": a pot on its burner while the step cards slide toward the marker. The player sets the
/// heat, stirs with the spoon, puts the lid on or takes it off, adds, shakes or pours an ingredient, or
/// traces a gesture, each while its card is under the marker.
class Stew : public StepCardMinigame {
public:
    explicit Stew(RecipeRun* run);
    ~Stew() override;

    bool SkipsGuardedCards() const override { return true; }
    Image* GetChoiceIconImage(const std::wstring& action, const std::wstring& food) override;
    void MakeControlReady(const std::wstring& action) override;
    void OnChoice(FoodIcon* icon, bool right) override;
    int GetSliderLevel() const override;
    void ShowSliderHint(bool on) override;
    void OnSliderLevel(int level) override;
    void OnStepFailed() override;
    void OnPreviousCardReleased() override;
    void ResetControls() override;

    bool HandleCustomCommand(std::wstring& tag) override;
    void OnButtonPress(int id) override;
    void OnScriptFinished() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    // What stew and mix share.
    /// Sets "tutorial" for the script: 1 while the player has not yet finished one of these steps in full.
    static void SetTutorialVariable(StepCardMinigame& game);
    /// After a right action outside the zone, while the tutorial still shows, "early-step" is 1.
    static void NoteEarlyStep(StepCardMinigame& game);
    /// A full score marks the tutorial as seen. Without a selected player nothing is written.
    static void MarkTutorialSeen(Minigame& game);
    /// Without a selected player the tutorial counts as seen.
    static bool TutorialShown();

    /// The definition's element of the pot that the step names, searched from `from`; the last when none
    /// matches, or -1 when the definition has no element past `from`.
    static int FindPotElement(const ScriptElements& parameters, int from, const std::wstring& pot);

    HeatSlider* mHeatSlider = nullptr;
    StirringSpoon* mSpoon = nullptr;
    ActiveWidget* mLid = nullptr;
    CookingPot* mPot = nullptr;
    bool mSpoonShown = true;
    DynamicWidget* mSpoonArrow = nullptr;
    DynamicWidget* mLidArrow = nullptr;
};

} // namespace larkmead
