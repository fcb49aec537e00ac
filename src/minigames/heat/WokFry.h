#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "cooking/PathListener.h"
#include "minigames/heat/FryRack.h"
#include "render/Rect.h"
#include "widgets/AnimationListener.h"
#include "widgets/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class AnimationWidget;
class DynamicWidget;
class Image;
class LinePath;
class PassiveWidget;

/// A piece in the wok. It cooks for a while, then asks to be tossed by a line traced to the right, cooks
/// again, asks for a toss to the left, cooks a last time and is done; then it must go onto the rack before
/// it burns. Frames: raw, in the air, after the first toss, in the air, after the second, cooked, burnt.
class WokFryableFood : public DraggableWidget, public PathListener, public AnimationListener {
public:
    static constexpr int kFrames = 7;
    static constexpr int kTossUpdates = 20;

    WokFryableFood(int x, int y, const std::wstring& imageName, int cookTime, int finalCookTime,
                   int patience);

    /// Its centre goes to (x, y), which becomes its home, and it starts to cook.
    void PutInWok(int x, int y);
    void PutOnRack();
    /// Counts as in the wok: cooking, tossed, waiting or done.
    bool IsInWok() const { return mStage != 0 || mCookTimer > 0 || mPatienceTimer > 0 || mDone; }

    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnPathCompleted(int pathId) override;
    void OnAnimationFinished(int widgetId) override;
    void UpdateSelf() override;

    int mStage = 0;
    int mTossCountdown = 0;
    WeakRef<LinePath> mPath;
    DynamicWidget* mArrow = nullptr;
    int mCookTimer = 0;
    int mPatienceTimer = 0;
    int mCookTime = 0;
    int mFinalCookTime = 0;
    int mPatience = 0;
    int mSmokeTimer = 0;
    std::vector<WeakRef<AnimationWidget>> mSmokes;
    bool mInWokFlag = false;
    bool mDone = false;
    bool mMirrored = false;
    Image* mImage = nullptr;

private:
    void ShowArrow();
};

/// The step "wok-fry": raw pieces go onto the wok's free spots, are tossed twice when they ask, and go onto
/// the rack once cooked. Each piece is a checklist entry: cooked on the rack is right; taken out early or
/// burnt is wrong.
class WokFry : public Minigame {
public:
    struct WokSpot {
        Point point;
        DynamicWidget* arrow = nullptr;
        WokFryableFood* occupant = nullptr;
    };

    explicit WokFry(RecipeRun* run);
    ~WokFry() override;

    void UpdateSelf() override;
    void GetResultImages(std::vector<Image*>& images) override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    void UpdateSizzleSound();
    WokFryableFood* FindItem(int id) const;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    Rect mRack;
    std::vector<WokFryableFood*> mItems;
    RackPlaces mRackPlaces;
    WeakRef<WokFryableFood> mLastOnRack;
    PassiveWidget* mWokTop = nullptr;
    std::vector<WokSpot> mWokSpots;
    int mInWok = 0;
    std::map<int, int> mSizzleSounds;
    DynamicWidget* mRackArrow = nullptr;
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
