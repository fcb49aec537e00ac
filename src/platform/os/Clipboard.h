#pragma once

#include <string>

// The desktop's clipboard; in headless mode one of the process's own. Main thread only; texts are UTF-8.
namespace larkmead::os {

bool SetClipboardText(const std::string& text);

/// Empty when the clipboard holds no text.
std::string GetClipboardText();

} // namespace larkmead::os
