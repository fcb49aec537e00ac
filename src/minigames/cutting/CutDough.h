#pragma once

#include "cooking/Minigame.h"

#include <vector>

namespace larkmead {

class ButtonWidget;
class DynamicWidget;
class Image;

/// The step "cut-dough": the player presses a cookie cutter into rolled-out dough. Each press punches the
/// cutter's shape out of the sheet; a press wholly on dough, clear of the sheet's edge and of earlier holes,
/// is a good cut. "goal" good cuts end the step; small previews of all sheets show their holes.
class CutDough : public Minigame {
public:
    explicit CutDough(RecipeRun* run);
    ~CutDough() override;

    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    void NextSheet();
    void UpdateTitle();
    /// Whether the pointer is over the play area and off both buttons: the cutter is shown there.
    bool IsCutterShown() const;
    /// Where the pointer is on the screen.
    Point GetPointer() const;

    Image* mDoughImage = nullptr;
    /// The sheet being cut; its preview owns it.
    Image* mSheetImage = nullptr;
    Image* mCutterImage = nullptr;
    Image* mHoleImage = nullptr;
    int mCutterHalfWidth = 0;
    int mCutterHalfHeight = 0;
    int mSheetsLeft = 0;
    int mGoodCuts = 0;
    int mGoal = 0;
    int mCutSound = 0;
    DynamicWidget* mSheet = nullptr;
    int mCentreX = 0;
    int mCentreY = 0;
    std::vector<DynamicWidget*> mPreviews;
    int mPreviewIndex = -1;
    ButtonWidget* mNextButton = nullptr;
    ButtonWidget* mDoneButton = nullptr;
    bool mSheetReady = false;
};

} // namespace larkmead
