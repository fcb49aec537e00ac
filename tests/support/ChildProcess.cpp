/*
 * Starts the game with its output sent into a pipe, and gathers that output in mOutput. Every wait
 * goes through ReadMore, which blocks until output, its end or the silence limit comes. Once the
 * process is reaped or fails to start, mPid is -1 and Signal does nothing.
 */
#include "support/ChildProcess.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace larkmead::test {

namespace {

// Applies to each single read, not to the whole run: any output starts the count again.
constexpr int kSilenceLimitMilliseconds = 60'000;

// The pointers lead into the strings themselves, so `texts` must stay alive and unchanged while
// they are used.
std::vector<char*> ToPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    std::vector<std::string> commandLine{GameDir() / "larkmead2"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    // Of two entries with one name, the first counts.
    std::vector<std::string> variables = environment;
    // Stands after the caller's entries and before the inherited ones, so a test can override it
    // but the outer environment cannot.
    variables.push_back("LARKMEAD_DEBUG=1");
    for (char** variable = environ; *variable; ++variable)
        variables.push_back(*variable);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (posix_spawn(&mPid, commandLine[0].c_str(), &actions, nullptr, ToPointers(commandLine).data(),
                    ToPointers(variables).data()) != 0) {
        ADD_FAILURE() << "cannot start " << commandLine[0];
        mPid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the pipe would never report its end, even after the
    // child had gone.
    close(ends[1]);
    mPipe = ends[0];
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    Wait();
    close(mPipe);
}

bool ChildProcess::ReadMore() {
    pollfd readable{mPipe, POLLIN, 0};
    if (poll(&readable, 1, kSilenceLimitMilliseconds) <= 0) {
        ADD_FAILURE() << "the program hangs; its output so far:\n" << mOutput;
        Signal(SIGKILL);
        return false;
    }
    char block[4096];
    const ssize_t count = read(mPipe, block, sizeof block);
    if (count > 0)
        mOutput.append(block, static_cast<size_t>(count));
    return count > 0;
}

bool ChildProcess::WaitForOutput(const std::string& text) {
    // Searches all output so far, so text split between two reads is found, and text that came
    // earlier matches at once.
    while (mOutput.find(text) == std::string::npos)
        if (!ReadMore())
            return false;
    return true;
}

bool ChildProcess::WaitUntilLoaded() {
    return WaitForOutput("Resource Loading Time");
}

void ChildProcess::Signal(int signal) {
    if (mPid > 0)
        kill(mPid, signal);
}

int ChildProcess::Wait() {
    if (mPid <= 0)
        return mResult;
    // Drains the pipe before waiting, as a child that writes into a full pipe would block and
    // never exit.
    while (ReadMore()) {
    }
    int status = 0;
    waitpid(mPid, &status, 0);
    // The system may give the number to another process now, so it must not be signalled again.
    mPid = -1;
    // Exit code 3 gives 3; an end by SIGKILL gives -9.
    mResult = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return mResult;
}

} // namespace larkmead::test
