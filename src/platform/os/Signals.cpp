#include "platform/os/Signals.h"

#include <atomic>
#include <csignal>
#include <ctime>

namespace larkmead::os {

namespace {

// Tools such as `make` and `timeout` deliver one request twice, so a quick repeat must not end the process.
constexpr time_t kPatienceSeconds = 3;

std::atomic<bool> gQuitSignal = false;
std::atomic<time_t> gGiveUpTime = 0;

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
}

} // namespace

void CatchQuitSignals() {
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

} // namespace larkmead::os
