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

/// The step "catch": food falls from above and the player builds the stack the preview at the top left
/// shows, catching the wanted objects in order. One round per catcher; a wrong catch past the round's
/// allowance ends the round failed.
class Catch : public Minigame {
public:
    struct Object {
        Image* image = nullptr;
        int height = 0;
    };
    struct Slot {
        WeakRef<DynamicWidget> object;
        std::wstring name;
    };

    explicit Catch(RecipeRun* run);
    ~Catch() override;

    void UpdateSelf() override;
    void GetResultImages(std::vector<Image*>& images) override;
    void OnPlayStarted() override;

    void StartNextRound();
    void SpawnObject(int slot, int y);
    void EndRound();

    Catcher* mCatcher = nullptr;
    std::vector<WeakRef<Catcher>> mCatchers;
    WeakRef<DynamicWidget> mPreviewWidget;
    std::map<std::wstring, Object> mObjects;
    std::vector<Slot> mSlots;
    std::vector<std::wstring> mWanted;
    int mCaught = 0;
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

private:
    /// Pictures handed out for the final plating; they live as long as this step.
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
