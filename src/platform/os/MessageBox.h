#pragma once

#include <functional>
#include <string>
#include <vector>

// Modal boxes of the desktop. Main thread only; texts are UTF-8. Every box also goes to the log. In headless
// mode, or when the desktop cannot show one, that is all, and the first button counts as pressed.
namespace larkmead::os {

/// One choice of buttons, with or without one icon.
enum MessageBoxType : unsigned {
    MB_OK = 0,
    MB_RETRYCANCEL = 1,
    MB_ICONERROR = 0x10,
    MB_ICONINFORMATION = 0x20,
};

enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4 };

/// Blocks until the box is dismissed; returns a `MessageBoxResult`.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type = MB_OK);

/// A box with buttons of the caller's own. Returns the index of the one pressed; closing the box counts as
/// the last one.
int ShowChoiceBox(const std::string& text, const std::string& caption, unsigned icon,
                  const std::vector<std::string>& buttons);

struct MessageBox {
    std::string text;
    std::string caption;
    unsigned icon = 0;
    std::vector<std::string> buttons;
};

/// For tests: the handler takes the desktop's place and returns the index of a button. An empty one undoes
/// it.
void SetMessageBoxHandler(std::function<int(const MessageBox&)> handler);

} // namespace larkmead::os
