#pragma once

#include <cstdint>
#include <optional>

// The screen the game is shown on. Main thread only.
namespace larkmead::os {

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

struct Position {
    int x = 0;
    int y = 0;

    bool operator==(const Position&) const = default;
};

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Area&) const = default;
};

/// The size of the primary display.
Size GetDesktopSize();

/// The part of the primary display that panels and docks leave free.
Area GetWorkArea();

struct ScreenSaverState {
    /// The idle time after which the screen saver starts; 0 when it is off or the desktop does not tell.
    int timeoutSeconds = 0;
    bool running = false;
    /// The time since the user's last input to any program.
    std::optional<uint32_t> idleMilliseconds{};
};

ScreenSaverState GetScreenSaverState();

/// Lets the screen saver start, or holds it off.
void AllowScreenSaver(bool allow);

/// What the functions above report in headless mode.
struct HeadlessDesktop {
    Size size{1024, 768};
    /// The whole desktop when not given.
    std::optional<Area> workArea{};
    ScreenSaverState screenSaver{};
};

/// For tests; `SetHeadlessDesktop({})` restores the default.
void SetHeadlessDesktop(const HeadlessDesktop& desktop);

} // namespace larkmead::os
