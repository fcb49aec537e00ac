/*
 * Drags a widget with simulated mouse events inside a running cooking step, checking how far it
 * may move and when its listener is told. The fixture starts a real step first, because the
 * allowed range depends on that step's bottom display.
 */
#include "cooking/DraggableWidget.h"
#include "cooking/RoadSession.h"

namespace larkmead::test {
namespace {

class Releases : public ButtonListener {
public:
    void OnButtonClick(int /*id*/) override { ++count; }
    int count = 0;
};

class DraggableWidgetTest : public RoadSession {
protected:
    void SetUp() override {
        RoadSession::SetUp();
        // The step is built on this run, so the run must exist first. The widget is added only
        // once the step is playing, and one more update follows before a test begins.
        mRun = std::make_unique<RecipeRun>(0, 0);
        mRun->mCurrentStep = 0;
        mStep = new PlayedStep(mRun.get());
        mGame->AddDialog(mStep);
        ASSERT_TRUE(RunUntil(*mGame, [&] { return mStep->IsPlaying(); }));
        mImage.Create(100, 40);
        std::ranges::fill(mImage.GetPixels(), 0xFF336699);
        mImage.MarkBitsChanged();
        mWidget = new DraggableWidget(100, 200, &mImage, -1);
        mWidget->mDragEnabled = true;
        mStep->AddWidget(mWidget);
        mWidget->mListener = &mReleases;
        RunUpdates(*mGame);
    }

    std::unique_ptr<RecipeRun> mRun;
    PlayedStep* mStep = nullptr;
    Image mImage;
    DraggableWidget* mWidget = nullptr;
    Releases mReleases;
};

TEST_F(DraggableWidgetTest, StaysBetweenTheDisplaysAndOnTheScreen) {
    const int bottomHud = mStep->mBottomHudImage->GetHeight();
    // The range is for the widget's top left corner, so its width is the screen's 800 less the
    // widget's 100. The fixture never sets it.
    EXPECT_EQ(mWidget->mBounds, Rect(0, PlayAreaTop, 700, 600 - 40 - bottomHud - PlayAreaTop));

    // Grabbed 30 pixels right of its edge, it moves with the mouse.
    MouseDown(*mGame, 130, 220);
    MouseMove(*mGame, 180, 230);
    EXPECT_EQ(mWidget->mX, 150);
    EXPECT_EQ(mWidget->mY, 210);
    // The grab point stays 30 and 20 into the widget, so the mouse asks for (769, 579) and both
    // values are cut back. The far ends of the range are exclusive, the near ones are not.
    MouseMove(*mGame, 799, 599);
    EXPECT_EQ(mWidget->mX, 699) << "one pixel inside the range";
    EXPECT_EQ(mWidget->mY, 600 - 40 - bottomHud - 1);
    MouseMove(*mGame, 0, 0);
    EXPECT_EQ(mWidget->mX, 0);
    EXPECT_EQ(mWidget->mY, PlayAreaTop);
    MouseUp(*mGame, 0, 0);
    EXPECT_EQ(mReleases.count, 1);
}

TEST_F(DraggableWidgetTest, EveryReleaseIsReported) {
    MouseDown(*mGame, 150, 220);
    MouseMove(*mGame, 400, 300);
    MouseUp(*mGame, 400, 300);
    EXPECT_EQ(mReleases.count, 1);

    // Without dragging it stays put, and only a click on it counts.
    mWidget->mDragEnabled = false;
    const Point before(mWidget->mX, mWidget->mY);
    Click(*mGame, mWidget->mX + 10, mWidget->mY + 10);
    EXPECT_EQ(mReleases.count, 2);
    MouseDown(*mGame, mWidget->mX + 10, mWidget->mY + 10);
    MouseMove(*mGame, 700, 500);
    // The drag above left the widget at x 350 to 450, so this release is off it and the count
    // stays at 2.
    MouseUp(*mGame, 700, 500);
    EXPECT_EQ(Point(mWidget->mX, mWidget->mY), before);
    EXPECT_EQ(mReleases.count, 2);
}

} // namespace
} // namespace larkmead::test
