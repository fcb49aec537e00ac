#pragma once

#include "cooking/Minigame.h"

namespace larkmead {

class DynamicWidget;
class PassiveWidget;

/// The step "stir": whisking in a large bowl. Each of the step's gestures is a circle round the bowl or a
/// zig-zag across it, picked at random and starting where the whisk stands. Once traced, the whisk makes
/// the motion, the contents turn and pulse and their stirred look fades in a little further.
class Stir : public Minigame {
public:
    enum GestureKind : int { kNoGesture = 0, kCircle = 1, kZigZag = 2 };

    explicit Stir(RecipeRun* run);

    void UpdateSelf() override;
    void OnPathCompleted(int pathId) override;

    /// Offers the next gesture, or ends the step after the last.
    void NextGesture();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    /// Where the whisk stands after `turns` quarter turns from `position`, counter-clockwise when positive.
    static int TurnPosition(int position, int turns);

    PassiveWidget* mBowl = nullptr;
    /// Frame 0: not stirred yet.
    DynamicWidget* mFood = nullptr;
    /// Frame 1, fading in over the plain look.
    DynamicWidget* mStirredFood = nullptr;
    DynamicWidget* mWhisk = nullptr;
    /// The whisk's corner when it stands at the bowl's centre.
    int mWhiskX = 0;
    int mWhiskY = 0;
    int mRadius = 70;
    /// Quarter positions round the centre: 0 top, 1 left, 2 bottom, 3 right.
    int mWhiskPosition = 0;
    /// The current gesture goes round counter-clockwise on screen.
    bool mCounterClockwise = false;
    int mGesturesStarted = 0;
    int mGestureTotal = 0;
    int mWhiskSound = 0;
    int mGestureKind = kNoGesture;
};

} // namespace larkmead
