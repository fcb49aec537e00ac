#pragma once

#include "cooking/Minigame.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalListener.h"

namespace larkmead {

class DynamicWidget;

/// The egg of the step "crack-egg". Knocked against the bowl's rim hard enough it counts a tap; enough
/// taps, or one strong knock, crack it, and the crack runs on while it can still be moved. Once the shell is
/// open it stays where it is and its contents fall straight down: into the bowl when it is over it, else to
/// the floor. A knock that is too hard bursts it open at once.
class CrackableEgg : public PassiveWidget, public RemovalListener {
public:
    static constexpr int kFrames = 6;
    static constexpr int kTicksPerFrame = 30;
    /// From here on the shell is open.
    static constexpr int kOpenTime = kFrames * kTicksPerFrame - kTicksPerFrame;
    /// The end of the crack, when the contents fall.
    static constexpr int kEndTime = kFrames * kTicksPerFrame - 1;

    CrackableEgg(int x, int y, int playAreaTop, int areaBottom, int screenWidth, int bowlRight, int bowlTop,
                 int bowlLeft, int tapSpeed, int crackSpeed, int explodeSpeed, int hitSound, int crackSound);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnWidgetRemoved(int widgetId) override;

    /// Moves the egg toward the pointer; `speed` is how fast the pointer moved.
    void DragTo(int x, int y, int speed);
    void Knock(int speed);

    int mTimer = 0;
    int mTimerLimit = 0;
    /// The speeds of all taps so far.
    int mKnocks = 0;
    int mMinY = 0;
    int mMaxY = 0;
    int mMaxX = 0;
    /// The corner of the rim region, which the egg's corner cannot enter.
    int mRimX = 0;
    int mRimY = 0;
    int mBowlLeft = 0;
    int mBowlRight = 0;
    int mBowlTop = 0;
    /// Where contents that miss the bowl come to rest.
    int mAreaBottom = 0;
    int mTapSpeed = 0;
    int mCrackSpeed = 0;
    int mExplodeSpeed = 0;
    int mHitSound = -1;
    int mCrackSound = -1;
    bool mInBowl = false;
    /// The falling yolk and white, once the shell has opened; null before.
    DynamicWidget* mContents = nullptr;
    int mContentsId = -1;

private:
    int GetFrameWidth() const;
    void DropContents();
};

/// The step "crack-egg": eggs come one after another; the player knocks each against the bowl's rim until
/// it cracks and lets its contents fall into the bowl.
class CrackEgg : public Minigame {
public:
    explicit CrackEgg(RecipeRun* run);
    ~CrackEgg() override;

    void RemoveWidget(Widget* widget) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    void OnPlayStarted() override;

    void NextEgg();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    int mEggsLeft = 0;
    int mEggX = 0;
    int mEggY = 0;
    int mTapSpeed = 0;
    int mCrackSpeed = 0;
    int mExplodeSpeed = 0;
    int mHitSound = -1;
    int mCrackSound = -1;
    PassiveWidget* mBowl = nullptr;
    CrackableEgg* mEgg = nullptr;
    /// The last press landed on the egg.
    bool mHolding = false;
};

} // namespace larkmead
