#pragma once

#include "cooking/Minigame.h"

#include <deque>

namespace larkmead {

class ActiveWidget;
class AnimationWidget;
class DynamicWidget;

/// The step "knead": a lump of dough in the middle of the board. Each cycle asks for a few short straight
/// pushes over it (up, left, right), each answered by the dough squashing that way, and ends with a throw:
/// the dough flies up out of sight and the player clicks its shadow to catch it. Every push and every throw
/// is one step of the progress bar; there are no mistakes.
class Knead : public Minigame {
public:
    enum GestureKind : int { kPushUp = 0, kPushLeft = 1, kPushRight = 2, kThrow = 3 };
    // The host's own states.
    enum State : int { kReady = 0, kGestureShown = 1, kThrowing = 2, kWaitingForCatch = 3, kLanding = 4 };

    explicit Knead(RecipeRun* run);
    ~Knead() override;

    void UpdateSelf() override;
    void OnPathCompleted(int pathId) override;
    void OnButtonPress(int id) override;

    /// Shows the next gesture; prepares a new cycle when this one is done, and ends the step after the last.
    void NextGesture();
    void GestureDone();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    int mKneadSound = 0;
    DynamicWidget* mDough = nullptr;
    int mSteps = 0;
    int mCycles = 0;
    /// The kinds still to play in this cycle, front first.
    std::deque<int> mGestures;
    /// The dough's scripted touches (flour dust); it removes itself when a script ends, so it is made anew.
    WeakRef<AnimationWidget> mDoughScript;
    DynamicWidget* mArrow = nullptr;
    ActiveWidget* mShadow = nullptr;
    int mState = kReady;

private:
    void RunDoughScript(const std::wstring& name);
};

} // namespace larkmead
