#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "widgets/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;

/// What the player slides along the bottom in the step "catch": a plate, a bun or a glass that the caught
/// food piles up on. Each caught object drops onto the top of the stack and settles there.
class Catcher : public DraggableWidget {
public:
    struct Item {
        Image* image = nullptr;
        /// From the catcher's left edge.
        int x = 0;
        /// From the catcher's bottom edge, now and once settled.
        int y = 0;
        int restY = 0;
        int thickness = 0;
    };

    Catcher(int centreX, int baseY, Image* image, int height, int left, int right, int bandHeight,
            bool slideIn, bool catchFromTop);
    ~Catcher() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void AddedToManager(WidgetManager* manager) override;
    /// Anywhere on the catcher or its stack, so that the whole pile can be taken hold of.
    bool IsPointVisible(int x, int y) override;

    /// Lays a picture on the stack; it drops from (x, y) on the screen to the top of the stack.
    void StackItem(Image* image, int x, int y, int thickness);
    bool IsInCatchArea(int x, int y) const;
    /// Slides off to the left; once gone it is hidden.
    void SlideAway();
    bool IsSliding() const { return mSlideSpeed != 0; }
    /// The catcher and its stack as one picture. Null when there is nothing to draw.
    std::unique_ptr<Image> RenderToImage();

    std::vector<Item> mItems;
    int mBaseY = 0;
    int mStackHeight = 0;
    int mBandHeight = 0;
    int mBandTopLimit = 10000;
    double mSlideSpeed = 0;
    double mSlideTarget = 0;

private:
    double mExactX = 0;
};

/// What the catching steps share: one round a catcher, a preview of the round at the top left, objects
/// falling from above in a number of slots, a wrong catch past the round's allowance ending the round failed,
/// and the catchers' pictures handed out for the final plating.
class CatchingStep : public Minigame {
public:
    struct Slot {
        WeakRef<DynamicWidget> object;
        std::wstring name;
    };

    ~CatchingStep() override;

    void UpdateSelf() override;
    void OnPlayStarted() override;

    void StartNextRound();
    /// Drops a new object in `slot`, starting at height `y`.
    virtual void SpawnObject(int slot, int y) = 0;
    void EndRound();

    WeakRef<DynamicWidget> mPreviewWidget;
    std::vector<Slot> mSlots;
    std::vector<std::wstring> mWanted;
    int mMistakesLeft = 0;
    int mMistakesAllowed = 0;
    /// The element index of each round's "base".
    std::vector<size_t> mRounds;
    int mRound = -1;
    int mCorrectPercent = 0;
    std::unique_ptr<Image> mPreviewImage;
    int mSpawnLeft = 0;
    int mSpawnRight = 0;
    int mTolerance = 0;
    double mMinSpeed = 0;
    double mSpeedRange = 0;

protected:
    explicit CatchingStep(RecipeRun* run);

    /// Once the rounds are found: counts them, shuffles them and starts the first.
    void BeginRounds();
    /// Drops `picture` as the object `name` in `slot`, at a random place right of the preview.
    void DropObject(int slot, int y, const std::wstring& name, Image* picture);
    /// Sets up the rounds not played yet, so that each has its catcher, and hands out the catchers' pictures.
    template <typename CatcherType>
    void HandOutPictures(const std::vector<WeakRef<CatcherType>>& catchers, std::vector<Image*>& images);

private:
    /// Reads the round whose base is element `index`: its pool, its wanted foods and its preview picture.
    /// Returns the round's catcher, not shown yet.
    virtual Catcher* SetUpRound(size_t index) = 0;
    virtual Catcher* RoundCatcher() const = 0;
    /// Lays the slot's object on the catcher when it is in the catch band; whether it did.
    virtual bool CatchIfOver(const Slot& slot, const DynamicWidget& object) = 0;
    /// Counts a caught `name` towards the round; false when it was not wanted.
    virtual bool TakeWanted(const std::wstring& name) = 0;
    /// Every wanted food of the round is caught.
    virtual bool AllCaught() const = 0;

    void SpawnAll();
    void HandOut(std::unique_ptr<Image> picture, std::vector<Image*>& images);

    /// Pictures handed out for the final plating; they live as long as this step.
    std::vector<std::unique_ptr<Image>> mResultImages;
};

template <typename CatcherType>
void CatchingStep::HandOutPictures(const std::vector<WeakRef<CatcherType>>& catchers,
                                   std::vector<Image*>& images) {
    while (mRound < static_cast<int>(mRounds.size()))
        StartNextRound();
    for (const WeakRef<CatcherType>& catcher : catchers) {
        if (catcher)
            HandOut(catcher->RenderToImage(), images);
    }
}

/// The step "catch": food falls from above and the player builds the stack the preview at the top left
/// shows, catching the wanted objects in order.
class Catch : public CatchingStep {
public:
    struct Object {
        Image* image = nullptr;
        int height = 0;
    };

    explicit Catch(RecipeRun* run);
    ~Catch() override;

    void GetResultImages(std::vector<Image*>& images) override;
    void SpawnObject(int slot, int y) override;

    Catcher* mCatcher = nullptr;
    std::vector<WeakRef<Catcher>> mCatchers;
    std::map<std::wstring, Object> mObjects;
    int mCaught = 0;

private:
    Catcher* SetUpRound(size_t index) override;
    Catcher* RoundCatcher() const override { return mCatcher; }
    bool CatchIfOver(const Slot& slot, const DynamicWidget& object) override;
    bool TakeWanted(const std::wstring& name) override;
    bool AllCaught() const override { return mCaught == static_cast<int>(mWanted.size()); }
};

} // namespace larkmead
