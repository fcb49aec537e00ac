#pragma once

#include <string>
#include <string_view>

// The "Fatal Error!" window. Nothing of a crashed process can be trusted with a window, so the process starts
// its program afresh in its own place, which also stops its other threads, its sound and its window.
namespace larkmead::crash {

inline constexpr char kReportFileName[] = "crash.txt";
inline constexpr char kErrorHeader[] = "An unexpected error has occurred!";

/// Safe in a signal handler. Returns only when the program cannot be started. The path is where the report
/// was saved, empty when it could not be.
void RestartForErrorWindow(std::string_view report, const char* reportPath);

/// In a program started that way: shows the window and ends the process. In any other it does nothing.
void RunErrorWindowIfRestarted();

/// Blocks until the window is closed. The box cannot scroll, so it shows only the start of the report.
void ShowErrorWindow(const std::string& report, const std::string& reportPath);

} // namespace larkmead::crash
