#pragma once

#include <ctime>
#include <string>

namespace larkmead {

/// Starts the testers' log, "<product name>.log" on the desktop, if the constant "logging" is not zero.
void OpenDebugLog();
void CloseDebugLog();

/// Appends one line to the log while it is open. Any thread may call it.
void WriteLog(const std::wstring& message, bool timeStamp = true);

/// The prefix of a time-stamped line: "[MM/DD/YY HH:MM:SS] ".
std::wstring FormatLogTimeStamp(const std::tm& time);

} // namespace larkmead
