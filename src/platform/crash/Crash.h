#pragma once

#include <chrono>
#include <string>

// Turns a fatal signal on any thread into a report in "crash.txt" (see `SetReportFolder`) and on standard
// error, shows it in the "Fatal Error!" window unless headless, and ends the process.
namespace larkmead::crash {

/// The hooks may be null. They run on the thread that crashed, whatever state it is in: one that crashes in
/// turn, or gets stuck on a lock, is abandoned and the report goes on without it.
struct Options {
    void (*onCrash)() = nullptr;
    /// The text that ends the report.
    std::string (*describeProgram)() = nullptr;
    /// How long one step of the report may take.
    std::chrono::milliseconds patience{2000};
};

/// Call it first thing in `main`. The window is shown by a fresh start of the program, which never returns
/// from here.
void Install(const Options& options);

/// The folder that "crash.txt" is written to (made when missing), ending in '/'. Until it is set, the user's
/// data folder. Set it before any other thread runs.
void SetReportFolder(const std::string& folder);

/// Gives the calling thread a stack to report its own stack overflow on. Every thread that runs game code
/// should start with it; any other kind of crash is reported without.
void PrepareThread();

/// Writes through a null pointer.
[[noreturn]] void CrashOnPurpose();

} // namespace larkmead::crash
