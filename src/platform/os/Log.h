#pragma once

#include <functional>
#include <string>

// Diagnostics for whoever runs or maintains the game. Callable from any thread; texts are UTF-8.
namespace larkmead::os {

/// Reports a problem the game goes on after (a bad file, a missing asset) on standard error.
void LogWarning(const std::string& message);

/// Like `LogWarning`, but drops a text it has reported before. For code that runs every frame.
void LogWarningOnce(const std::string& message);

/// Developer chatter; reaches standard error only when LARKMEAD_DEBUG is set.
void DebugPrint(const std::string& text);

enum class LogLevel { Debug, Warning };
using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Sends everything to the sink instead (an empty one restores standard error) and forgets which warnings
/// were reported.
void SetLogSink(LogSink sink);

} // namespace larkmead::os
