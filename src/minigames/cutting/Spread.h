#pragma once

#include "cooking/Minigame.h"
#include "render/Rect.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <vector>

namespace larkmead {

/// One patch of topping: hidden until the pointer passes near its centre.
class SpreadItem : public PassiveWidget {
public:
    SpreadItem(int x, int y, Image* image);
    ~SpreadItem() override;

    bool Contains(int x, int y) const override;
};

/// A piece of food with a loose grid of hidden topping patches over its spread area (a rectangle, or a
/// circle). Dragging over it shows the patches; when all show, it slides away.
class SpreadSurface : public DynamicWidget {
public:
    static constexpr int kIdleHintTicks = 200;

    SpreadSurface(int x, int y, Image* image, Image* patch, int areaX, int areaY, int areaWidth,
                  int areaHeight);
    SpreadSurface(int x, int y, Image* image, Image* patch, int centreX, int centreY, int radius);
    ~SpreadSurface() override;

    void UpdateSelf() override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;

    void BuildItems();
    /// At (0, 0) at once, every patch showing: the finished piece for the served dish.
    void ShowAllItems();
    /// The piece and its visible patches, at the image's origin.
    void DrawWithItems(Graphics* g);

    Rect mArea;
    int mCentreX = 0;
    int mCentreY = 0;
    int mRadius = 10000;
    Image* mPatchImage;
    std::vector<SpreadItem*> mPatches;
    int mCovered = 0;
    /// -1 while the idle count is off.
    int mIdleTicks = 0;
    WeakRef<DynamicWidget> mHintArrow;
};

/// The step "spread": a topping is spread over "count" pieces in turn by dragging over each.
class Spread : public Minigame {
public:
    explicit Spread(RecipeRun* run);
    ~Spread() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void PrepareFinishedState() override;
    void GetResultImages(std::vector<Image*>& images) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    void NextSurface();

    Component mFood;
    int mSurfaceIndex = -1;
    int mCount = 0;
    bool mDone = false;
    int mAreaX = 0;
    int mAreaY = 0;
    int mAreaWidth = 0;
    int mAreaHeight = 0;
    int mRadius = 0;
    Image* mToppingImage = nullptr;
    WeakRef<SpreadSurface> mSurface;
    /// Each piece as it was when its spreading was done; the pieces themselves slide away and are gone.
    std::vector<std::unique_ptr<Image>> mFinishedPieces;

private:
    /// A picture of the piece with the patches it shows, or null when none can be made.
    static std::unique_ptr<Image> Picture(SpreadSurface& surface);

    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
