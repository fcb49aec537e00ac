#pragma once

#include "cooking/Minigame.h"
#include "minigames/ingredients/Catch.h"
#include "widgets/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;

/// A wide container for the step "wide-catch": a bowl, a pan or a tray seen from the front. It slides and is
/// dragged as a `Catcher` does, but nothing piles up: every caught object settles at its own height, and the
/// container's front is drawn over what lies in it and over whatever falls past it.
class WideCatcher : public Catcher {
public:
    WideCatcher(int centreX, int baseY, Image* image, int height, int left, int right, int bandHeight,
                bool slideIn, bool catchFromTop, int frontX, int frontY, Image* frontImage);
    ~WideCatcher() override;

    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;

    /// Lays a picture in the container; it drops from (x, y) on the screen to rest with its bottom `offset`
    /// below the base line.
    void StackItem(Image* image, int x, int y, int offset);
    /// The catch band of an object that rests `offset` below the base line.
    bool IsInCatchArea(int x, int y, int offset) const;
    /// The container, what lies in it and its front as one picture. Null when there is nothing to draw.
    std::unique_ptr<Image> RenderToImage();

    Image* mFrontImage = nullptr;
    /// From the widget's left edge.
    int mFrontX = 0;
    /// From the widget's bottom edge.
    int mFrontY = 0;

private:
    /// While rendering into a picture the front goes straight in, not into the screen's overlay layer.
    bool mFrontNow = false;
};

/// The step "wide-catch": the wanted foods fall among decoys and are caught in any order in a wide
/// container. Until the first wanted food of a round is caught, new objects are either the first wanted one
/// or a decoy, with a chance of their own.
class WideCatch : public CatchingStep {
public:
    struct Object {
        Image* image = nullptr;
        /// How far below the base line it rests and is caught.
        int offset = 0;
    };

    explicit WideCatch(RecipeRun* run);
    ~WideCatch() override;

    void GetResultImages(std::vector<Image*>& images) override;
    void SpawnObject(int slot, int y) override;

    WideCatcher* mCatcher = nullptr;
    std::vector<WeakRef<WideCatcher>> mCatchers;
    /// The decoys of the whole step.
    std::map<std::wstring, Object> mJunk;
    /// This round's pool: the decoys and the round's foods.
    std::map<std::wstring, Object> mObjects;
    /// Nothing wanted has been caught yet in this round.
    bool mFirst = true;
    int mFirstCorrectPercent = 0;

private:
    Catcher* SetUpRound(size_t index) override;
    Catcher* RoundCatcher() const override { return mCatcher; }
    bool CatchIfOver(const Slot& slot, const DynamicWidget& object) override;
    /// The round's foods not caught yet are wanted, in any order.
    bool TakeWanted(const std::wstring& name) override;
    bool AllCaught() const override { return mWanted.empty(); }

    const std::wstring& PickUniformly(const std::map<std::wstring, Object>& pool);
};

} // namespace larkmead
