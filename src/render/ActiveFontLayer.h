#pragma once

#include "render/FontData.h"
#include "render/Image.h"

namespace larkmead {

/// A layer of a font descriptor made ready for one point size and scale. Copies share the scaled glyph image.
class ActiveFontLayer {
public:
    /// Lays out a scaled copy of the glyphs when they are not wanted at their own size.
    ActiveFontLayer(const FontLayer& baseLayer, int pointSize, double scale);

    const FontLayer& GetBase() const { return *mBaseLayer; }

    /// Fills the scaled image, if there is one and it is still blank. That takes a ready device, which a font
    /// that is made during a change of screen mode does not find. Needs the font draw lock.
    void PaintScaledGlyphs() const;

    /// May be null.
    Image* GetImage() const { return mScaled ? &mScaled->image : mBaseLayer->image; }
    /// The glyph's place in `GetImage`. Only for characters that the base layer has a page for.
    const Rect& GetRect(wchar_t character) const { return *mRects.Find(character); }

    /// A length of the base layer in whole pixels of this one.
    int Scale(double length) const;

    /// The scaled kerning and spacing between two characters; 0 when either is 0.
    int GetGap(wchar_t first, wchar_t second) const;

    /// The colour of the glyphs in a text of this colour.
    Color GetColor(const Color& textColor) const;

private:
    struct ScaledGlyphs {
        Image image;
        bool painted = false;
    };

    void LayOutScaledGlyphs();

    const FontLayer* mBaseLayer;
    double mWantedSize;
    double mOwnSize;
    std::shared_ptr<ScaledGlyphs> mScaled;
    CharTable<Rect> mRects;
};

} // namespace larkmead
