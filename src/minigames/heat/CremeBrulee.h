#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"

#include <array>
#include <memory>

namespace larkmead {

class ButtonWidget;
class Image;

/// The kitchen torch: dragged over the custard; while it is held down its flame burns.
class Blowtorch : public DraggableWidget {
public:
    /// x is the left edge. The hot point cannot go above `topY`; the torch moves `rangeY` up and down.
    Blowtorch(int x, int y, int topY, int rangeY);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;

    /// Where the flame is hottest, on the screen.
    Point GetHotPoint() const;

    /// The flame's picture from the torch's corner, and the hot point from the flame's.
    int mFlameX = -48;
    int mFlameY = 71;
    int mHotX = -18;
    int mHotY = 25;
    Image* mFlameImage = nullptr;
    int mFlameTimer = 0;
    int mTorchSound = 0;
};

/// The step "creme-brulee": the player caramelises the top of a custard with the torch. Every few updates
/// the flame leaves heat in a heat map; the custard shows light, browned and burnt looks over it as the heat
/// there grows. The browned share is the progress, the burnt share the mistakes; "Done" ends the step.
class CremeBrulee : public Minigame {
public:
    static constexpr int kPaintInterval = 4;

    explicit CremeBrulee(RecipeRun* run);
    ~CremeBrulee() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Rebuilds the browned looks from the heat map and sets the bars.
    void UpdateBrowning();

    Blowtorch* mTorch = nullptr;
    /// White at first; the heat at a pixel is 255 minus its blue.
    std::unique_ptr<Image> mHeatMap;
    /// The custard (0) and its light, browned and burnt looks as the picture has them.
    std::array<std::unique_ptr<Image>, 4> mFrames;
    /// What is shown of the light, browned and burnt looks (layers 1 to 3 over the custard).
    std::array<std::unique_ptr<Image>, 3> mLayers;
    Image* mTorchMask = nullptr;
    int mCustardX = 0;
    int mCustardY = 0;
    int mPaintTimer = 0;
    double mTotalAlpha = 0;
    ButtonWidget* mDoneButton = nullptr;
};

} // namespace larkmead
