#pragma once

namespace larkmead {

/// From now on a crash leaves a report, with the application's state when there is an application. Call it
/// first thing in `main`.
void InstallCrashHandler();

} // namespace larkmead
