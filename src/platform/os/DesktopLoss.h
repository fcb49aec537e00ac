#pragma once

#include <string>

// When the desktop goes away under the program (its X connection breaks, or its window is destroyed by
// someone else), the windowing library would end the process on the spot. These give the program a last word
// first.
namespace larkmead::os {

/// What to keep before the end. It runs once, on whichever thread noticed, and must not touch the window or
/// the display. Null: nothing.
void SetDesktopLossHandler(void (*keep)());

/// Catches the X errors that are fatal, once the video is up; nothing on another desktop or headless.
void WatchDesktopConnection();

/// Says why the program ends, runs the handler and ends the process with the code. Message boxes that the
/// handler asks for only go to the log. A second call from the handler ends at once; one from another thread
/// waits for the first.
[[noreturn]] void EndWithoutShutdown(const std::string& reason, int code);

/// `EndWithoutShutdown` with code 1.
[[noreturn]] void EndOnDesktopLoss(const std::string& reason);

} // namespace larkmead::os
