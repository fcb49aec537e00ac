#pragma once

namespace larkmead::os {

/// The codes that key messages carry. Letters are 'A' to 'Z' and digits '0' to '9'.
enum VirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, ///< Alt
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, ///< Page Up
    VK_NEXT = 34,  ///< Page Down
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_SNAPSHOT = 44, ///< Print Screen
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_NUMPAD0 = 96, ///< The other digits of the keypad follow.
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
    VK_NUMLOCK = 144,
    VK_SCROLL = 145,
    VK_SEMICOLON = 186,
    VK_EQUALS = 187,
    VK_COMMA = 188,
    VK_MINUS = 189,
    VK_PERIOD = 190,
    VK_SLASH = 191,
    VK_BACKQUOTE = 192,
    VK_LEFTBRACKET = 219,
    VK_BACKSLASH = 220,
    VK_RIGHTBRACKET = 221,
    VK_QUOTE = 222,
};

} // namespace larkmead::os
