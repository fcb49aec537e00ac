#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "render/Rect.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <vector>

namespace larkmead {

class ArrangeFood;
class ButtonWidget;

/// A piece of food the player lays on the plate in the step "arrange-food". The first press on a piece in the
/// source column leaves a fresh copy in its place; a piece let go off the plate is thrown away.
class ArrangeableFood : public DraggableWidget {
public:
    /// Centred on x, its top at y.
    ArrangeableFood(int x, int y, Image* image, int kind, ArrangeFood* owner);

    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;

    int mKind;
    ArrangeFood* mOwner;
    /// It has left the source column: a copy stands there now.
    bool mTaken = false;
};

/// The step "arrange-food": a free arrangement without a clock. A column of pieces, one per kind, stands at
/// the right; the player drags copies onto the plate and presses "Done". It scores by how many of the kinds
/// lie on the plate, and the plate as arranged is its picture for the serving.
class ArrangeFood : public Minigame {
public:
    /// The plate: a piece lies on it only when wholly inside.
    static constexpr Rect kPlateArea{162, 172, 442, 315};
    static constexpr int kSourceX = 720;
    static constexpr int kFirstSourceY = 135;
    /// The pieces of the column overlap by this much.
    static constexpr int kSourceOverlap = 5;

    explicit ArrangeFood(RecipeRun* run);
    ~ArrangeFood() override;

    void Draw(Graphics* g) override;
    int GetScore() override;
    void GetResultImages(std::vector<Image*>& images) override;
    void OnButtonClick(int id) override;

    bool IsOffPlate(const Rect& rect) const;
    /// The copy left in the source column becomes the kind's source.
    void OnPieceTaken(int kind, ArrangeableFood* copy);
    void OnPieceDiscarded(int kind);
    /// The sources take no presses while the most pieces allowed are out.
    void UpdateSources();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Per kind, the piece now standing in the source column.
    std::vector<WeakRef<ArrangeableFood>> mSources;
    /// Per kind, how many pieces are out of the column (on the plate or held).
    std::vector<int> mCounts;
    int mPlaced = 0;
    int mMaxFood = 0;
    ButtonWidget* mDoneButton = nullptr;
    /// While the result picture is drawn the background is left out.
    bool mRenderingResult = false;

private:
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
