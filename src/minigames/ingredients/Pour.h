#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/ActiveWidget.h"
#include "widgets/PassiveWidget.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;
class Image;

/// A bowl or cup on the pouring tray. What is poured in first waits as "incoming" and rises into the fill
/// bit by bit; the green mark shows how full it should be. Past the upper limit it runs over.
class PouredFood : public PassiveWidget {
public:
    enum State : int { kWaiting = 0, kFilling = 1, kAtMark = 2, kOverflowing = 3, kDone = 4 };

    PouredFood(int x, int y, const std::wstring& food, double minTarget, double maxTarget, int pause,
               int overflowSpeed, int leftMargin, int rightMargin);
    ~PouredFood() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;

    /// Only while it is being filled.
    void AddPoured(double amount);
    /// Where a stream poured into it ends, on the screen: its surface; the screen's bottom once it is done.
    int GetStreamBottomY() const;

    double mMinTarget;
    double mMaxTarget;
    double mFill = 0;
    double mIncoming = 0;
    Image* mSpillImage;
    int mState = kWaiting;
    int mTimer = 0;
    /// -1 while it does not spill.
    int mSpillFrameCounter = -1;
    int mSpillLength;
    int mPause;
    int mOverflowSpeed;
    int mLeftMargin;
    int mRightMargin;
};

/// The pot hanging above the tray: dragged upward it tips, and the further it tips the faster it pours.
class PouringPot : public ActiveWidget {
public:
    PouringPot(int x, int y, Image* image, const std::wstring& food);
    ~PouringPot() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    /// 0 upright or nearly, 1 tipped, 2 tipped far.
    int GetPourLevel() const;
    /// Enables the pot and shows the arrow again.
    void ShowDragHint();

    double mTilt = 0;
    double mPressAngle = 0;
    double mFirstLevelTilt = std::numbers::pi / 8;
    double mSecondLevelTilt = 3 * std::numbers::pi / 16;
    double mMaximumTilt = std::numbers::pi / 4;
    /// On the screen.
    int mStreamBottom = 1000;
    int mStreamTimer = 0;
    Image* mStreamImage;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    bool mArrowOn = true;
};

/// The step "pour": a pot of liquid food hangs above a tray of bowls or cups. The tray brings one at a time
/// under the spout, the player tips the pot to fill it to the green mark, and after the last one the tray
/// slides away for the next. Each filled without running over is a success.
class Pour : public Minigame {
public:
    explicit Pour(RecipeRun* run);
    ~Pour() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;

    void NewTray();
    void MoveToSpot();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    PouringPot* mPot = nullptr;
    DynamicWidget* mTray = nullptr;
    std::vector<PouredFood*> mSpots;
    int mCurrentSpot = 0;
    std::wstring mFood;
    int mTraysLeft = 0;

    int mSpotCount = 0;
    Image* mBowlImage = nullptr;
    int mSpotX = 0;
    int mSpotDx = 0;
    int mSpotY = 0;
    double mMinTarget = 0;
    double mMaxTarget = 0;
    int mLeftMargin = 0;
    int mRightMargin = 0;
    int mCenterOffset = 0;
    int mBowlY = 0;
    int mPotX = 0;
    int mPotY = 0;
    double mFillRate = 0;
    int mPause = 0;
    int mOverflowSpeed = 0;
};

} // namespace larkmead
