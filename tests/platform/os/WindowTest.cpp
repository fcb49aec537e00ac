/*
 * Checks a window's message queue, timer, frame and pointer, and the lock that finds a running
 * copy of the program. Tests post messages or SDL events and take them out again with PeekMessage,
 * or show pictures and read back the frame that the window keeps. Those that need a desktop change
 * the environment and run as death tests, so their settings end with the child process and its
 * exit code carries the result.
 */
#include "platform/os/Window.h"

#include "platform/os/Clock.h"
#include "platform/os/SingleInstance.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace larkmead::os {
namespace {

TEST(OsWindow, MovesCollapseAndTheTimerComesLastAndOnceAcrossTheClocksWrap) {
    // The clock starts 6 ms before its 32 bits wrap. A timer of 10 ms is due at 4, and after 9 ms
    // the clock shows 3, so comparing the plain numbers would fire it at once.
    ManualClock clock(0xFFFFFFFA);
    Window window;
    window.SetTimer(10);
    clock.Advance(9);
    EXPECT_FALSE(window.PeekMessage());

    // Several periods pass here, but just one WM_TIMER may come, and only after the posted
    // messages, although it was due before them.
    clock.Advance(50);
    window.PostMessage(WM_MOUSEMOVE, 0, PackWords(1, 1));
    window.PostMessage(WM_MOUSEMOVE, 0, PackWords(2, 2));
    window.PostMessage(WM_LBUTTONDOWN, 0, PackWords(-3, 3));
    EXPECT_EQ(window.PeekMessage(), (Message{window.GetId(), WM_MOUSEMOVE, 0, PackWords(2, 2)}));
    EXPECT_EQ(window.PeekMessage()->id, WM_LBUTTONDOWN);
    EXPECT_EQ(window.PeekMessage()->id, WM_TIMER);
    EXPECT_FALSE(window.PeekMessage());
    // The position is that of the last mouse message, with its negative x intact.
    EXPECT_EQ(Window::GetCursorPos(), (Position{-3, 3}));
}

TEST(OsWindow, TheNewestFrameOfAnyThreadWins) {
    Window window;
    const uint32_t first[] = {1, 2, 3, 4};
    // Rows are 3 pixels apart but 2 wide, so each 99 is padding that must not reach the frame.
    const uint32_t padded[] = {1, 2, 99, 5, 6, 99};
    window.ShowFrame(first, 2, 2, 2);
    std::thread([&] { window.ShowFrame(padded, 2, 2, 3); }).join();
    EXPECT_EQ(window.GetFrame().pixels, (std::vector<uint32_t>{1, 2, 5, 6}));
}

TEST(OsWindow, ChangesAnywhereInARowReachTheFrame) {
    Window window;
    // An odd width leaves a short rest at the end of a row that is compared in blocks. The columns
    // below lie at both ends, around multiples of 8, and far apart in one row.
    constexpr int kWidth = 37;
    std::vector<uint32_t> picture(kWidth * 3, 7);
    window.ShowFrame(picture.data(), kWidth, 3, kWidth);
    const std::vector<std::vector<int>> changes = {{0}, {36}, {0, 36}, {7, 8}, {15, 16, 17}, {31}, {5, 29}};
    for (const std::vector<int>& columns : changes) {
        // Changes add up in the middle one of three rows, so every step differs from the last
        // shown frame only in the columns listed.
        for (const int x : columns)
            ++picture[kWidth + x];
        window.ShowFrame(picture.data(), kWidth, 3, kWidth);
        EXPECT_EQ(window.GetFrame().pixels, picture) << "changed from column " << columns.front();
    }
}

TEST(OsWindow, AFrameIsComparedOnlyWhereTheCallerSaysItCanDiffer) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 5;
    // Areas may reach beyond the picture and are clipped: {-5, -5, 9, 6} covers columns 0 to 3 of
    // the first row and so finds pixels 0 and 2. {0, 1, 3, 9} ends before column 3 and finds
    // nothing, as does a negative width.
    const struct {
        Area changed;
        std::vector<int> seen; ///< Of the changed pixels: 0 and 2 in the first row, 3 and 36 in the last.
    } cases[] = {
        {{0, 0, kWidth, kHeight}, {0, 2, 3, 36}},
        {{2, 0, 35, 5}, {2, 3, 36}},
        {{0, 1, 3, 9}, {}},
        {{-5, -5, 9, 6}, {0, 2}},
        {{3, 4, 100, 100}, {3, 36}},
        {{3, 4, -1, 1}, {}},
    };
    for (const auto& [changed, seen] : cases) {
        Window window;
        std::vector<uint32_t> picture(kWidth * kHeight, 7);
        window.ShowFrame(picture.data(), kWidth, kHeight, kWidth, changed); // A first frame is taken whole.
        EXPECT_EQ(window.GetFrame().pixels, picture);
        std::vector<uint32_t> expected = picture;
        // The four pixels lie in different columns, so at % kWidth is enough to look one up in
        // `seen`. Those outside the area change in the picture but keep their 7 in the frame.
        for (const int at : {0, 2, (kHeight - 1) * kWidth + 3, kHeight * kWidth - 1}) {
            picture[at] = 8;
            if (std::ranges::count(seen, at % kWidth) == 1)
                expected[at] = 8;
        }
        window.ShowFrame(picture.data(), kWidth, kHeight, kWidth, changed);
        EXPECT_EQ(window.GetFrame().pixels, expected) << changed.x << ", " << changed.y;
    }
}

// Must run before the window is created. SDL's dummy driver then provides a desktop that shows
// nothing.
void UseDesktopWithoutPointers() {
    unsetenv("LARKMEAD_HEADLESS");
    unsetenv("CI");
    setenv("SDL_VIDEODRIVER", "dummy", true);
}

// In a process of its own, because it leaves headless mode.
TEST(OsWindowDeathTest, ADesktopThatGoesAwayClosesTheWindow) {
    const auto loseDesktop = [] {
        UseDesktopWithoutPointers();
        Window window;
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
        std::optional<Message> message = window.PeekMessage();
        // Other messages may come before WM_CLOSE. The loop ends without it when the queue is
        // empty, and the exit code is then 1.
        while (message && message->id != WM_CLOSE)
            message = window.PeekMessage();
        std::_Exit(message ? 0 : 1);
    };
    EXPECT_EXIT(loseDesktop(), testing::ExitedWithCode(0), "");
}

// In a process of its own, because it leaves headless mode. The desktop here has no pointers of its own.
TEST(OsWindowDeathTest, TheWindowScalesThePictureAndReportsPositionsInItsPixels) {
    const auto run = [] {
        UseDesktopWithoutPointers();
        Window window({.size = {1920, 1080}});
        std::vector<uint32_t> picture(800 * 600, 0xFF0000);
        window.ShowFrame(picture.data(), 800, 600, 800);
        // The picture is 1440 pixels wide in the middle of the window.
        SDL_Event press{};
        press.button.type = SDL_MOUSEBUTTONDOWN;
        press.button.windowID = 1; // The first window of the process.
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        // The picture is scaled by 1.8 and begins at x = 240, so this press is at 180 / 1.8 = 100
        // and 540 / 1.8 = 300 in its pixels.
        press.button.x = 240 + 180;
        press.button.y = 540;
        SDL_PushEvent(&press);
        std::optional<Message> message = window.PeekMessage();
        while (message && message->id != WM_LBUTTONDOWN)
            message = window.PeekMessage();
        if (!message || message->lParam != PackWords(100, 300))
            std::_Exit(1);
        // Such a desktop shows no colour pointer, and the caller keeps drawing its own.
        const ColorCursor cursor{{2, 2}, {0xFF0000FF, 0, 0, 0xFF0000FF}, {1, 1}};
        // Code 2 tells a wrong pointer from a wrong position, which exits with 1.
        std::_Exit(window.SetColorCursor(cursor) || window.IsShowingColorCursor() ? 2 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(OsWindow, WithoutADesktopThereIsNoColourPointer) {
    Window window;
    const ColorCursor cursor{{1, 1}, {0xFFFFFFFF}, {0, 0}};
    EXPECT_FALSE(window.SetColorCursor(cursor));
    EXPECT_FALSE(window.IsShowingColorCursor());
    EXPECT_EQ(window.GetCursor(), SystemCursor::Arrow);
}

// Both objects live in one process, so the lock must tell them apart there too. A notification
// waits until the first takes it, and is used up by that. The name is free again once the inner
// block has destroyed both.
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
