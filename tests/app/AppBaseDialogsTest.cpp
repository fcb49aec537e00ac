#include "app/ProbeWidget.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"
#include "widgets/Dialog.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class PlainDialog : public Dialog {
public:
    PlainDialog() : Dialog(nullptr, nullptr, true, L"", L"", L"", kButtonsNone) {}
    int GetPreferredHeight(int width) override { return width / 4; }
};

using AppBaseDialogs = AppTest;

TEST_F(AppBaseDialogs, ADialogIsPlacedFiledAndReplacedUnderItsId) {
    const WeakRef<Widget> first(new PlainDialog);
    auto* second = new PlainDialog;
    mApp.AddDialogById(7, static_cast<Dialog*>(first.Get()));
    EXPECT_EQ(first->GetRect(), Rect(200, 120, 400, 100));

    mApp.AddDialogById(7, second);
    mApp.AddDialogById(7, second);
    EXPECT_TRUE(first) << "it lives to the end of the update";
    RunUpdates(mApp);
    EXPECT_FALSE(first);
    EXPECT_EQ(mApp.GetDialog(7), second);
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_EQ(mApp.mWidgetManager->mBaseModalWidget.Get(), second);

    EXPECT_TRUE(mApp.RemoveDialogById(7));
    EXPECT_FALSE(mApp.RemoveDialogById(7));
    EXPECT_FALSE(mApp.mWidgetManager->mBaseModalWidget);
}

TEST_F(AppBaseDialogs, ADialogThatLeavesByAnotherRoadLeavesNothingFiled) {
    auto* closedEarly = new PlainDialog;
    closedEarly->mPendingRemoval = true;
    mApp.AddDialog(closedEarly);
    EXPECT_EQ(mApp.GetDialogCount(), 0);
    EXPECT_FALSE(mApp.mWidgetManager->mBaseModalWidget);

    auto* pulledOut = new PlainDialog;
    mApp.AddDialog(pulledOut);
    mApp.mWidgetManager->RemoveWidget(pulledOut);
    RunUpdates(mApp);
    EXPECT_EQ(mApp.GetDialogCount(), 0);
    EXPECT_TRUE(mApp.mDialogList.empty());
}

TEST_F(AppBaseDialogs, AWidgetRemovedInAnUpdateOutlivesANestedLoopAndDiesOnce) {
    ProbeWidget& doomed = ProbeWidget::AddTo(mApp);
    ProbeWidget& actor = ProbeWidget::AddTo(mApp);
    int deletions = 0;
    bool acted = false;
    doomed.mOnDelete = [&] { ++deletions; };
    actor.mOnUpdate = [&] {
        if (std::exchange(acted, true))
            return;
        doomed.RemoveFromParent();
        mApp.DeleteWidgetLater(&doomed);
        RunLoopFor(mApp, 100);
        EXPECT_EQ(deletions, 0);
    };
    mApp.PumpUntilUpdated();
    EXPECT_EQ(deletions, 1);
}

TEST_F(AppBaseDialogs, AFullScreenBoxShowsThePointerAndLeavesNothingBehind) {
    mApp.SwitchScreenMode(false);
    ProbeWidget::AddTo(mApp);
    MouseDown(mApp, 5, 5);
    KeyDown(mApp, 'A');
    mApp.SetCursor(kCursorNone);
    os::SetMessageBoxHandler([&](const os::MessageBox&) {
        EXPECT_EQ(mApp.mWindow->GetCursor(), os::SystemCursor::Arrow);
        EXPECT_FALSE(mApp.AreCustomCursorsEnabled());
        mApp.mClock.Advance(5000);
        return 1;
    });
    RunUpdates(mApp);

    EXPECT_EQ(mApp.ShowMessageBoxW(L"text", L"caption", os::MB_RETRYCANCEL), os::IDCANCEL);
    EXPECT_EQ(mApp.GetCursor(), kCursorNone);
    EXPECT_TRUE(mApp.AreCustomCursorsEnabled());
    EXPECT_FALSE(mApp.mWidgetManager->IsKeyDown('A'));
    EXPECT_EQ(mApp.mWidgetManager->mHeldButtons, 0);
    RunLoopFor(mApp, 10);
    EXPECT_EQ(mApp.mUpdateCount, 1);
}

TEST_F(AppBaseDialogs, AnotherThreadsPopupAndShutdownAreCarriedOutByTheMainThread) {
    KeyDown(mApp, 'A');
    std::thread([&] {
        mApp.ShowPopupW(L"bad file");
        mApp.RequestShutdown();
    }).join();
    EXPECT_TRUE(mApp.mBoxes.empty());
    EXPECT_TRUE(mApp.mWidgetManager->IsKeyDown('A'));
    EXPECT_FALSE(mApp.mShuttingDown);

    EXPECT_FALSE(mApp.PumpUntilUpdated());
    ASSERT_THAT(mApp.Popups(), testing::ElementsAre("bad file"));
    EXPECT_EQ(mApp.mBoxes[0].caption, "FATAL ERROR");

    LogCapture log;
    mApp.ShowPopupA("too late");
    EXPECT_EQ(mApp.mBoxes.size(), 1u);
    EXPECT_EQ(log.Warnings(), "too late\n");
}

} // namespace
} // namespace larkmead::test
