#pragma once

#include "cooking/Minigame.h"
#include "render/Rect.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WeakRef.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace larkmead {

class AnimationWidget;
class ButtonWidget;
class DynamicWidget;
class FoodIcon;
class Image;

/// One ingredient's pieces in the pan. They cook to done after the cook time and burn after the overcook
/// time more, or at once when they lie unstirred for 500 updates. A push (a click or a drag in the pan)
/// moves the pieces near the pointer away from it, keeping them inside the pan, and sets the cooking back a
/// little. Frames: raw, cooked, burnt.
class SauteedFood : public PassiveWidget {
public:
    static constexpr int kUnstirredLimit = 500;
    static constexpr int kPushCooldown = 15;
    static constexpr int kStirSetback = 8;

    SauteedFood(int panCenterX, int panCenterY, int panRadius, const std::wstring& food, int count,
                int cookTime, int overcookTime, int checklistIndex);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void PushPieces(int x, int y);
    /// Where a piece pushed from `from` to `to` (both relative to the pan's centre) stops on the circle of
    /// `radius`: on the line from `from` to 19/20 of `to`, at the crossing nearer that point.
    static Point ClampToCircle(Point from, Point to, int radius);

    int mPieceRadius = 0;
    int mPushRadius = 0;
    int mCenterX = 0;
    int mCenterY = 0;
    int mInnerRadius = 0;
    int mProgress = 0;
    int mStage = 0;
    int mUnstirred = 0;
    int mPushCooldown = 0;
    int mSmokeTimer = 0;
    std::vector<WeakRef<AnimationWidget>> mSmokes;
    int mChecklistIndex = 0;
    std::vector<int> mThresholds;
    std::vector<Point> mPieces;
    WeakRef<DynamicWidget> mDropIn;
    Image* mImage = nullptr;
};

/// The step "saute": ingredient icons in a column on the right tip their pieces into the pan when
/// clicked; the player stirs by clicking and dragging in the pan and ends with "Done". The definition's
/// score table says, for the number of ingredients, how many must be cooked for half and for full marks.
class Saute : public Minigame {
public:
    struct Ingredient {
        std::wstring food;
        FoodIcon* icon = nullptr;
        int checklistIndex = -1;
        int count = 0;
        int cookTime = 0;
        int overcookTime = 0;
    };

    explicit Saute(RecipeRun* run);
    ~Saute() override;

    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    int GetScore() override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    std::vector<Ingredient> mIngredients;
    std::vector<SauteedFood*> mPans;
    int mPanCenterX = 0;
    int mPanCenterY = 0;
    int mPanRadius = 0;
    ButtonWidget* mDoneButton = nullptr;
    int mAdded = 0;
    std::map<int, int> mSizzleSounds;
    std::map<int, std::pair<int, int>> mScoreTable;
};

} // namespace larkmead
