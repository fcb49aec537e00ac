#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/WeakRef.h"

#include <array>
#include <memory>
#include <vector>

namespace larkmead {

class DynamicWidget;
class Icon;

/// The pasta cutter wheel of one line: it rolls only forward along its line, and the cut shows on the
/// sheet behind it. It removes itself at the line's end.
class PastaCutter : public DraggableWidget {
public:
    PastaCutter(int x1, int y1, int x2, int y2, DynamicWidget* sheet);
    ~PastaCutter() override;

    void Draw(Graphics* g) override;
    void OnMouseDrag(int x, int y) override;

    int mEndX = 0;
    int mEndY = 0;
    DynamicWidget* mSheet;
    bool mVertical = false;
    std::vector<DynamicWidget*> mLineMarks;
    std::unique_ptr<Image> mHintArrow;
    Transform mHintTransform;

private:
    void RevealMarks();
};

/// The step "cut-pasta": sheets of dough slide in one after another; the player presses the cutter beside
/// them, then cuts each sheet along its lines, right to left down, then top to bottom across.
class CutPasta : public Minigame {
public:
    /// Pasta: 0 sheet sliding in, 1 waiting for the side cutter, 2 cutting.
    enum Phase : int { kSliding = 0, kWaiting = 1, kCutting = 2 };

    explicit CutPasta(RecipeRun* run);
    ~CutPasta() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    int GetScore() override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    void NextSheet();
    void NextLine();
    int WaitingPhase() const { return mRavioli ? 2 : kWaiting; }
    int CuttingPhase() const { return mRavioli ? 3 : kCutting; }

    DynamicWidget* mSheet = nullptr;
    WeakRef<PastaCutter> mCutter;
    Icon* mSideCutter = nullptr;
    DynamicWidget* mArrow = nullptr;
    std::vector<std::array<int, 4>> mLines;
    int mLineIndex = -1;
    int mCols = 0;
    int mRows = 0;
    int mFoodX = 0;
    int mFoodY = 0;
    int mGridX = 0;
    int mGridY = 0;
    int mGridDx = 0;
    int mGridDy = 0;
    Image* mSheetImage = nullptr;
    int mSheetIndex = -1;
    int mCount = 0;
    int mPhase = kSliding;

    bool mRavioli = false;
    /// Ravioli: the sheet that drops on the filling and is then cut; the bottom sheet is `mSheet` until then.
    DynamicWidget* mTopSheet = nullptr;
    Image* mFillingImage = nullptr;

protected:
    /// Ravioli read their layout from the definition and fill each sheet before it is covered.
    CutPasta(RecipeRun* run, bool ravioli);
    void ShowSideCutter();
};

/// The step "cut-ravioli": each sheet comes with dabs of filling, a second sheet drops onto it, the packets
/// show, and then it is cut like pasta.
class CutRavioli : public CutPasta {
public:
    /// 0 bottom sheet sliding in, 1 top sheet dropping, 2 waiting for the side cutter, 3 cutting.
    enum RavioliPhase : int { kDropping = 1, kRavioliWaiting = 2, kRavioliCutting = 3 };

    explicit CutRavioli(RecipeRun* run);

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
};

} // namespace larkmead
