#pragma once

#include <cstdint>

// What happens to the window, as a queue of small records.
namespace larkmead::os {

/// Names a window; an id is never used twice, so a record may outlive its window. 0 is no window.
using WindowId = uint32_t;

enum MessageId {
    WM_ACTIVATEAPP, ///< wParam: 1 when the window became the active one, else 0
    WM_MOVE,
    WM_SIZE, ///< wParam: a `SizeKind`
    WM_CLOSE,
    WM_ENDSESSION, ///< The process was told to end (SIGTERM, SIGINT, SIGHUP).
    WM_SYSCOLORCHANGE,
    WM_DISPLAYCHANGE,
    WM_TIMER,

    // wParam: a `VirtualKey`. The SYS forms come while Alt is held without Ctrl.
    WM_KEYDOWN,
    WM_KEYUP,
    WM_SYSKEYDOWN,
    WM_SYSKEYUP,
    WM_CHAR, ///< wParam: a code point, or the control character of Backspace, Tab, Enter, Esc or Ctrl+letter

    // lParam: the position in client pixels, see `PackWords`. A double click takes the second press's place.
    WM_MOUSEMOVE,
    WM_LBUTTONDOWN,
    WM_LBUTTONUP,
    WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN,
    WM_RBUTTONUP,
    WM_RBUTTONDBLCLK,
    WM_MBUTTONDOWN,
    WM_MBUTTONUP,

    WM_MOUSEWHEEL, ///< High word of wParam: `kWheelDelta` for each notch away from the user
};

enum SizeKind : uint32_t { SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED };

inline constexpr int kWheelDelta = 120;

struct Message {
    WindowId window = 0;
    MessageId id = WM_TIMER;
    uint32_t wParam = 0;
    uint32_t lParam = 0;

    bool operator==(const Message&) const = default;
};

/// Two signed 16-bit numbers in one parameter.
constexpr uint32_t PackWords(int low, int high) {
    return static_cast<uint16_t>(low) | static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16;
}
constexpr int LowWord(uint32_t parameter) {
    return static_cast<int16_t>(parameter);
}
constexpr int HighWord(uint32_t parameter) {
    return static_cast<int16_t>(parameter >> 16);
}

/// Whether the message carries a mouse position.
constexpr bool IsMouseMessage(MessageId id) {
    return id >= WM_MOUSEMOVE && id <= WM_MBUTTONUP;
}

} // namespace larkmead::os
