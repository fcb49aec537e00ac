/*
 * Gives controls a fallback font, font copies that the caller owns, and cursor changes that are
 * skipped until the application exists.
 */
#include "widgets/ControlSupport.h"

#include "app/AppBase.h"
#include "render/SysFont.h"

namespace larkmead {

std::unique_ptr<Font> MakeDefaultControlFont(int pointSize) {
    return std::make_unique<SysFont>("Arial Unicode MS", pointSize);
}

std::unique_ptr<Font> CopyFont(Font* font) {
    return std::unique_ptr<Font>(font ? font->Duplicate() : nullptr);
}

void SetAppCursor(CursorKind kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

} // namespace larkmead
