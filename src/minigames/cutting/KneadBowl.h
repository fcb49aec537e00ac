#pragma once

#include "cooking/Minigame.h"
#include "render/Rect.h"
#include "widgets/Component.h"

#include <memory>

namespace larkmead {

class DynamicWidget;
class KneadingHand;

/// The step "knead-bowl": dough in a large bowl, the left hand holding the bowl, the right hand waiting at
/// the start of the next gesture (a circle either way, a diagonal or a sideways stroke). Once the player has
/// traced it, the hand does it, the dough turns or squashes and its kneaded look fades in a little further.
class KneadBowl : public Minigame {
public:
    // The host's own states: which gesture is shown.
    enum State : int { kNoGesture = 0, kCircle = 1, kDiagonal = 2, kHorizontal = 3 };

    explicit KneadBowl(RecipeRun* run);
    ~KneadBowl() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnPathCompleted(int pathId) override;

    /// Picks the next kind at random; returns the palm point where the hand waits for it.
    Point ChooseGesture();
    /// Shows the present kind's gesture, or ends the step after the last.
    void NextGesture();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    KneadingHand* mHand = nullptr;
    DynamicWidget* mDough = nullptr;
    DynamicWidget* mKneadedDough = nullptr;
    std::unique_ptr<Component> mBowl;
    std::unique_ptr<Component> mLeftHand;
    bool mDirection = false;
    int mDone = 0;
    int mTotal = 0;
    int mKneadSound = 0;
    int mKind = 0;
    int mLineEndX = 0;
    int mLineEndY = 0;
    int mState = kNoGesture;

private:
    int CentreX() const;
    int CentreY() const;
};

} // namespace larkmead
