#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace larkmead::test {

/// A running copy of the real program. It shares the test's sandbox and runs headless. Every wait ends as
/// soon as its event comes; the time limits only keep a broken test from hanging.
class ChildProcess {
public:
    /// `environment` holds "NAME=value" entries to add; "NAME=" hides a variable's value.
    explicit ChildProcess(const std::vector<std::string>& arguments = {},
                          const std::vector<std::string>& environment = {});
    /// Kills the process when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Reads output until it holds the text; false when the process ends first. Debug prints are switched on.
    bool WaitForOutput(const std::string& text);

    /// Waits until the loading thread has finished, which means that the program is up.
    bool WaitUntilLoaded();

    void Signal(int signal);

    /// Waits for the end. The exit code, or minus the number of the signal that ended the process.
    int Wait();

    /// Standard output and standard error as far as they have been read.
    const std::string& Output() const { return mOutput; }

private:
    bool ReadMore();

    pid_t mPid = -1;
    int mPipe = -1;
    int mResult = 0;
    std::string mOutput;
};

} // namespace larkmead::test
