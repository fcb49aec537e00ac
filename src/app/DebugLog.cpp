#include "app/DebugLog.h"

#include "app/AppBase.h"
#include "data/ResourceTables.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"

#include <mutex>

namespace larkmead {

namespace {

std::mutex gLogLock;
/// Empty while the log is closed.
std::string gLogPath;

} // namespace

void OpenDebugLog() {
    CloseDebugLog();
    if (!gApp || GetIntConstant(L"logging") == 0)
        return;
    // Without a desktop this is the application-data folder, which may not have been made yet.
    const std::string folder = os::GetDesktopFolder();
    os::CreateFolderTree(folder);
    const std::lock_guard lock(gLogLock);
    gLogPath = folder + gApp->mProductName + ".log";
}

void CloseDebugLog() {
    const std::lock_guard lock(gLogLock);
    gLogPath.clear();
}

void WriteLog(const std::wstring& message, bool timeStamp) {
    const std::lock_guard lock(gLogLock);
    if (gLogPath.empty())
        return;
    const std::wstring prefix = timeStamp ? FormatLogTimeStamp(os::GetLocalTime()) : L"";
    // Opened anew for every line, so that the line is on disk however the program ends.
    os::AppendToFile(gLogPath, text::ToUtf16LittleEndian(prefix + message + L"\r\n"));
}

std::wstring FormatLogTimeStamp(const std::tm& time) {
    return text::Format(L"[%02d/%02d/%02d %02d:%02d:%02d] ", time.tm_mon + 1, time.tm_mday,
                        time.tm_year % 100, time.tm_hour, time.tm_min, time.tm_sec);
}

} // namespace larkmead
