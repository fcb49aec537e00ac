/*
 * Plays the dough piping step with mouse input and checks how strips are judged, how the bag may
 * move and when the step ends. An opener stores the step in mPipe, WaitForSpot runs updates until
 * the bag is ready at a spot, and the player from Bags then pulls it down and lets go. Each
 * release judges one strip, adding its share to mProgress or mMistakes, and moves on to the next
 * spot.
 */
#include "minigames/KindFixture.h"

#include "cooking/DraggableWidget.h"
#include "minigames/LeafPlayers.h"
#include "minigames/ingredients/PipeDough.h"
#include "support/RenderFixture.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class PipeDoughTest : public KindTest {
protected:
    /// The first step of "Sun Fingers": two trays of four strips.
    PipeDough* OpenDemo() { return mPipe = Open<PipeDough>(L"sun_fingers", 0); }

    // No grid is given, so a tray holds a single strip and the count is also the number of strips.
    PipeDough* OpenTrays(const std::wstring& count) {
        return mPipe = OpenStep<PipeDough>({{.attributes = {{L"name", L"pipe-dough"},
                                                            {L"food", L"dough"},
                                                            {L"count", count},
                                                            {L"tray", L"baking_tray"},
                                                            {L"tray-x", L"140"},
                                                            {L"tray-y", L"220"},
                                                            {L"food-x", L"70"},
                                                            {L"food-y", L"40"},
                                                            {L"time", L"3000"}}}});
    }

    LeafPlayer Bags() { return LeafPlayer(*mGame); }

    // Also returns true when the step has finished, so a caller that loops on it must check
    // IsFinished as well.
    bool WaitForSpot() {
        return WaitUntilPlaying() && RunUntil([&] {
                   return mPipe->IsFinished() ||
                          (mPipe->mState == PipeDough::kPiping && mPipe->mBag->mVisible);
               });
    }

    PipeDough* mPipe = nullptr;
};

TEST_F(PipeDoughTest, StripsEndingAtTheGuideGiveFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Two trays of four strips make eight, and each good strip adds an eighth to mProgress.
    EXPECT_EQ(Bags().PlayPipe(mPipe, 0), 8);
    EXPECT_FALSE(mPipe->mTimedOut);
    EXPECT_DOUBLE_EQ(mPipe->mProgress, 1);
    EXPECT_EQ(mPipe->mMistakes, 0);
    EXPECT_EQ(mPipe->GetScore(), 100);
}

TEST_F(PipeDoughTest, TheStepEndsOnlyOnceTheLastTrayHasSlidAway) {
    ASSERT_NE(OpenTrays(L"1"), nullptr);
    EXPECT_EQ(Bags().PlayPipe(mPipe, 0), 1);
    // The player stops at the first update the step is finished.
    ASSERT_TRUE(mPipe->IsFinished());
    const Image* trayImage = LookupImage(L"baking_tray");
    ASSERT_NE(trayImage, nullptr);
    for (const Widget* child : mPipe->GetChildren()) {
        const auto* tray = dynamic_cast<const PassiveWidget*>(child);
        // The tray is found by its picture. One already removed or waiting for removal is fine;
        // one still among the children must lie wholly past the left edge.
        if (tray && tray->mImage == trayImage && !tray->mPendingRemoval) {
            EXPECT_LE(tray->mX + tray->mWidth, 0) << "its tray is still on the screen, at " << tray->mX;
        }
    }
}

TEST_F(PipeDoughTest, OnlyAClickAtEachSpotSpoilsEveryStrip) {
    ASSERT_NE(OpenDemo(), nullptr);
    int clicks = 0;
    while (WaitForSpot() && !mPipe->IsFinished()) {
        // A pull of 0 presses and releases the bag without moving it, so each strip is judged as a
        // miss and adds 1/8 to mMistakes.
        Bags().PipeDown(mPipe, 0);
        ++clicks;
    }
    EXPECT_EQ(clicks, 8);
    EXPECT_EQ(mPipe->mProgress, 0);
    EXPECT_DOUBLE_EQ(mPipe->mMistakes, 1);
    EXPECT_EQ(mPipe->GetScore(), 0);
}

TEST_F(PipeDoughTest, TheBagGoesOnlyDownAndNoFurtherThanTheStrip) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForSpot());
    DraggableWidget& bag = *mPipe->mBag;
    const Point start{bag.mX, bag.mY};
    // Copies the two pointers of the first spot, so they still mean that spot after the step has
    // moved on.
    const auto [strip, tip] = mPipe->mSpots[0];
    const Point grip = LeafPlayer::CentreOf(&bag);
    MouseMove(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    // Down 60, then 90 with a pull to the side, then back to 20: the bag should keep the deepest
    // value, 90, and ignore the 80 sideways.
    const Point moves[] = {{grip.x, grip.y + 60}, {grip.x + 80, grip.y + 90}, {grip.x, grip.y + 20}};
    for (const Point& move : moves) {
        MouseMove(*mGame, move.x, move.y);
        RunUpdates(*mGame);
    }
    EXPECT_EQ(bag.mX, start.x) << "not sideways";
    EXPECT_EQ(bag.mY, start.y + 90) << "not back up";
    EXPECT_TRUE(strip->mVisible);
    // The tip is placed relative to the tray and the bag relative to the step, so the tray's
    // offset is added before they are compared.
    EXPECT_EQ(tip->mY + mPipe->mTray->mY, bag.mY + bag.mHeight) << "the end follows the bag";
    ExpectScreen("pipe_dough_piping");
    MouseMove(*mGame, grip.x, grip.y + 1000);
    RunUpdates(*mGame);
    // The limit leaves room for the tip: a strip 200 high with a tip of 20 would stop the bag 179
    // below its start.
    EXPECT_EQ(bag.mY, start.y + strip->mHeight - tip->mHeight - 1) << "no further than the strip";
    // Let go far from the bag: still a release of the bag, which judges the strip.
    MouseUp(*mGame, grip.x + 300, grip.y + 1000);
    RunUpdates(*mGame);
    EXPECT_EQ(mPipe->mSpotIndex, 1);
    // One spoilt strip of eight is 1/8, so multiplying by 8 gives exactly 1.
    EXPECT_EQ(mPipe->mMistakes * 8, 1) << "far past the guide";
}

TEST_F(PipeDoughTest, TheJudgementIsStrictlyWithinTheThreshold) {
    struct Case {
        int miss;
        bool success;
    };
    // Must be set before the step is opened below, so that the step starts with this threshold.
    Definition(L"pipe-dough")[L"threshold"] = L"0.05";
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForSpot());
    const int g = mPipe->mGuide->GetScaledBottom();
    // The misses in the table fit only this guide height; if the picture changes, they have to be
    // worked out again.
    ASSERT_EQ(g, 420);
    // 0.05 x 420 = 21: ends from 400 to 440 exclusive succeed.
    const Case cases[] = {{0, true}, {20, true}, {21, false}, {-20, true}, {-21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miss);
        // Five cases need five spots, so the last falls on the second tray and this wait spans the
        // change of trays.
        ASSERT_TRUE(WaitForSpot());
        const double before = mPipe->mProgress;
        // The player takes a distance, so the bag's present top is subtracted from the top that
        // gives the wanted miss.
        Bags().PipeDown(mPipe, LeafPlayer::BagTopFor(mPipe, c.miss) - mPipe->mBag->mY);
        EXPECT_EQ(mPipe->mProgress > before, c.success);
    }
}

TEST_F(PipeDoughTest, WithoutAGridATrayHasOneSpot) {
    ASSERT_NE(OpenTrays(L"2"), nullptr);
    ASSERT_TRUE(WaitForSpot());
    EXPECT_EQ(mPipe->mSpots.size(), 1u);
    EXPECT_EQ(Bags().PlayPipe(mPipe, 0), 2);
    EXPECT_EQ(mPipe->GetScore(), 100);
}

TEST_F(PipeDoughTest, NoTraysEndsAtTheFirstUpdate) {
    ASSERT_NE(OpenTrays(L"0"), nullptr);
    RunUpdates(*mGame);
    EXPECT_TRUE(mPipe->IsFinished());
}

TEST_F(PipeDoughTest, AFoodWithoutPicturesIsJudgedWithoutDividingByZero) {
    // The plum has no pictures for this step, so there is no guide height to judge by. The strip
    // must still count as spoilt and the step must still end.
    mPipe = OpenStep<PipeDough>({{.attributes = {{L"name", L"pipe-dough"},
                                                 {L"food", L"plum"},
                                                 {L"count", L"1"},
                                                 {L"tray", L"baking_tray"},
                                                 {L"time", L"3000"}}}});
    ASSERT_NE(mPipe, nullptr);
    ASSERT_TRUE(WaitForSpot());
    Bags().PipeDown(mPipe, 0);
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mPipe->GetScore(), 0);
}

TEST_F(PipeDoughTest, TheBagIsTakenByItsPictureNotByItsEmptyCorners) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForSpot());
    Image& image = *LookupImage(L"pipingbag");
    const auto opaque = [&](Point p) { return PixelAt(image, p.x, p.y) >> 24 != 0; };
    // The bag shows the first frame.
    const int w = image.GetFrameWidth();
    const int h = image.GetFrameHeight();
    Point corner{-1, -1};
    // The last transparent corner found is used; -1 stays if there is none, and the check below
    // then stops the test.
    for (const Point p : {Point{0, 0}, Point{w - 1, 0}, Point{0, h - 1}, Point{w - 1, h - 1}}) {
        if (!opaque(p))
            corner = p;
    }
    ASSERT_NE(corner.x, -1) << "the bag's picture has no empty corner";
    const Point middle{w / 2, h / 2};
    ASSERT_TRUE(opaque(middle));

    struct Case {
        const char* name;
        Point at;
        bool judged;
    };
    // The order matters: mMistakes must still be 0 after the click on the corner, and the click on
    // the bag raises it.
    for (const Case& c : {Case{"empty corner", corner, false}, Case{"bag", middle, true}}) {
        SCOPED_TRACE(c.name);
        const int spot = mPipe->mSpotIndex;
        const Point origin = mPipe->mBag->GetAbsolutePosition();
        // A single point makes a press and a release on the same spot.
        Drag({{origin.x + c.at.x, origin.y + c.at.y}});
        EXPECT_EQ(mPipe->mSpotIndex != spot, c.judged);
        EXPECT_EQ(mPipe->mMistakes > 0, c.judged) << "a click without piping spoils the strip";
    }
}

} // namespace
} // namespace larkmead::test
