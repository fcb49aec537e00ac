/*
 * Gives the time and the sleeping that go with it, from the steady clock or from a counter that a
 * ManualClock puts in its place. The atomics switch the clock for the whole process, while
 * gThreadDrivesClock decides per thread whether Sleep waits or moves the counter.
 */
#include "platform/os/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace larkmead::os {

namespace {

std::atomic<bool> gManual = false;
std::atomic<uint32_t> gManualTick = 0;
thread_local bool gThreadDrivesClock = false;

} // namespace

uint32_t GetTickCount() {
    if (gManual)
        return gManualTick;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(int milliseconds) {
    if (milliseconds <= 0)
        return;
    // A negative time must not get this far: the cast would turn -1 into 4294967295 and set the
    // counter back by one.
    if (gThreadDrivesClock)
        gManualTick += static_cast<uint32_t>(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::tm GetLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string FormatLocalTime(const char* format) {
    const std::tm local = GetLocalTime();
    char text[128];
    // strftime returns 0 when the result does not fit, which makes the string empty.
    return {text, std::strftime(text, sizeof text, format, &local)};
}

ManualClock::ManualClock(uint32_t start) {
    // The tick is set before the switch, so a thread that sees gManual set finds the start value.
    gManualTick = start;
    gManual = true;
    gThreadDrivesClock = true;
}

// Has to run on the thread that made the clock, since it clears only its own thread's flag.
ManualClock::~ManualClock() {
    gManual = false;
    gThreadDrivesClock = false;
}

void ManualClock::Advance(uint32_t milliseconds) {
    gManualTick += milliseconds;
}

} // namespace larkmead::os
