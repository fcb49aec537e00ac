#include "render/ActiveFontLayer.h"

#include "platform/os/Numeric.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"

namespace larkmead {

ActiveFontLayer::ActiveFontLayer(const FontLayer& baseLayer, int pointSize, double scale)
    : mBaseLayer(&baseLayer), mWantedSize(baseLayer.pointSize != 0 ? pointSize * scale : scale),
      mOwnSize(baseLayer.pointSize != 0 ? baseLayer.pointSize : 1) {
    if (mWantedSize != mOwnSize)
        LayOutScaledGlyphs();
    else
        baseLayer.chars.ForEach(
            [&](wchar_t character, const CharData& data) { mRects[character] = data.imageRect; });
}

// The glyphs stand side by side, in as few rows as the largest image allows.
void ActiveFontLayer::LayOutScaledGlyphs() {
    const auto scaleSide = [&](int side) { return std::clamp(Scale(side), 0, Image::kMaxSide); };
    Point pen;
    int width = 0;
    int height = 0;
    mBaseLayer->chars.ForEach([&](wchar_t character, const CharData& data) {
        const int glyphWidth = scaleSide(data.imageRect.width);
        const int glyphHeight = scaleSide(data.imageRect.height);
        if (pen.x + glyphWidth > Image::kMaxSide)
            pen = {0, height};
        mRects[character] = Rect(pen.x, pen.y, glyphWidth, glyphHeight);
        pen.x += glyphWidth;
        width = std::max(width, pen.x);
        height = std::max(height, pen.y + glyphHeight);
    });

    mScaled = std::make_shared<ScaledGlyphs>();
    mScaled->image.Create(width, height);
}

void ActiveFontLayer::PaintScaledGlyphs() const {
    const D3DInterface* d3d = D3DInterface::GetCurrent();
    if (!mScaled || mScaled->painted || !d3d)
        return;
    const auto lock = d3d->LockDevice();
    if (!d3d->IsReady())
        return;
    mScaled->painted = true;
    Graphics g(&mScaled->image);
    mBaseLayer->chars.ForEach([&](wchar_t character, const CharData& data) {
        if (!GetRect(character).IsEmpty())
            g.DrawImagePartStretched(mBaseLayer->image, GetRect(character), data.imageRect);
    });
}

int ActiveFontLayer::Scale(double length) const {
    return TruncateToInt(length * mWantedSize / mOwnSize);
}

int ActiveFontLayer::GetGap(wchar_t first, wchar_t second) const {
    const CharData* data = first != 0 && second != 0 ? mBaseLayer->chars.Find(first) : nullptr;
    if (!data)
        return 0;
    const int8_t* kerning = data->kerning.Find(second);
    return Scale(double(mBaseLayer->spacing) + (kerning ? *kerning : 0));
}

Color ActiveFontLayer::GetColor(const Color& textColor) const {
    const auto channel = [&](int Color::*which) {
        const int64_t value =
            int64_t(textColor.*which) * mBaseLayer->colorMult.*which / 255 + mBaseLayer->colorAdd.*which;
        return int(std::clamp<int64_t>(value, 0, 255));
    };
    return {channel(&Color::red), channel(&Color::green), channel(&Color::blue), channel(&Color::alpha)};
}

} // namespace larkmead
