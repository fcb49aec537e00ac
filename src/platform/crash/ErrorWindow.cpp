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
constexpr char kReportPathVariable[] = "LARKMEAD_CRASH_FILE";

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

void RestartForErrorWindow(std::string_view report, const char* reportPath) {
    static std::array<char, 40 * 1024> variable;
    static std::array<char, 4200> pathVariable;
    static std::array<char*, 1024> environment;
    std::snprintf(variable.data(), variable.size(), "%s=%.*s", kReportVariable, int(report.size()),
                  report.data());
    std::snprintf(pathVariable.data(), pathVariable.size(), "%s=%s", kReportPathVariable, reportPath);
    environment[0] = variable.data();
    environment[1] = pathVariable.data();
    for (std::size_t i = 0; environ[i] && i + 3 < environment.size(); ++i)
        environment[i + 2] = environ[i];

    char* const arguments[] = {program_invocation_name, nullptr};
    execve("/proc/self/exe", arguments, environment.data());
}

void RunErrorWindowIfRestarted() {
    const std::string report = os::GetEnvironment(kReportVariable);
    if (report.empty())
        return;
    const std::string reportPath = os::GetEnvironment(kReportPathVariable);
    unsetenv(kReportVariable);
    unsetenv(kReportPathVariable);
    // Whatever is still open belonged to the game: its locks, its devices, its line to the desktop.
    closefrom(STDERR_FILENO + 1);
    OfferOnClipboard(report);
    ShowErrorWindow(report, reportPath);
    os::ExitProcess(EXIT_FAILURE);
}

void ShowErrorWindow(const std::string& report, const std::string& reportPath) {
    std::string text = std::string(kErrorHeader) + "\n\n";
    std::istringstream lines(report);
    std::string line;
    for (int count = 0; count < kShownLines && std::getline(lines, line); ++count)
        text += line.substr(0, kShownColumns) + "\n";
    if (reportPath.empty())
        text +=
            "\nThe report could not be saved to a file; while this window is open, it is on the clipboard.";
    else
        text +=
            "\nThe whole report is in " + reportPath + " and, while this window is open, on the clipboard.";
    os::ShowChoiceBox(text, "Fatal Error!", os::MB_ICONERROR, {"Close Now"});
}

} // namespace larkmead::crash
