/*
 * Wraps what the process gets from the system: variables, arguments, ids, memory, its exit and the
 * desktop's URL helper.
 */
#include "platform/os/Environment.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace larkmead::os {

namespace {

std::vector<std::string> gCommandLine;

} // namespace

bool IsHeadless() {
    // Any value that is not empty counts, so LARKMEAD_HEADLESS=0 also means headless.
    return !GetEnvironment("LARKMEAD_HEADLESS").empty() || !GetEnvironment("CI").empty();
}

std::string GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void SetCommandLine(std::vector<std::string> arguments) {
    gCommandLine = std::move(arguments);
}

const std::vector<std::string>& GetCommandLine() {
    return gCommandLine;
}

uint32_t GetCurrentThreadId() {
    return static_cast<uint32_t>(gettid());
}

uint64_t GetFreeMemory() {
    // Both factors are widened first: 2000000 pages of 4096 bytes are 8192000000, more than 32
    // bits hold.
    return static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES)) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void ExitProcess(int code) {
    // _Exit need not flush the C streams, so it is done here.
    std::fflush(nullptr);
    std::_Exit(code);
}

bool OpenUrl(const std::string& url) {
    // The helper would take a leading dash for an option.
    if (url.empty() || url.starts_with('-'))
        return false;
    // This comes after the test of the URL, so a refused one gives false in headless mode too.
    if (IsHeadless())
        return true;

    std::string program = "xdg-open";
    std::string argument = url;
    // The arguments go to the helper directly, without a shell, so the URL needs no quoting.
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    // The helper may live as long as the browser it starts.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // Tells only that the helper was started, not that it opened anything.
    return true;
}

} // namespace larkmead::os
