#pragma once

#include "render/Font.h"

#include <memory>
#include <vector>

namespace larkmead {

class ActiveFontLayer;
class AppBase;
class FontData;

/// A bitmap font: glyphs cut from images, layer over layer, as a font descriptor file lays them out.
/// A font whose descriptor did not load measures every text as 0 and draws nothing.
class ImageFont : public Font {
public:
    /// Errors in the descriptor are shown as popups of `app`, which may be null.
    ImageFont(AppBase* app, const std::string& descriptorPath);
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int GetStringWidth(const std::wstring& text) override;
    int GetCharWidth(wchar_t character) override;
    int GetCharWidthKerned(wchar_t character, wchar_t previous) override;
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const FRect& clip) override;
    Font* Duplicate() override;

    /// Selects the layers that suit the point size and tags, lays out their glyphs and works out the metrics.
    virtual void BuildActiveLayers();

    /// Draws like `DrawString`, and tells where each glyph went and how wide the text was.
    /// The context does the clipping.
    virtual void DrawStringLayered(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                                   const FRect& clip, std::vector<Rect>* drawnAreas, int* width);

    // A new size, scale or tag shows in the metrics after the next measure, draw or `Prepare`.
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize() { return mPointSize; }
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();

    // Tags switch layers on and off; their case does not matter. False when there was nothing to change.
    virtual bool AddTag(const std::wstring& tag);
    virtual bool RemoveTag(const std::wstring& tag);
    virtual bool HasTag(const std::wstring& tag);

    /// A definition of the descriptor written as text; empty when there is none.
    virtual std::wstring GetDefine(const std::wstring& name);

    /// Rebuilds the active layers if they are out of date.
    virtual void Prepare();

private:
    /// Queues the glyphs of a text for drawing; returns the pen position after the last one.
    double QueueGlyphs(int x, int y, const std::wstring& text, const Color& color,
                       std::vector<Rect>* drawnAreas) const;

    /// Shared with the copies of this font.
    std::shared_ptr<const FontData> mFontData;
    int mPointSize = 0;
    std::vector<std::wstring> mTags;
    bool mLayersReady = false;
    std::vector<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;
};

} // namespace larkmead
