/*
 * Connects the application to the crash reporter through two callbacks, which check gApp because a
 * crash can come while there is no application.
 */
#include "app/CrashHandler.h"

#include "app/AppBase.h"
#include "platform/crash/Crash.h"

namespace larkmead {

namespace {

void TellApplication() {
    if (gApp)
        gApp->OnCrash();
}

std::string DescribeApplication() {
    return gApp ? gApp->GetGameCrashInfo() : std::string();
}

} // namespace

void InstallCrashHandler() {
    crash::Install({.onCrash = TellApplication, .describeProgram = DescribeApplication});
}

} // namespace larkmead
