#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace larkmead::os {

/// Monotonic milliseconds. The count wraps at 32 bits, so compare ticks only through their difference.
uint32_t GetTickCount();

/// Nothing happens for a time that is not positive.
void Sleep(int milliseconds);

/// The date and time on the wall, in the user's time zone.
std::tm GetLocalTime();

/// `GetLocalTime` in a `strftime` format.
std::string FormatLocalTime(const char* format);

/// While one lives, `GetTickCount` stands still. `Sleep` on the thread that made it moves the time on and
/// returns at once; other threads sleep in real time and move nothing. They do not nest.
class ManualClock {
public:
    explicit ManualClock(uint32_t start = 1'000'000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(uint32_t milliseconds);
};

} // namespace larkmead::os
