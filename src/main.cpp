/*
 * Sets up crash and signal handling before the application exists, then runs it to its end.
 */
#include "app/CrashHandler.h"
#include "app/MyGameApp.h"
#include "platform/os/Environment.h"
#include "platform/os/Signals.h"

#include <algorithm>

int main(int argc, char** argv) {
    using namespace larkmead;

    InstallCrashHandler();
    os::CatchQuitSignals();
    // Skips the program name; with `argc` 0 the list is empty.
    os::SetCommandLine({argv + std::min(argc, 1), argv + argc});

    MyGameApp app;
    app.Initialize();
    app.Run();
    return 0;
}
