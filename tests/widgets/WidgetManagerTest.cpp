/*
 * Feeds mouse, keyboard and modal changes to the widget manager and checks which probe hooks run,
 * and in which order. The panel, a and b start at (100, 100), (110, 110) and (200, 110) on the
 * screen, while mouse positions in the events are relative to the receiving probe. Taking or
 * clearing the events separates one step from the next. Several tests alter the tree inside a hook
 * or during a press, to pin down what the manager points to afterwards.
 */
#include "widgets/Probe.h"

namespace larkmead::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A panel at (100, 100) with two children side by side.
class WidgetManagerTest : public ProbeTest {
protected:
    WidgetManagerTest() { mManager.mIgnoreRightButton = false; }

    Probe* AddModal(const std::string& name) {
        Probe* modal = Add(name, {500, 500, 50, 50});
        mManager.AddBaseModal(modal);
        return modal;
    }
    void Close(Probe* modal) {
        modal->RemoveFromParent();
        mManager.RemoveBaseModal(modal);
        mApp.ProcessDeferredDeletions();
    }

    Probe* mPanel = Add("panel", {100, 100, 200, 200});
    Probe* mA = Add("a", {10, 10, 50, 50}, mPanel);
    Probe* mB = Add("b", {100, 10, 50, 50}, mPanel);
};

TEST_F(WidgetManagerTest, PressedWidgetKeepsTheMouseInItsOwnCoordinates) {
    MouseDown(mApp, 115, 116);
    EXPECT_THAT(TakeEvents(), ElementsAre("a enter", "a down 5,6 b0 x1"));
    // The mouse is over b here, but b gets its enter only after the button has been released.
    MouseMove(mApp, 210, 120);
    EXPECT_THAT(TakeEvents(), ElementsAre("a drag 100,10", "a leave"));
    MouseMove(mApp, 120, 120);
    EXPECT_THAT(TakeEvents(), ElementsAre("a drag 10,10", "a enter"));
    MouseUp(mApp, 210, 120);
    EXPECT_THAT(TakeEvents(), ElementsAre("a drag 100,10", "a leave", "a up 100,10 b0", "b enter"));
    EXPECT_FALSE(mA->mIsDown);
}

TEST_F(WidgetManagerTest, DoubleClickCountsTwo) {
    DoubleClick(mApp, 110, 110);
    EXPECT_THAT(mEvents, testing::IsSupersetOf({"a down 0,0 b0 x1", "a down 0,0 b0 x2"}));
}

TEST_F(WidgetManagerTest, FurtherButtonsGoToThePressedWidgetUntilAllAreReleased) {
    mManager.HandleMouseDown(110, 110, kClickLeft);
    mManager.HandleMouseMove(10, 10);
    mEvents.clear();
    mManager.HandleMouseDown(10, 10, kClickMiddle);
    mManager.HandleMouseDown(10, 10, kClickRightDouble);
    mManager.HandleMouseUp(10, 10, kClickLeft);
    // Left is already up, so this releases the other two buttons. The right release that follows
    // finds nothing held and reports nothing.
    mManager.ReleaseMouseButtons();
    mManager.HandleMouseUp(10, 10, kClickRight);
    EXPECT_THAT(TakeEvents(), ElementsAre("a down -100,-100 b2 x1", "a down -100,-100 b1 x2",
                                          "a up -100,-100 b0", "a up -100,-100 b1", "a up -100,-100 b2"));

    mManager.mIgnoreRightButton = true;
    mManager.HandleMouseDown(110, 110, kClickRight);
    EXPECT_THAT(mEvents, IsEmpty());
    EXPECT_EQ(mManager.mHeldButtons, 0);
}

TEST_F(WidgetManagerTest, HoverFollowsChangesOfTheTree) {
    MouseMove(mApp, 112, 112);
    mEvents.clear();
    mA->SetDisabled(true);
    MouseMove(mApp, 113, 113);
    EXPECT_THAT(TakeEvents(), ElementsAre("a leave")) << "a disabled widget still shields the panel";
    mA->mHandCursor = true;
    // No mouse movement follows from here: enabling, hiding and moving widgets must update hover
    // and cursor by themselves.
    mA->SetDisabled(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("a enter"));
    EXPECT_EQ(mApp.GetCursor(), kCursorHand);
    mA->SetVisible(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("a leave", "panel enter"));
    EXPECT_EQ(mApp.GetCursor(), kCursorPointer);
    mB->Move(0, 0);
    EXPECT_THAT(TakeEvents(), ElementsAre("panel leave", "b enter"));

    mB->mMouseInsets.left = 20;
    mPanel->mMouseVisible = false;
    // After the move b starts at screen x 100, and its inset of 20 puts the first hit at 120. Left
    // of that lies just the panel, which the mouse now ignores.
    EXPECT_EQ(mManager.FindAnyWidgetAt(119, 110), nullptr);
    EXPECT_EQ(mManager.FindAnyWidgetAt(120, 110), mB);
}

TEST_F(WidgetManagerTest, FocusMovesByPressAndTabAndGetsTheKeys) {
    mA->mWantsFocus = true;
    mA->mTabNext = mB;
    mB->mTabPrevious = mA;
    Click(mApp, 110, 110);
    // Since b does not ask for focus, the press leaves it with a. Tab follows mTabNext regardless
    // of that wish.
    Click(mApp, 210, 110);
    EXPECT_EQ(mManager.mFocusWidget, mA);

    mEvents.clear();
    KeyDown(mApp, os::VK_TAB);
    TypeText(mApp, L"x");
    Wheel(mApp, -2);
    KeyDown(mApp, os::VK_SHIFT);
    KeyDown(mApp, os::VK_TAB);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("a blur", "b focus", "b char 120", "b wheel -2", "b blur", "a focus"));

    mManager.mCtrlTabWidget = mPanel;
    KeyDown(mApp, os::VK_CONTROL);
    TypeText(mApp, L"\t");
    KeyUp(mApp, os::VK_TAB);
    // Shift (16) and Ctrl (17) are still held, so the focused widget gets their releases before it
    // loses focus.
    mManager.OnAppLostFocus();
    mManager.OnAppGotFocus();
    EXPECT_THAT(TakeEvents(), ElementsAre("panel char 9", "a keyup 16", "a keyup 17", "a blur", "a focus"));
}

TEST_F(WidgetManagerTest, ModalWidgetBlocksWhatIsUnderItAndGivesItBack) {
    mManager.SetFocus(mB);
    MouseDown(mApp, 110, 110);
    mEvents.clear();
    Probe* modal = AddModal("modal");
    // A new modal ends the press and takes the focus away, so the real release further down
    // reaches no probe.
    EXPECT_THAT(TakeEvents(), ElementsAre("a leave", "a up 0,0 b0", "b blur"));

    MouseUp(mApp, 110, 110);
    Click(mApp, 110, 110);
    TypeText(mApp, L"x");
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Probe* above = Add("above", {0, 0, 10, 10});
    EXPECT_EQ(mManager.FindAnyWidgetAt(5, 5), above);

    Close(modal);
    // The focus of b was remembered, and a is entered because the mouse still rests on it.
    EXPECT_THAT(TakeEvents(), ElementsAre("a enter", "b focus"));
}

TEST_F(WidgetManagerTest, ModalLayersClosedOutOfOrderAreUndoneTogether) {
    Probe* first = AddModal("first");
    mManager.SetFocus(first);
    Probe* second = AddModal("second");
    mManager.SetFocus(second);
    Probe* third = AddModal("third");
    Close(second);
    EXPECT_EQ(mManager.mBaseModalWidget, third);
    // With second closed while third was on top, closing third goes straight back to first and
    // restores its focus.
    Close(third);
    EXPECT_EQ(mManager.mBaseModalWidget, first);
    EXPECT_EQ(mManager.mFocusWidget, first);
    Close(first);
    EXPECT_EQ(mManager.FindAnyWidgetAt(110, 110), mA);
}

TEST_F(WidgetManagerTest, ModalMasksReachOnlyTheWidgetsBelow) {
    Probe* modal = Add("m");
    Add("k", {}, modal);
    Add("z");
    // The second mask takes Update and Draw from what lies beneath, so panel, a and b fall silent
    // while the modal, its child and z above it carry on.
    mManager.AddBaseModalWithMasks(modal, {0, WidgetFlags::Update | WidgetFlags::Draw});
    EXPECT_EQ(Updated(), "mkz");
    EXPECT_EQ(Drawn(), "mkz");
}

TEST_F(WidgetManagerTest, KeepsNoLinkToAWidgetThatIsGone) {
    for (const bool removeFirst : {true, false}) {
        Probe* victim = Add("victim", {0, 0, 50, 50});
        victim->mWantsFocus = true;
        // Asking for focus during its own removal must not make the manager point at the widget
        // again.
        victim->mOn["removed"] = [&] { mManager.SetFocus(victim); };
        mManager.mCtrlTabWidget = mA->mTabNext = victim;
        mManager.AddBaseModal(victim);
        MouseDown(mApp, 5, 5);
        if (removeFirst)
            victim->RemoveFromParent();
        else
            delete victim;
        EXPECT_FALSE(mManager.mFocusWidget || mManager.mPressedWidget || mManager.mOverWidget ||
                     mManager.mBaseModalWidget || mManager.mHeldButtons);
        mApp.ProcessDeferredDeletions();
        // Checked after the deletions have run, since a widget that was merely removed exists
        // until then.
        EXPECT_FALSE(mManager.mCtrlTabWidget || mA->mTabNext);
        MouseUp(mApp, 5, 5);
    }
}

TEST_F(WidgetManagerTest, HooksMayRemoveTheWidgetThatIsNextInLine) {
    MouseMove(mApp, 110, 110);
    mA->mOn["leave"] = [this] { mB->RemoveFromParent(); };
    MouseMove(mApp, 210, 110);
    // The next widget to enter would have been b, but the hook has just removed it, so the panel
    // behind takes its place.
    EXPECT_EQ(mManager.mOverWidget, mPanel);

    mA->mOn.clear();
    mA->mWantsFocus = true;
    mA->mOn["focus"] = [this] { mA->RemoveFromParent(); };
    MouseDown(mApp, 110, 110);
    EXPECT_FALSE(mManager.mPressedWidget || mA->mIsDown);
}

TEST_F(WidgetManagerTest, OverlaysAreDrawnByPriorityBeneathHigherContainers) {
    mA->mOn["draw"] = [this] { mA->DeferOverlay(20), mA->DeferOverlay(5); };
    mB->mOn["draw"] = [this] { mB->DeferOverlay(5); };
    Add("low");
    Add("high")->mPriority = 10;
    mManager.DrawScreen();
    // Overlays of priority 5 come before the container of priority 10, and the one of 20 comes
    // after it. The snapshot pass below ends with high, so the overlay of 20 is absent there.
    EXPECT_THAT(mEvents, ElementsAre("panel draw", "a draw", "b draw", "low draw", "a overlay 110,110",
                                     "b overlay 200,110", "high draw", "a overlay 110,110"));
    Graphics snapshot;
    EXPECT_EQ(Visit([&] { mManager.DrawTopWidgetsTo(&snapshot); }), "panelablowabhigh");
}

TEST_F(WidgetManagerTest, MapsWindowToScreenCoordinates) {
    mManager.SetMouseMapping({0, 0, 800, 600}, {240, 0, 1440, 1080});
    int x = 1679, y = 541;
    mManager.MapMouseCoords(x, y);
    // (1679 - 240) * 800 / 1440 is 799.4 and 541 * 600 / 1080 is 300.6; the fractions are cut off.
    EXPECT_EQ((Point{x, y}), (Point{799, 300}));
}

} // namespace
} // namespace larkmead::test
