#include "platform/os/Signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace larkmead::os {

namespace {

// Tools such as `make` and `timeout` deliver one request twice, so a quick repeat must not end the process.
constexpr time_t kPatienceSeconds = 3;

std::atomic<bool> gQuitSignal = false;
std::atomic<time_t> gGiveUpTime = 0;
/// Read and write ends of a pipe that gets a byte for each signal.
int gQuitPipe[2] = {-1, -1};

void OnQuitSignal(int number) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (gGiveUpTime == 0) {
        gGiveUpTime = now.tv_sec + kPatienceSeconds;
    } else if (now.tv_sec >= gGiveUpTime) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    gQuitSignal = true;
    if (gQuitPipe[1] >= 0) {
        const int savedError = errno;
        [[maybe_unused]] const ssize_t written = write(gQuitPipe[1], "q", 1);
        errno = savedError;
    }
}

} // namespace

void CatchQuitSignals() {
    if (gQuitPipe[0] < 0 && pipe2(gQuitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        gQuitPipe[0] = gQuitPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    // A hang-up that is ignored already, as under `nohup`, stays so.
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
}

bool TakeQuitSignal() {
    return gQuitSignal.exchange(false);
}

bool QuitSignalPending() {
    return gQuitSignal;
}

int GetQuitSignalDescriptor() {
    return gQuitPipe[0];
}

} // namespace larkmead::os
