#include "platform/os/MessageBox.h"

#include "platform/os/DesktopLoss.h"
#include "platform/os/Environment.h"
#include "platform/os/Log.h"
#include "platform/os/NativeWindow.h"
#include "platform/os/Signals.h"
#include "platform/os/Video.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace larkmead::os {

namespace {

constexpr unsigned kIconMask = MB_ICONERROR | MB_ICONINFORMATION;

std::function<int(const MessageBox&)> gHandler;

int ShowOnDesktop(const MessageBox& box) {
    // A box may come before the window, as when the game's folder is wrong.
    if (!StartVideo()) {
        LogWarning(std::string("The box could not be shown: ") + SDL_GetError());
        return 0;
    }
    const int last = static_cast<int>(box.buttons.size()) - 1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 0; i <= last; ++i) {
        const Uint32 keys = (i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                            (i == last ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        buttons.push_back({keys, i, box.buttons[i].c_str()});
    }
    std::string text = box.text;
    std::erase(text, '\r');

    SDL_MessageBoxData data{};
    data.flags = (box.icon == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION) |
                 SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = NativeWindow::GetVisibleHandle();
    data.title = box.caption.c_str();
    data.message = text.c_str();
    data.numbuttons = last + 1;
    data.buttons = buttons.data();

    int pressed = 0;
    const bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
    if (!shown)
        LogWarning(std::string("The box could not be shown: ") + SDL_GetError());
    NativeWindow::DropWaitingInput();
    return !shown ? 0 : pressed < 0 ? last : pressed;
}

/// While a box is up the main thread hears nothing of a request to quit, so this thread listens for it and
/// ends the program, keeping what a normal quit keeps.
class QuitWatch {
public:
    QuitWatch() {
        if (GetQuitSignalDescriptor() < 0 || pipe2(mStop, O_CLOEXEC) != 0)
            return;
        mThread = std::thread([this] { Listen(); });
    }
    ~QuitWatch() {
        if (!mThread.joinable())
            return;
        [[maybe_unused]] const ssize_t written = write(mStop[1], "s", 1);
        mThread.join();
        close(mStop[0]);
        close(mStop[1]);
    }
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

private:
    void Listen() {
        pollfd watched[] = {{GetQuitSignalDescriptor(), POLLIN, 0}, {mStop[0], POLLIN, 0}};
        while (!QuitSignalPending()) {
            if (poll(watched, 2, -1) < 0 && errno != EINTR)
                return;
            if (watched[1].revents != 0)
                return;
            // The bytes of signals that the main thread took already.
            for (char byte = 0; read(watched[0].fd, &byte, 1) > 0;) {
            }
        }
        EndWithoutShutdown("it was asked to quit while a message box was open", EXIT_SUCCESS);
    }

    int mStop[2] = {-1, -1};
    std::thread mThread;
};

/// On X11 the box is shown by a process that SDL forks and waits for. Should the game end meanwhile (a quit
/// signal, a crash, a kill), that process would stay on the desktop with its box; so whatever the thread
/// that shows a box forks meanwhile dies with the game.
class ChildrenDieWithTheGame {
public:
    ChildrenDieWithTheGame() {
        static std::once_flag registered;
        std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, TieToTheGame); });
        mOuter = sBoxThread.exchange(pthread_self());
        sGame = getpid();
        ++sOpenBoxes;
    }
    ~ChildrenDieWithTheGame() {
        --sOpenBoxes;
        sBoxThread = mOuter;
    }
    ChildrenDieWithTheGame(const ChildrenDieWithTheGame&) = delete;
    ChildrenDieWithTheGame& operator=(const ChildrenDieWithTheGame&) = delete;

private:
    /// Runs in the new process, whose one thread is a copy of the one that forked.
    static void TieToTheGame() {
        if (sOpenBoxes.load() == 0 || !pthread_equal(pthread_self(), sBoxThread.load()))
            return;
        // Not SIGTERM: the copy of the game's own handler would only take note of it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The game may have ended before that.
        if (getppid() != sGame)
            _exit(EXIT_FAILURE);
    }

    static inline std::atomic<int> sOpenBoxes = 0;
    static inline std::atomic<pthread_t> sBoxThread{};
    static inline std::atomic<pid_t> sGame = 0;
    pthread_t mOuter;
};

} // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    if (type & MB_RETRYCANCEL)
        return ShowChoiceBox(text, caption, type & kIconMask, {"Retry", "Cancel"}) == 0 ? IDRETRY : IDCANCEL;
    ShowChoiceBox(text, caption, type & kIconMask, {"OK"});
    return IDOK;
}

int ShowChoiceBox(const std::string& text, const std::string& caption, unsigned icon,
                  const std::vector<std::string>& buttons) {
    LogWarning(caption + ": " + text);
    const MessageBox box{text, caption, icon, buttons};
    if (!gHandler && IsHeadless())
        return 0;
    const QuitWatch watch;
    const ChildrenDieWithTheGame tied;
    return gHandler ? gHandler(box) : ShowOnDesktop(box);
}

void SetMessageBoxHandler(std::function<int(const MessageBox&)> handler) {
    gHandler = std::move(handler);
}

} // namespace larkmead::os
