#include "app/ProbeWidget.h"
#include "platform/d3d9/TestHooks.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

using namespace os;

class AppBaseInput : public AppTest {
protected:
    ProbeWidget& mProbe = ProbeWidget::AddTo(mApp);
};

TEST_F(AppBaseInput, TimersAndDisplayChangesCollapseAndNothingFollowsAClose) {
    for (const MessageId id : {WM_TIMER, WM_TIMER, WM_DISPLAYCHANGE, WM_TIMER, WM_SYSCOLORCHANGE, WM_CHAR,
                               WM_CHAR, WM_CLOSE, WM_KEYDOWN})
        mApp.mWindow->PostMessage(id);
    mApp.PumpMessages();

    std::vector<MessageId> queued;
    for (const Message& message : mApp.mDeferredInput)
        queued.push_back(message.id);
    EXPECT_THAT(queued,
                testing::ElementsAre(WM_TIMER, WM_DISPLAYCHANGE, WM_TIMER, WM_CHAR, WM_CHAR, WM_CLOSE));
    EXPECT_FALSE(mApp.mShuttingDown);
    mApp.DispatchDeferredInput(false);
    EXPECT_TRUE(mApp.mShuttingDown);
}

TEST_F(AppBaseInput, EachLoopStepHandsOverOneEventAndUpdatesWait) {
    mApp.ResetFrameTiming();
    mApp.mClock.Advance(100);
    for (const int key : {65, 66, 67})
        mApp.mWindow->PostMessage(WM_KEYDOWN, key);
    for (const char* expected : {"key65 ", "key66 ", "key67 "}) {
        mApp.StepMainLoop();
        EXPECT_EQ(mProbe.TakeInput(), expected);
    }
    EXPECT_EQ(mApp.mUpdateCount, 0);
    EXPECT_TRUE(mApp.PumpUntilUpdated());
}

TEST_F(AppBaseInput, ButtonsArriveWithTheirCodesAndHoldTheCaptureUntilTheLastIsUp) {
    DoubleClick(mApp, 7, 8);
    Click(mApp, 7, 8, Button::Middle);
    EXPECT_EQ(mProbe.TakeInput(), "down1@7,8 up1 down2@7,8 up1 down3@7,8 up3 ");

    MouseDown(mApp, 1, 2);
    MouseDown(mApp, 1, 2, Button::Right);
    MouseUp(mApp, 1, 2);
    EXPECT_TRUE(mApp.mWindow->HasCapture());
    MouseUp(mApp, 1, 2, Button::Right);
    EXPECT_FALSE(mApp.mWindow->HasCapture());
    EXPECT_EQ(mProbe.TakeInput(), "down1@1,2 down-1@1,2 up1 up-1 ");
}

// The first click of a double click closes what was on top; the second must not act on what lies beneath.
TEST_F(AppBaseInput, TheSecondClickOfADoubleClickGoesOnlyWhereTheFirstWent) {
    struct ClosesOnClick : ProbeWidget {
        void OnMouseUpCount(int x, int y, int code) override {
            ProbeWidget::OnMouseUpCount(x, y, code);
            RemoveFromParent();
        }
    };
    auto* notice = new ClosesOnClick;
    notice->Resize(100, 100, 50, 20);
    mApp.mWidgetManager->AddWidget(notice);

    DoubleClick(mApp, 110, 110);
    RunUpdates(mApp);
    EXPECT_EQ(mProbe.TakeInput(), "");
    DoubleClick(mApp, 110, 110);
    EXPECT_EQ(mProbe.TakeInput(), "down1@110,110 up1 down2@110,110 up1 ");
}

TEST_F(AppBaseInput, TheWheelCountsWholeNotches) {
    for (const int delta : {120, -240, 60})
        Send(mApp, WM_MOUSEWHEEL, PackWords(0, delta));
    EXPECT_EQ(mProbe.TakeInput(), "wheel1 wheel-2 wheel0 ");
}

// The window scales the picture to the screen and reports positions in pixels of the picture.
TEST_F(AppBaseInput, InFullScreenPositionsArePixelsOfThePicture) {
    SetHeadlessDesktop({.size = {1920, 1080}});
    Send(mApp, WM_SIZE, SIZE_MAXIMIZED);
    ASSERT_TRUE(mApp.mWindow->IsFullScreen());
    EXPECT_EQ(mApp.mWindow->GetFrame().size, os::Size(800, 600));
    Send(mApp, WM_LBUTTONDOWN, 0, PackWords(100, 300));
    EXPECT_EQ(mProbe.TakeInput(), "down1@100,300 ");
}

TEST_F(AppBaseInput, ShortcutsSwitchTheModeTheDebugKeysAndClose) {
    Send(mApp, WM_SYSKEYDOWN, VK_MENU);
    Send(mApp, WM_SYSKEYDOWN, VK_RETURN);
    EXPECT_TRUE(mApp.mWindow->IsFullScreen());
    EXPECT_TRUE(mApp.mWindow->IsVisible());
    EXPECT_FALSE(mApp.mWidgetManager->IsKeyDown(VK_MENU));
    EXPECT_EQ(ScreenPixel(mApp, 0, 0), 0xFFFF0000);
    mApp.mForceFullScreen = true;
    Send(mApp, WM_SYSKEYDOWN, VK_RETURN);
    EXPECT_TRUE(mApp.mWindow->IsFullScreen());

    KeyDown(mApp, VK_CONTROL);
    KeyDown(mApp, 'D');
    EXPECT_FALSE(mApp.mDebugKeysEnabled);
    KeyDown(mApp, VK_MENU);
    KeyDown(mApp, 'D');
    EXPECT_TRUE(mApp.mDebugKeysEnabled);

    Send(mApp, WM_SYSKEYDOWN, VK_F4);
    EXPECT_TRUE(mApp.mShuttingDown);
}

TEST_F(AppBaseInput, LosingTheFocusMutesPausesAndEndsADrag) {
    MouseDown(mApp, 1, 2);
    SetActive(mApp, false);
    EXPECT_THAT(mProbe.TakeInput(), testing::HasSubstr("up1"));
    EXPECT_FALSE(mApp.mWindow->HasCapture());
    EXPECT_TRUE(mApp.IsMuted());
    EXPECT_TRUE(mApp.IsFocusPaused());

    Send(mApp, WM_SIZE, SIZE_MINIMIZED);
    SetActive(mApp, true);
    EXPECT_TRUE(mApp.IsMuted());
    Send(mApp, WM_SIZE, SIZE_RESTORED);
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_FALSE(mApp.IsFocusPaused());

    mApp.Mute();
    Send(mApp, WM_SIZE, SIZE_RESTORED);
    EXPECT_TRUE(mApp.IsMuted());
}

TEST_F(AppBaseInput, TheCursorIsAnImageAShapeOrTheArrowOutside) {
    Image image;
    const uint32_t green = 0xFF00FF00;
    image.SetBits(&green, 1, 1);
    for (const int kind : {kCursorHand, kCursorCustom})
        mApp.SetCursorImage(kind, &image);
    MouseMove(mApp, 10, 10);

    const std::tuple<int, bool, SystemCursor> cases[] = {
        {kCursorHand, true, SystemCursor::None},  {kCursorHand, false, SystemCursor::Hand},
        {kCursorText, true, SystemCursor::IBeam}, {kCursorNone, true, SystemCursor::None},
        {99, true, SystemCursor::Arrow},          {kCursorCustom, false, SystemCursor::None},
    };
    for (const auto& [kind, custom, shape] : cases) {
        mApp.EnableCustomCursors(custom);
        mApp.SetCursor(kind);
        EXPECT_EQ(mApp.mWindow->GetCursor(), shape) << kind;
    }
    Draw(mApp);
    EXPECT_EQ(mApp.mWindow->GetFrame().pixels.at(0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(Draw(mApp));

    MouseMove(mApp, 800, 10);
    RunUpdates(mApp, 2);
    EXPECT_EQ(mProbe.TakeInput(), "leave ");
    EXPECT_EQ(mApp.mWindow->GetCursor(), SystemCursor::Arrow);
    EXPECT_TRUE(Draw(mApp)) << "the image has to leave the screen";
}

TEST(AppBaseWindow, IsPlacedInsideTheWorkArea) {
    const std::tuple<Size, Position, Position> cases[] = {
        {{1280, 994}, {-1, -1}, {237, 138}},
        {{1024, 738}, {-50, 3000}, {4, 738 - 632 - 4}},
        {{1024, 738}, {100, 80}, {100, 80}},
    };
    for (const auto& [desktop, preferred, expected] : cases) {
        TestApp app;
        SetHeadlessDesktop({.size = desktop});
        app.mPreferredX = preferred.x;
        app.mPreferredY = preferred.y;
        app.ReapplyScreenMode();
        Send(app, WM_MOVE);
        EXPECT_EQ((Position{app.mPreferredX, app.mPreferredY}), expected);
    }
}

TEST(AppBaseWindow, OneThatDoesNotFitStaysFullScreen) {
    TestApp app{TestApp::Uninitialized{}};
    SetHeadlessDesktop({.size = {1024, 600}});
    app.Initialize();
    app.SwitchScreenMode(true);
    EXPECT_TRUE(app.mWindow->IsFullScreen());
}

TEST(AppBaseWindowDeathTest, ADeviceThatCannotBeMadeEndsTheProgram) {
    const auto start = [] {
        d3d9::FailNextCall(d3d9::Call::CreateDevice);
        TestApp app;
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(1),
                "Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL");
}

} // namespace
} // namespace larkmead::test
