#pragma once

#include "platform/os/Video.h"
#include "platform/os/Window.h"

#include <SDL.h>

// The cursors and the icon of the window.
namespace larkmead::os {

using CursorPointer = SdlPointer<SDL_Cursor, SDL_FreeCursor>;

/// Null when the desktop has no such cursor.
CursorPointer MakeCursor(SystemCursor cursor);

/// Null when the desktop has no colour pointers. The picture is scaled by the factor.
CursorPointer MakeColorCursor(const ColorCursor& cursor, float scale);

void SetIcon(SDL_Window* window);

} // namespace larkmead::os
