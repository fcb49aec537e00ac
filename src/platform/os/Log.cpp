/*
 * Passes every message through Emit, which under one lock hands it to the sink or, without one,
 * filters it for standard error.
 */
#include "platform/os/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace larkmead::os {

namespace {

// Recursive because LogWarningOnce still holds it when Emit locks it again.
std::recursive_mutex gLock;
LogSink gSink;
// Whole texts are compared, so a message with a changing number counts as new each time.
std::set<std::string> gReported;

void Emit(LogLevel level, const std::string& text) {
    // Read once, at the first message; an empty value counts as set.
    static const bool showDebug = std::getenv("LARKMEAD_DEBUG") != nullptr;
    const std::lock_guard lock(gLock);
    if (gSink)
        gSink(level, text);
    else if (level == LogLevel::Warning || showDebug)
        std::fprintf(stderr, "larkmead2: %s%s", text.c_str(), text.ends_with('\n') ? "" : "\n");
}

} // namespace

void LogWarning(const std::string& message) {
    Emit(LogLevel::Warning, message);
}

void LogWarningOnce(const std::string& message) {
    const std::lock_guard lock(gLock);
    if (gReported.insert(message).second)
        LogWarning(message);
}

void DebugPrint(const std::string& text) {
    Emit(LogLevel::Debug, text);
}

void SetLogSink(LogSink sink) {
    const std::lock_guard lock(gLock);
    gSink = std::move(sink);
    gReported.clear();
}

} // namespace larkmead::os
