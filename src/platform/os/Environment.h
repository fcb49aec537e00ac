#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The process and what it was started with. Texts are UTF-8.
namespace larkmead::os {

/// True when LARKMEAD_HEADLESS or CI is set: no window on the desktop, no audio device, no message boxes.
bool IsHeadless();

/// The value of an environment variable; empty when it is not set.
std::string GetEnvironment(const char* name);

/// The program's arguments, without its own name.
void SetCommandLine(std::vector<std::string> arguments);
const std::vector<std::string>& GetCommandLine();

/// The system's id of the calling thread; never 0.
uint32_t GetCurrentThreadId();

/// The bytes of main memory that are not in use.
uint64_t GetFreeMemory();

/// Ends the process at once. Output is flushed but no destructor runs, so other threads may still be at work.
[[noreturn]] void ExitProcess(int code);

/// Hands an address or a file to the desktop's browser. False when the helper program cannot be started.
bool OpenUrl(const std::string& url);

} // namespace larkmead::os
