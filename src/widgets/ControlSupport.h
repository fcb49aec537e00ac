#pragma once

#include "app/Cursor.h"

#include <memory>

// What the standard controls have in common.
namespace larkmead {

class Font;

inline constexpr wchar_t kHoverSoundName[] = L"Highlight";
inline constexpr wchar_t kClickSoundName[] = L"Button";

/// The system font of a control that was given none.
std::unique_ptr<Font> MakeDefaultControlFont(int pointSize = 10);

/// Null for null.
std::unique_ptr<Font> CopyFont(Font* font);

/// Does nothing without an application.
void SetAppCursor(CursorKind kind);

} // namespace larkmead
