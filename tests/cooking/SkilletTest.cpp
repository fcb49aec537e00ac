/*
 * Plays a skillet with simulated mouse events and counted updates, checking its shaking and
 * flipping, its smoke and sizzle, and how it catches food. The fixture registers the pictures,
 * scripts and sounds, then opens a minigame marked as playing and hands the skillet to it. Tests
 * set the skillet's fields directly, send input or change the burner, then call Tick to let the
 * skillet react. Smoke puffs become children of the minigame while the skillet lists them too, so
 * several checks look at both places.
 */
#include "cooking/Skillet.h"

#include "anim/AnimationWidget.h"
#include "cooking/KitchenFixture.h"
#include "cooking/Minigame.h"
#include "cooking/Path.h"

namespace larkmead::test {
namespace {

/// A food that lies where the test says.
struct PanFood : SkilletFoodInterface {
    // The three answers come from plain fields, so a test can burn or lift the food between two
    // updates.
    bool IsOnPan() override { return onPan; }
    bool IsBurnt() override { return burnt; }
    void GetBounds(Rect& out) override { out = bounds; }

    bool onPan = true;
    bool burnt = false;
    Rect bounds{150, 80, 100, 60};
};

/// A skillet at (100, 50) in a playing minigame. Its grip lies at x 211 to 257, y 300 to 420 on the screen.
class SkilletTest : public KitchenTest {
protected:
    SkilletTest() {
        AddCells(L"burner_fire", 300, 100, 2, std::vector<uint32_t>(6, kYellowCell));
        AddSolidImage(L"pan_angle", 270, 370, kRedPixel);
        for (const wchar_t* piece : {L"directionalarrow_head_left", L"directionalarrow_head_right"})
            AddSolidImage(piece, 10, 10, kGreenCell);
        AddSolidImage(L"directionalarrow_body", 4, 10, kGreenCell);
        // A puff lives as long as this pause of 100 updates. The tests rely on it: after 60
        // updates the puffs are still there, after 150 without new ones they are gone.
        AddPauseScript(L"light-skillet-smoke", 100);
        AddPauseScript(L"dark-skillet-smoke", 100);
        mSizzle = AddSound(L"sizzlelooplow");
        mTouch = AddSound(L"touchitem");
        mMinigame = Open(new Minigame(nullptr, false));
        mMinigame->mPlaying = true;
        mSkillet = new Skillet(100, 50);
        mMinigame->AddWidget(mSkillet);
    }
    // The fixture holds the minigame through a weak reference, so it has to take the dialog out of
    // the app itself.
    ~SkilletTest() override { mApp.RemoveDialog(mMinigame.Get()); }

    // Moves in ten steps, as a real drag would arrive. Multiplying before dividing makes the tenth
    // step land exactly on the target despite integer rounding.
    void Drag(Point from, Point to) {
        MouseMove(mApp, from.x, from.y);
        MouseDown(mApp, from.x, from.y);
        for (int s = 1; s <= 10; ++s)
            MouseMove(mApp, from.x + (to.x - from.x) * s / 10, from.y + (to.y - from.y) * s / 10);
        MouseUp(mApp, to.x, to.y);
    }

    // Samples the middle of the grip: (211 + 257) / 2 = 234 and (300 + 420) / 2 = 360.
    bool ArrowShows() { return PixelAt(*Render(), 234, 360) == kGreenCell; }

    // Looks at direct children and not deeper, which is what tells a puff in the minigame from one
    // in the skillet.
    int CountPuffsIn(const WidgetContainer& parent) const {
        return int(std::ranges::count_if(parent.GetChildren(), [](const Widget* child) {
            return dynamic_cast<const AnimationWidget*>(child) != nullptr;
        }));
    }

    int mSizzle, mTouch;
    WeakRef<Minigame> mMinigame;
    Skillet* mSkillet;
};

TEST_F(SkilletTest, PanIsShakenByItsHandleWithinItsRangeAndSlidesBack) {
    mSkillet->mShakeRange = 60;
    EXPECT_TRUE(ArrowShows());
    MouseMove(mApp, 230, 350);
    EXPECT_EQ(mApp.GetCursor(), kCursorHand);
    MouseDown(mApp, 230, 350);
    MouseMove(mApp, 330, 350);
    MouseMove(mApp, 430, 350);
    EXPECT_EQ(mSkillet->mOffsetX, 60) << "200 pixels pulled, 60 allowed";
    EXPECT_FALSE(ArrowShows());
    MouseUp(mApp, 430, 350);
    // The pan returns 10 pixels an update: 60, 50, 40, and four more updates bring it to 0.
    Tick();
    EXPECT_EQ(mSkillet->mOffsetX, 50);
    Tick();
    // A press while the pan slides back is not a grab.
    MouseDown(mApp, 230 + 40, 350);
    MouseMove(mApp, 100, 350);
    MouseUp(mApp, 100, 350);
    EXPECT_FALSE(mSkillet->mDragging);
    Tick(4);
    EXPECT_EQ(mSkillet->mOffsetX, 0);
    EXPECT_TRUE(ArrowShows());
    Drag({230, 350}, {180, 350});
    EXPECT_EQ(mSkillet->mOffsetX, -50) << "either way";
}

TEST_F(SkilletTest, WithoutARangeNobodyGrabsThePan) {
    EXPECT_FALSE(ArrowShows());
    MouseMove(mApp, 230, 350);
    EXPECT_NE(mApp.GetCursor(), kCursorHand);
    Drag({230, 350}, {330, 350});
    EXPECT_EQ(mSkillet->mOffsetX, 0);
    EXPECT_FALSE(mSkillet->mDragging);
}

TEST_F(SkilletTest, StrokeUpTheHandleJerksThePanUpOnceItIsAtRest) {
    mSkillet->mShakeRange = 60;
    mSkillet->mFlipHintEnabled = false;
    // The pull of 100 is held to 60, so the pan is still 50 off the centre after the next update.
    Drag({230, 350}, {330, 350});
    mSkillet->SetFlipGesture(true);
    Tick();
    EXPECT_FALSE(mSkillet->mFlipPath) << "not while the pan is away from the centre";
    Tick(10);
    LinePath* path = mSkillet->mFlipPath;
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->mShowHint);
    // Path points are relative to the skillet at (100, 50): the start is (234, 405) on the screen
    // and the end (234, 315). The stroke below runs 5 pixels past that end.
    EXPECT_EQ(Point(path->mX + path->mStartX, path->mY + path->mStartY), Point(134, 355));
    EXPECT_EQ(Point(path->mX + path->mEndX, path->mY + path->mEndY), Point(134, 265));

    Drag({234, 405}, {234, 310});
    EXPECT_FALSE(mSkillet->mFlipPath) << "traced and gone";
    EXPECT_TRUE(mSkillet->mFlipping);
    EXPECT_EQ(mApp.mSoundManager->GetPlayCount(mTouch), 1);
    // Up is negative, so the smallest offset seen is the highest point of the jerk.
    double highest = 0;
    const int ticks = TicksUntil([&] {
        highest = std::min(highest, mSkillet->mOffsetY);
        return !mSkillet->mFlipping;
    });
    EXPECT_EQ(highest, -50);
    EXPECT_EQ(ticks, 18) << "50 pixels up in 9 updates at 6 a time unit, and back";
    EXPECT_EQ(mSkillet->mOffsetY, 0);

    // Asked again and taken back before it shows: no gesture.
    mSkillet->SetFlipGesture(true);
    mSkillet->SetFlipGesture(false);
    Tick();
    EXPECT_FALSE(mSkillet->mFlipPath);
}

TEST_F(SkilletTest, HotPanWithFoodOnItSmokesAndSizzles) {
    PanFood food;
    mSkillet->mFood = &food;
    Tick(50);
    EXPECT_EQ(CountPuffsIn(*mMinigame), 0) << "the burner is off";
    EXPECT_EQ(CountPlaying(mSizzle), 0);

    mSkillet->mBurner.SetHeatLevel(2);
    Tick();
    EXPECT_EQ(CountPuffsIn(*mMinigame), 1) << "over the food, in the minigame";
    EXPECT_EQ(CountPuffsIn(*mSkillet), 0);
    EXPECT_EQ(CountPlaying(mSizzle), 1);
    EXPECT_GE(mSkillet->mSmokeTimer, 25);
    EXPECT_LE(mSkillet->mSmokeTimer, 34);
    // The ranges are measured from the food's corner at (150, 80): x from 40 left to just under 20
    // right, y from 40 to just over 20 above.
    for (const Widget* child : mMinigame->GetChildren()) {
        if (dynamic_cast<const AnimationWidget*>(child)) {
            EXPECT_GE(child->mX, 110);
            EXPECT_LT(child->mX, 170);
            EXPECT_GE(child->mY, 40);
            EXPECT_LT(child->mY, 60);
        }
    }

    food.burnt = true;
    // A new interval is drawn when a puff is made. Left at 25 or more, the timer would still hold
    // the slower interval at the next check.
    mSkillet->mSmokeTimer = 0;
    Tick();
    EXPECT_LE(mSkillet->mSmokeTimer, 14) << "burnt food smokes faster";

    food.onPan = false;
    Tick();
    EXPECT_EQ(CountPlaying(mSizzle), 0) << "in the air";
    food.onPan = true;
    Tick();
    EXPECT_EQ(CountPlaying(mSizzle), 1);
    mSkillet->mFood = nullptr;
    Tick();
    EXPECT_EQ(CountPlaying(mSizzle), 1) << "with no food set the loop goes on";
    mSkillet->mBurner.SetHeatLevel(0);
    Tick();
    EXPECT_EQ(CountPlaying(mSizzle), 0);
}

TEST_F(SkilletTest, PuffsThatEndLeaveTheSkilletsListAndOutliveNoSkillet) {
    PanFood food;
    mSkillet->mFood = &food;
    mSkillet->mBurner.SetHeatLevel(3);
    Tick(60);
    ASSERT_GE(mSkillet->mSmokePuffs.size(), 2u);
    // The puffs are not the skillet's children, so covering has to reach them through its own
    // list.
    mSkillet->SetCovered(true);
    for (AnimationWidget* puff : mSkillet->mSmokePuffs)
        EXPECT_FALSE(puff->mVisible);

    // With the burner off no puff is added, and 150 updates outlast the 100 that the youngest one
    // lives.
    mSkillet->mBurner.SetHeatLevel(0);
    Tick(150);
    EXPECT_EQ(CountPuffsIn(*mMinigame), 0);
    EXPECT_TRUE(mSkillet->mSmokePuffs.empty()) << "each puff told the skillet it ended";
    mSkillet->SetCovered(false);

    // Puffs still rising when the skillet goes report to nobody.
    mSkillet->mBurner.SetHeatLevel(3);
    Tick(30);
    // The skillet's list goes with the skillet, so the puffs are copied first, as weak references
    // that show whether they are still alive.
    std::vector<WeakRef<AnimationWidget>> puffs(mSkillet->mSmokePuffs.begin(), mSkillet->mSmokePuffs.end());
    ASSERT_FALSE(puffs.empty());
    mSkillet->RemoveFromParent();
    // The pointer must not be used after the removal.
    mSkillet = nullptr;
    Tick();
    for (AnimationWidget* puff : puffs) {
        ASSERT_TRUE(puff);
        EXPECT_EQ(puff->mAnimationListener, nullptr);
    }
    Tick(150);
    EXPECT_EQ(CountPuffsIn(*mMinigame), 0);
}

TEST_F(SkilletTest, LandingFoodIsCaughtWhenThePanIsUnderItsCentre) {
    mSkillet->mShakeRange = 60;
    // Both ends of the pan count as caught. At offset 0 it spans 100 to 370: food at 320 has its
    // centre on 370 and is caught, at 321 it misses. At offset 30 the span is 130 to 400, and food
    // at 340 has its centre at 390.
    for (const auto& [offset, foodX, caught, caughtX] : {std::tuple{0, 320, true, 380},
                                                         {0, 321, false, 0},
                                                         {0, 50, true, 110},
                                                         {0, 49, false, 0},
                                                         {30, 340, true, 310},
                                                         {-30, 70, true, 100}}) {
        mSkillet->mOffsetX = offset;
        auto food = Add(new DynamicWidget(foodX, 100, AddSolidImage(L"pancake", 100, 20, kWhiteCell)));
        // Its centre is 50 right of its x; the pan spans 270 pixels from 100 plus the offset.
        EXPECT_EQ(mSkillet->CatchFood(food), caught) << offset << ", " << foodX;
        if (caught) {
            EXPECT_EQ(food->mX, caughtX) << offset << ", " << foodX;
            const int slid = food->mX;
            // Ten updates are more than enough for an offset of 30 at 10 an update. Food caught at
            // 310 then ends at 280.
            Tick(10);
            EXPECT_EQ(food->mX, slid - offset) << "carried back to the centre with the pan";
        }
        EXPECT_EQ(mSkillet->mOffsetX, 0);
        food->RemoveFromParent();
        Tick();
    }
}

} // namespace
} // namespace larkmead::test
