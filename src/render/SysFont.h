#pragma once

#include "render/Font.h"

#include <memory>
#include <mutex>

namespace larkmead {

class AppBase;

namespace d3dx {
class Font;
}

/// A font installed on the system, drawn straight into the destination's render target.
class SysFont : public Font {
public:
    /// The logical screen has 96 dots per inch. Underlining is accepted but not drawn.
    SysFont(const std::string& face, int pointSize, bool bold = false, bool italic = false,
            bool underline = false);
    /// The same font: every application has that screen, and texts are Unicode whatever the character set.
    SysFont(AppBase* app, const std::string& face, int pointSize, int characterSet = 0, bool bold = false,
            bool italic = false, bool underline = false);
    SysFont(const SysFont& other);
    ~SysFont() override;

    /// The width of the text's widest line.
    int GetStringWidth(const std::wstring& text) override;
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const FRect& clip) override;
    Font* Duplicate() override;

    /// Lets go of the font object and its glyphs. It is made again on the next measure or draw.
    void ReleaseD3DXFont();

    /// Draws a black copy one pixel to the right of and below every text.
    bool mShadow = false;

private:
    /// The font object, made when missing; null when that fails.
    std::shared_ptr<d3dx::Font> CreateD3DXFont();

    std::string mFace;
    /// Pixels to the em.
    int mCharacterHeight;
    bool mBold;
    bool mItalic;

    /// Guards `mD3DXFont`: measuring does not take the device lock, so it can meet a device loss.
    mutable std::mutex mD3DXFontLock;
    std::shared_ptr<d3dx::Font> mD3DXFont;
};

} // namespace larkmead
