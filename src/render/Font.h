#pragma once

#include "render/Color.h"
#include "render/Rect.h"

#include <string>

namespace larkmead {

class Graphics;

/// What every text is measured and drawn with. All metrics are in pixels.
class Font {
public:
    virtual ~Font() = default;

    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    virtual int GetDescent();
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    /// The distance between two baselines.
    virtual int GetLineSpacing();

    virtual int GetStringWidth(const std::wstring& text);
    virtual int GetCharWidth(wchar_t character);
    /// The room a character takes after `previous` (0 at the start of a text).
    virtual int GetCharWidthKerned(wchar_t character, wchar_t previous);

    /// Draws the text with the start of its baseline at (x, y) of the context.
    virtual void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const FRect& clip);

    /// A new, independent copy, owned by the caller.
    virtual Font* Duplicate() = 0;

    /// From the top of a line to its baseline.
    int mAscent = 0;
    /// The part of the ascent that is left empty at the top.
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    /// Multiplied into the colour a text is drawn with.
    Color mColor{255, 255, 255, 255};

protected:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = delete;
};

} // namespace larkmead
