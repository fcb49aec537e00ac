#include "platform/os/MessageBox.h"

#include "platform/os/Environment.h"
#include "platform/os/Log.h"
#include "platform/os/NativeWindow.h"

#include <SDL.h>

namespace larkmead::os {

namespace {

constexpr unsigned kIconMask = MB_ICONERROR | MB_ICONINFORMATION;

std::function<int(const MessageBox&)> gHandler;

int ShowOnDesktop(const MessageBox& box) {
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
    NativeWindow::DropWaitingInput();
    return !shown ? 0 : pressed < 0 ? last : pressed;
}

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
    if (gHandler)
        return gHandler(box);
    return IsHeadless() ? 0 : ShowOnDesktop(box);
}

void SetMessageBoxHandler(std::function<int(const MessageBox&)> handler) {
    gHandler = std::move(handler);
}

} // namespace larkmead::os
