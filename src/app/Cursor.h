#pragma once

namespace larkmead {

/// The cursors that `AppBase::SetCursor` can show.
enum CursorKind : int {
    kCursorPointer = 0,
    kCursorHand = 1,
    kCursorDragging = 2,
    kCursorText = 3,
    kCursorNotAllowed = 4,
    kCursorMove = 5,
    kCursorSizeNESW = 6,
    kCursorSizeNS = 7,
    kCursorSizeNWSE = 8,
    kCursorSizeWE = 9,
    kCursorWait = 10,
    kCursorNone = 11,
    /// Shows its image whether or not custom cursors are on.
    kCursorCustom = 12,
};

inline constexpr int kCursorKindCount = 13;

} // namespace larkmead
