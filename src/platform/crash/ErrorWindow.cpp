#include "platform/crash/ErrorWindow.h"

#include "platform/os/Clipboard.h"
#include "platform/os/Environment.h"
#include "platform/os/MessageBox.h"

#include <SDL.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <sys/prctl.h>
#include <unistd.h>

namespace larkmead::crash {

namespace {

/// Carries the report to the restarted program.
constexpr char kReportVariable[] = "LARKMEAD_CRASH_REPORT";

constexpr int kShownLines = 20;
constexpr std::size_t kShownColumns = 110;

/// A clipboard text is there only while its owner answers requests for it, and a process that shows a message
/// box answers none. So a second process owns it until this one ends.
void OfferOnClipboard(const std::string& text) {
    const pid_t parent = getpid();
    if (fork() != 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == parent && os::SetClipboardText(text)) {
        for (SDL_Event event; SDL_WaitEvent(&event);) {
        }
    }
    _exit(EXIT_SUCCESS);
}

} // namespace

void RestartForErrorWindow(std::string_view report) {
    static std::array<char, 40 * 1024> variable;
    static std::array<char*, 1024> environment;
    std::snprintf(variable.data(), variable.size(), "%s=%.*s", kReportVariable, int(report.size()),
                  report.data());
    environment[0] = variable.data();
    for (std::size_t i = 0; environ[i] && i + 2 < environment.size(); ++i)
        environment[i + 1] = environ[i];

    char* const arguments[] = {program_invocation_name, nullptr};
    execve("/proc/self/exe", arguments, environment.data());
}

void RunErrorWindowIfRestarted() {
    const std::string report = os::GetEnvironment(kReportVariable);
    if (report.empty())
        return;
    unsetenv(kReportVariable);
    // Whatever is still open belonged to the game: its locks, its devices, its line to the desktop.
    closefrom(STDERR_FILENO + 1);
    OfferOnClipboard(report);
    ShowErrorWindow(report);
    os::ExitProcess(EXIT_FAILURE);
}

void ShowErrorWindow(const std::string& report) {
    std::string text = std::string(kErrorHeader) + "\n\n";
    std::istringstream lines(report);
    std::string line;
    for (int count = 0; count < kShownLines && std::getline(lines, line); ++count)
        text += line.substr(0, kShownColumns) + "\n";
    text += std::string("\nThe whole report is in ") + kReportFileName +
            " and, while this window is open, on the clipboard.";
    os::ShowChoiceBox(text, "Fatal Error!", os::MB_ICONERROR, {"Close Now"});
}

} // namespace larkmead::crash
