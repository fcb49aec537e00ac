#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "minigames/heat/FryRack.h"
#include "render/Rect.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class AnimationWidget;
class CookingPot;
class DynamicWidget;
class Graphics;
class Image;

/// A piece of food for the fryer. It lies raw on the counter; dropped into the pot it sinks under the oil,
/// fries unseen, rises and floats bobbing on the oil line while it turns from uncooked to cooked, and burns
/// and sinks for good when it is left too long. Frames: raw, uncooked, cooked, burnt.
class FryableFood : public DraggableWidget {
public:
    enum State : int {
        kRaw = 0,
        kSinking = 1,
        kUnderOil = 2,
        kRising = 3,
        kFloating = 4,
        kHeld = 5,
        kFalling = 6,
        kFinished = 7,
    };

    FryableFood(int x, int y, const std::wstring& food, int submerged, int floatUncooked, int floatCooked);

    /// Its bottom goes onto the oil line while it stays where it is drawn; then it sinks.
    void DropIntoOil(int oilY);
    void PlaceOnRack(int x, int y);
    /// Back to where it was lifted, floating and frying again.
    void ReturnToOil();
    /// Lost over the edge: it falls from where it is drawn to the bottom of the screen.
    void DropOffScreen();
    double GetBob() const;
    void DrawFrame(Graphics* g);

    void OnMouseDown(int x, int y, int clickCode) override;
    void Draw(Graphics* g) override;
    void UpdateFractionSelf(float fraction) override;
    void UpdateSelf() override;

    int mFrame = 0;
    int mFryTime = 0;
    int mFryStep = 0;
    std::vector<int> mThresholds;
    double mOffsetY = 0;
    double mSpeed = 0;
    double mTargetY = 0;
    int mClipHeight = 0;
    int mState = kRaw;
    Image* mImage = nullptr;
};

/// The step "deep-fry": a pot of oil on a burner at medium heat, raw pieces beside it and a rack on the
/// right. Each piece is a checklist entry: cooked on the rack is right; uncooked on the rack, burnt, or
/// dropped beside the pot is wrong.
class DeepFry : public Minigame {
public:
    explicit DeepFry(RecipeRun* run);
    ~DeepFry() override;

    void UpdateSelf() override;
    void GetResultImages(std::vector<Image*>& images) override;
    void OnAnimationFinished(int widgetId) override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Bubbles and the pieces in the oil, lower ones in front; a piece being lifted in front of all.
    void SortDepth();
    FryableFood* FindFood(int id) const;
    /// The oil line of the next piece dropped in, in the parent's coordinates.
    int GetOilY() const;

    CookingPot* mPot = nullptr;
    Rect mRack;
    int mOilOffset = 0;
    std::unique_ptr<Image> mOwnedIcon;
    std::vector<FryableFood*> mFoods;
    RackPlaces mRackPlaces;
    WeakRef<FryableFood> mLastOnRack;
    DynamicWidget* mLeftArrow = nullptr;
    int mBubbleSpeed = 0;
    int mBubbleDx = 0;
    int mBubbleY = 0;
    int mBubbleDy = 0;
    std::vector<WeakRef<AnimationWidget>> mBubbles;
    int mBubbleTimer = 0;
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
