#include "platform/crash/Crash.h"

#include "platform/crash/ErrorWindow.h"
#include "platform/crash/Report.h"
#include "platform/os/Environment.h"
#include "platform/os/Folders.h"

#include <array>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace larkmead::crash {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

Options gOptions;
bool gShowWindow = false;
/// Fixed memory, so that the handler needs no allocation to find it.
std::array<char, 4096> gReportPath{};
bool gReportWritten = false;

/// The thread that crashed first; it alone touches what follows.
std::atomic<pid_t> gReportingThread = 0;
Report gReport;
Stack gStack;
sigjmp_buf gStepExit;
volatile std::sig_atomic_t gInStep = false;

/// The stack that a thread's signal handlers run on, since its own may be used up.
class SignalStack {
public:
    SignalStack() {
        const stack_t stack{.ss_sp = mMemory.get(), .ss_flags = 0, .ss_size = kSize};
        sigaltstack(&stack, &mPrevious);
    }
    ~SignalStack() { sigaltstack(&mPrevious, nullptr); }

private:
    static constexpr std::size_t kSize = 512 * 1024;

    std::unique_ptr<char[]> mMemory = std::make_unique_for_overwrite<char[]>(kSize);
    stack_t mPrevious{};
};

void SetHandler(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(signal, &action, nullptr);
}

/// 0 stops it.
void SetStepTimer(std::chrono::milliseconds time) {
    itimerval timer{};
    timer.it_value.tv_sec = time.count() / 1000;
    timer.it_value.tv_usec = time.count() % 1000 * 1000;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void AbandonStep() {
    if (gInStep)
        siglongjmp(gStepExit, 1);
}

void OnStepTimeout(int signal, siginfo_t*, void*) {
    if (gettid() == gReportingThread)
        AbandonStep();
    else
        tgkill(getpid(), gReportingThread, signal);
}

/// Runs one step of the report; false when it crashed or got stuck.
template <typename Step>
bool Attempt(const Step& step) {
    volatile bool finished = false;
    if (sigsetjmp(gStepExit, 1) == 0) {
        gInStep = true;
        SetStepTimer(gOptions.patience);
        step();
        finished = true;
    }
    gInStep = false;
    SetStepTimer({});
    return finished;
}

void WriteAll(int file, std::string_view text) {
    for (ssize_t written = 0; !text.empty(); text.remove_prefix(written)) {
        written = write(file, text.data(), text.size());
        if (written <= 0)
            return;
    }
}

/// Makes the folders on the way to the file, as far as they are missing. Safe in a signal handler.
void MakeFoldersFor(char* path) {
    for (char* slash = std::strchr(path + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        mkdir(path, 0777);
        *slash = '/';
    }
}

void WriteCrashFile() {
    gReportWritten = false;
    MakeFoldersFor(gReportPath.data());
    const int file = open(gReportPath.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return;
    WriteAll(file, gReport.GetText());
    WriteAll(file, "\n");
    gReportWritten = close(file) == 0;
}

void WriteToStandardError() {
    for (const std::string_view part : {std::string_view(kErrorHeader), {"\n"}, gReport.GetText()})
        WriteAll(STDERR_FILENO, part);
}

void AppendStack(ucontext_t& context) {
    const mcontext_t registers = context.uc_mcontext;
    Attempt([&] { WalkStack(context, gStack); });
    context.uc_mcontext = registers;
    if (gStack.count == 0)
        Attempt([&] { WalkFramePointers(context, gStack); });

    const std::size_t start = gReport.GetText().size();
    for (const FrameStyle style : {FrameStyle::Demangled, FrameStyle::Mangled, FrameStyle::AddressOnly}) {
        gReport.Truncate(start);
        if (Attempt([style] { DescribeStack(gReport, gStack, style); }))
            return;
    }
}

void AppendProgramText() {
    const std::string text = gOptions.describeProgram();
    if (!text.empty()) {
        gReport.Append("\n");
        gReport.Append(text);
    }
}

void WriteReport(const siginfo_t& signal, ucontext_t& context) {
    DescribeFault(gReport, signal, context);
    Attempt([&] { DescribeModule(gReport, context); });
    gReport.Append("\n");
    AppendStack(context);
    gReport.Append("\n");
    DescribeRegisters(gReport, context);
    gReport.Append("\n");
    Attempt([] { DescribeSystem(gReport); });

    // This much is put on disk before any of the program's own code gets to run.
    Attempt(WriteCrashFile);
    if (gOptions.onCrash)
        Attempt(gOptions.onCrash);
    if (gOptions.describeProgram && Attempt(AppendProgramText))
        Attempt(WriteCrashFile);
    Attempt(WriteToStandardError);
}

[[noreturn]] void DieOf(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(EXIT_FAILURE);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    pid_t reportingThread = 0;
    const bool isFirst = gReportingThread.compare_exchange_strong(reportingThread, gettid());
    while (!isFirst && reportingThread != gettid())
        pause(); // The thread that reports ends the process.

    // A step that crashes or runs out of time must be able to interrupt this handler.
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    if (!isFirst) {
        AbandonStep();
        DieOf(signal);
    }

    SetHandler(SIGALRM, OnStepTimeout);
    std::signal(SIGPIPE, SIG_IGN);
    WriteReport(*info, *static_cast<ucontext_t*>(context));
    if (gShowWindow)
        RestartForErrorWindow(gReport.GetText(), gReportWritten ? gReportPath.data() : "");
    DieOf(signal);
}

} // namespace

void SetReportFolder(const std::string& folder) {
    const std::string path = folder + kReportFileName;
    if (path.size() < gReportPath.size())
        std::memcpy(gReportPath.data(), path.c_str(), path.size() + 1);
}

void Install(const Options& options) {
    RunErrorWindowIfRestarted();
    if (gReportPath[0] == '\0')
        SetReportFolder(os::GetUserDataFolder());
    gOptions = options;
    gShowWindow = !os::IsHeadless();
    PrepareThread();
    for (const int signal : kFatalSignals)
        SetHandler(signal, OnFatalSignal);
}

void PrepareThread() {
    thread_local const SignalStack stack;
}

// Hidden from the sanitizers, which would stop the program before the fault.
__attribute__((no_sanitize("address", "undefined"))) void CrashOnPurpose() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 0;
    std::abort();
}

} // namespace larkmead::crash
