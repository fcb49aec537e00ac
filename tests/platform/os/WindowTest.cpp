#include "platform/os/Window.h"

#include "platform/os/Clock.h"
#include "platform/os/SingleInstance.h"

#include <gtest/gtest.h>

namespace larkmead::os {
namespace {

TEST(OsWindow, MovesCollapseAndTheTimerComesLastAndOnceAcrossTheClocksWrap) {
    ManualClock clock(0xFFFFFFFA);
    Window window;
    window.SetTimer(10);
    clock.Advance(9);
    EXPECT_FALSE(window.PeekMessage());

    clock.Advance(50);
    window.PostMessage(WM_MOUSEMOVE, 0, PackWords(1, 1));
    window.PostMessage(WM_MOUSEMOVE, 0, PackWords(2, 2));
    window.PostMessage(WM_LBUTTONDOWN, 0, PackWords(-3, 3));
    EXPECT_EQ(window.PeekMessage(), (Message{window.GetId(), WM_MOUSEMOVE, 0, PackWords(2, 2)}));
    EXPECT_EQ(window.PeekMessage()->id, WM_LBUTTONDOWN);
    EXPECT_EQ(window.PeekMessage()->id, WM_TIMER);
    EXPECT_FALSE(window.PeekMessage());
    EXPECT_EQ(Window::GetCursorPos(), (Position{-3, 3}));
}

TEST(OsWindow, TheNewestFrameOfAnyThreadWins) {
    Window window;
    const uint32_t first[] = {1, 2, 3, 4};
    const uint32_t padded[] = {1, 2, 99, 5, 6, 99};
    window.ShowFrame(first, 2, 2, 2);
    std::thread([&] { window.ShowFrame(padded, 2, 2, 3); }).join();
    EXPECT_EQ(window.GetFrame().pixels, (std::vector<uint32_t>{1, 2, 5, 6}));
}

TEST(OsSingleInstance, ALaterCopyCallsTheFirstAndTakesOverWhenItIsGone) {
    {
        SingleInstance first("Game");
        SingleInstance second("Game");
        EXPECT_FALSE(first.IsAnotherRunning());
        ASSERT_TRUE(second.IsAnotherRunning());
        EXPECT_FALSE(first.TakeNotification());
        second.NotifyFirst();
        EXPECT_TRUE(first.TakeNotification());
        EXPECT_FALSE(first.TakeNotification());
    }
    EXPECT_FALSE(SingleInstance("Game").IsAnotherRunning());
}

} // namespace
} // namespace larkmead::os
