#include "platform/os/MessageBox.h"
#include "platform/os/Signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace larkmead::os {
namespace {

constexpr int kLimitMilliseconds = 30'000;

/// Whether the process, which need not be ours, ends within the limit.
bool Ends(pid_t pid) {
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0)
        return errno == ESRCH;
    pollfd ended{handle, POLLIN, 0};
    const bool gone = poll(&ended, 1, kLimitMilliseconds) == 1;
    close(handle);
    return gone;
}

// The windowing library shows a box on X11 from a process of its own and waits for it.
TEST(OsMessageBox, TheProcessShowingABoxEndsWithTheGame) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(ends[0]);
        CatchQuitSignals();
        SetMessageBoxHandler([&](const MessageBox&) {
            const pid_t box = fork();
            if (box == 0)
                for (;;)
                    pause(); // a player who never answers
            [[maybe_unused]] const ssize_t written = write(ends[1], &box, sizeof box);
            waitpid(box, nullptr, 0);
            return 0;
        });
        ShowMessageBox("The file is bad.", "Error", MB_ICONERROR);
        _exit(3);
    }
    close(ends[1]);
    pid_t box = -1;
    ASSERT_EQ(read(ends[0], &box, sizeof box), ssize_t(sizeof box));
    close(ends[0]);

    kill(game, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the quit signal ends the game";
    if (!Ends(box)) {
        ADD_FAILURE() << "the box stays on the desktop";
        kill(box, SIGKILL);
    }
}

} // namespace
} // namespace larkmead::os
