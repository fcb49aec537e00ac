/*
 * Crashes child processes in various ways and checks the report each one leaves behind, then
 * checks the text of the error window. ReportOf is the shared path: it runs an action in a
 * death-test child that has set its report folder and called crash::Install, expects the given
 * signal, and hands the written report back to the parent. The window test needs no crash, since
 * it catches the message box through a handler.
 */
#include "platform/crash/Crash.h"

#include "platform/crash/ErrorWindow.h"
#include "platform/os/MessageBox.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <csignal>
#include <mutex>
#include <thread>

#include <sys/resource.h>

namespace larkmead::test {

// Outside the anonymous namespace, so that the report can name them.
__attribute__((noinline)) int RecurseForEver(volatile int* depth) {
    // The volatile local passed down by address and the addition after the call keep each frame
    // alive, so the recursion cannot become a loop that never fills the stack.
    volatile int next = *depth + 1;
    return next > 0 ? RecurseForEver(&next) + next : 0;
}

// The volatile pointer hides the null from the optimizer. The abort after the call keeps it from
// being a tail call, so this function stays on the stack to be named, and a call that did return
// would end in SIGABRT and fail the case.
__attribute__((noinline, no_sanitize("undefined"))) void CallNowhere() {
    void (*volatile nowhere)() = nullptr;
    nowhere();
    std::abort();
}

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// Global so that lambdas without captures, which convert to plain function pointers, can reach it.
// It is locked only in the child process.
std::mutex gHeldLock;

void OverflowStack() {
    volatile int depth = 0;
    RecurseForEver(&depth);
}

// PrepareThread runs on the new thread itself, and the comma operator puts it before the overflow.
void OverflowAnotherThread() {
    std::thread([] { crash::PrepareThread(), OverflowStack(); }).join();
}

// Either thread may be the first to fault, so the expected report fits both.
void CrashTwoThreads() {
    std::jthread first(crash::CrashOnPurpose), second(crash::CrashOnPurpose);
}

std::string DescribeGame() {
    return "Game: well\r\n";
}

/// Crashes a child process and returns its "crash.txt".
std::string ReportOf(void (*action)(), int signal,
                     crash::Options options = {.describeProgram = DescribeGame}) {
    const auto run = [&] {
        const rlimit noCoreFile{};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        crash::SetReportFolder(SandboxDir() / "reports/");
        crash::Install(options);
        action();
    };
    // Each case reads only its own report, never one a case before it left.
    std::filesystem::remove(SandboxDir() / "reports/crash.txt");
    // The pattern leaves out the first letter to match both "Exception" and "Unknown exception".
    EXPECT_EXIT(run(), testing::KilledBySignal(signal), "An unexpected error has occurred!\n.*xception");
    return ReadFile("reports/crash.txt");
}

// SIGSYS is 31 on Linux, which is the 0x1f in the last case.
TEST(CrashDeathTest, NamesTheFaultAndWhereItHappened) {
    const struct {
        void (*action)();
        int signal;
        const char* start;
        const char* function;
    } cases[] = {
        {crash::CrashOnPurpose, SIGSEGV, "Exception: Access Violation (code 0xc0000005) at",
         "CrashOnPurpose()+"},
        {CrashTwoThreads, SIGSEGV, "Exception: Access Violation", "CrashOnPurpose()+"},
        {CallNowhere, SIGSEGV, "Exception: Access Violation", "CallNowhere()+"},
        {OverflowStack, SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd)", "RecurseForEver"},
        {OverflowAnotherThread, SIGSEGV, "Exception: Stack Overflow", "RecurseForEver"},
        {std::abort, SIGABRT, "Exception: Abort", "abort+"},
        {[] { std::raise(SIGSYS); }, SIGSYS, "Unknown exception: (code 0x1f) at address",
         "testing::Test::Run"},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(ReportOf(test.action, test.signal),
                    AllOf(StartsWith(test.start), HasSubstr(test.function), HasSubstr("\nFlags:"),
                          HasSubstr("\nLinux Ver: "), testing::EndsWith("\n\nGame: well\n\n")));
    }
}

TEST(CrashDeathTest, GoesOnWithoutAHookThatCrashesOrIsStuck) {
    EXPECT_THAT(
        ReportOf(std::abort, SIGABRT, {.onCrash = crash::CrashOnPurpose, .describeProgram = DescribeGame}),
        AllOf(StartsWith("Exception: Abort"), HasSubstr("Game: well")));

    // The crashing thread never unlocks, so a hook that waits for this lock cannot return.
    const auto crashHoldingLock = [] {
        std::thread([] { gHeldLock.lock(), crash::CrashOnPurpose(); }).join();
    };
    const crash::Options stuck{.onCrash = [] { gHeldLock.lock(); },
                               .describeProgram = DescribeGame,
                               .patience = std::chrono::milliseconds(500)};
    EXPECT_THAT(ReportOf(crashHoldingLock, SIGSEGV, stuck),
                AllOf(StartsWith("Exception: Access Violation"), HasSubstr("Game: well")));
}

TEST(CrashWindowTest, OffersOnlyCloseNowAndFitsTheScreen) {
    const LogCapture quiet;
    os::MessageBox box;
    // Keeps a copy of the latest box shown and answers 0.
    os::SetMessageBoxHandler([&](const os::MessageBox& shown) { return box = shown, 0; });
    // More than 5,500 characters go in, yet the text must stay under 400, so the message has to be
    // shortened while its first line survives.
    crash::ShowErrorWindow("Exception: first\n" + std::string(5000, 'x') + std::string(500, '\n'),
                           "/home/ada/crash.txt");
    EXPECT_EQ(box.caption, "Fatal Error!");
    EXPECT_THAT(box.buttons, testing::ElementsAre("Close Now"));
    EXPECT_THAT(box.text, StartsWith("An unexpected error has occurred!\n\nException: first\n"));
    EXPECT_THAT(box.text, HasSubstr("The whole report is in /home/ada/crash.txt and"));
    EXPECT_LT(box.text.size(), 400u);

    crash::ShowErrorWindow("Exception: second\n", "");
    // The handler refers to the local box, so it is replaced before box goes out of scope.
    os::SetMessageBoxHandler({});
    EXPECT_THAT(box.text, HasSubstr("could not be saved"));
}

} // namespace
} // namespace larkmead::test
