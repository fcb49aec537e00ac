#pragma once

#include "app/GameApp.h"
#include "platform/os/Clock.h"
#include "platform/os/Keys.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"
#include "platform/os/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs a real application headless, on a clock that moves only when the test does.
//
//     test::TestApp app;
//     app.AddDialog(new SomeMenu);
//     test::Click(app, 400, 300);
//     test::RunUpdates(app, 50);
//     EXPECT_EQ(test::ScreenPixel(app, 10, 10), 0xFFFF0000);
//
// For another application class, make an `AppEnvironment` first, then the application, and initialise it.
namespace larkmead::test {

/// The manual clock and a record of the message boxes. Make it before the application; it puts the process's
/// shared state back when it goes.
class AppEnvironment {
public:
    AppEnvironment();
    ~AppEnvironment();

    /// The texts of the boxes shown so far, including those other threads have asked for.
    std::vector<std::string> Popups();

    os::ManualClock mClock;
    std::vector<os::MessageBox> mBoxes;
};

/// An 800 by 600 game application in a window, with its device, widget manager and sound but no intro screens
/// and no loading thread. Its data folder is the sandbox. It counts as running, and the screen starts black.
class TestApp : public AppEnvironment, public GameApp {
public:
    /// For a subclass, or a test that sets something up first: call `Initialize` yourself.
    struct Uninitialized {};

    TestApp();
    explicit TestApp(Uninitialized);
    ~TestApp() override;

    void Initialize() override;
    void LoadInBackground() override {}

protected:
    void StartIntro() override {}
};

/// A fixture that holds a `TestApp`.
class AppTest : public testing::Test {
protected:
    TestApp mApp;
};

// Time.

/// Exactly that many updates, each followed by a fractional update of one step and 10 ms on the clock.
/// Waiting input is handled first; nothing is drawn.
void RunUpdates(AppBase& app, int count = 1);

/// Updates until the condition holds; false when it still does not after the limit.
bool RunUntil(AppBase& app, const std::function<bool()>& condition, int maxUpdates = 5000);

/// The real main loop, with its pacing and drawing, for that long on the clock.
void RunLoopFor(AppBase& app, int milliseconds);

/// Runs the loading thread to its end, then the update that takes its work over.
void FinishLoading(AppBase& app);

// The screen.

/// Draws what is dirty, as the loop does. True when a frame was presented.
bool Draw(AppBase& app);

/// Draws what is dirty and returns the logical screen, without the cursor, as opaque ARGB pixels row by row.
std::vector<uint32_t> ScreenPixels(AppBase& app);
uint32_t ScreenPixel(AppBase& app, int x, int y);

// Input. Each call goes through the window and the input queue and has been handled when it returns; no
// update runs. Positions are those of the logical screen.

enum class Button { Left, Right, Middle };

void Send(AppBase& app, os::MessageId id, uint32_t wParam = 0, uint32_t lParam = 0);
void MouseMove(AppBase& app, int x, int y);
void MouseDown(AppBase& app, int x, int y, Button button = Button::Left);
void MouseUp(AppBase& app, int x, int y, Button button = Button::Left);
void Click(AppBase& app, int x, int y, Button button = Button::Left);
void DoubleClick(AppBase& app, int x, int y);
void Wheel(AppBase& app, int notches);
void KeyDown(AppBase& app, int key);
void KeyUp(AppBase& app, int key);
/// Down and up; Backspace, Tab, Enter, Esc and Space also send their character.
void PressKey(AppBase& app, int key);
/// One character message each.
void TypeText(AppBase& app, const std::wstring& text);
/// Makes the window the active one, or not.
void SetActive(AppBase& app, bool active);

} // namespace larkmead::test
