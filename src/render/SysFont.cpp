/*
 * Measures and draws text with a D3DX font object that is made when first needed and can be
 * dropped and made again. The constructors register the font with the current D3D interface and
 * the destructor takes it off again. Measuring and drawing both get the object from CreateD3DXFont
 * and hold their own reference to it while they work.
 */
#include "render/SysFont.h"

#include "platform/d3dx/Font.h"
#include "platform/os/Numeric.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <cmath>

namespace larkmead {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72;
/// For a font that names no size.
constexpr int kDefaultPointSize = 12;

// Turns points into whole pixels: 12 points give 16, and 10 points give 13.33, rounded to 13. A
// size of 0 counts as 12 points, and a negative size counts by its magnitude.
int ToCharacterHeight(int pointSize) {
    return TruncateToInt(
        std::round(std::abs((pointSize != 0 ? pointSize : kDefaultPointSize) * kPixelsPerPoint)));
}

} // namespace

SysFont::SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool)
    : mFace(face), mCharacterHeight(ToCharacterHeight(pointSize)), mBold(bold), mItalic(italic) {
    if (const auto font = CreateD3DXFont()) {
        mHeight = font->GetCellHeight();
        mAscent = font->GetAscent();
    }
    if (D3DInterface* d3d = D3DInterface::GetCurrent())
        d3d->AddFont(this);
}

SysFont::SysFont(AppBase*, const std::string& face, int pointSize, int, bool bold, bool italic,
                 bool underline)
    : SysFont(face, pointSize, bold, italic, underline) {}

SysFont::SysFont(const SysFont& other)
    : Font(other), mShadow(other.mShadow), mFace(other.mFace), mCharacterHeight(other.mCharacterHeight),
      mBold(other.mBold), mItalic(other.mItalic) {
    {
        // The copy shares the other font's object instead of making one, and the lock keeps a
        // release on another thread from changing the pointer during the read.
        const std::lock_guard lock(other.mD3DXFontLock);
        mD3DXFont = other.mD3DXFont;
    }
    if (D3DInterface* d3d = D3DInterface::GetCurrent())
        d3d->AddFont(this);
}

SysFont::~SysFont() {
    if (D3DInterface* d3d = D3DInterface::GetCurrent())
        d3d->RemoveFont(this);
}

Font* SysFont::Duplicate() {
    return new SysFont(*this);
}

std::shared_ptr<d3dx::Font> SysFont::CreateD3DXFont() {
    const std::lock_guard lock(mD3DXFontLock);
    if (!mD3DXFont)
        CheckD3DError(d3dx::Font::Create({mFace, mCharacterHeight, mBold, mItalic}, mD3DXFont),
                      "D3DXCreateFont");
    // The caller gets a reference of its own, so a ReleaseD3DXFont that comes in between does not
    // destroy the object in use.
    return mD3DXFont;
}

void SysFont::ReleaseD3DXFont() {
    const std::lock_guard lock(mD3DXFontLock);
    mD3DXFont.reset();
}

int SysFont::GetStringWidth(const std::wstring& text) {
    const auto font = CreateD3DXFont();
    return font ? font->MeasureText(text) : 0;
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                         const FRect& clip) {
    auto* destination = dynamic_cast<Image*>(g->mDestination);
    D3DInterface* d3d = D3DInterface::GetCurrent();
    if (!destination || !d3d)
        return;
    const auto font = CreateD3DXFont();
    // CreateD3DXFont has let go of the font lock by now, so this function does not hold both locks
    // at once.
    const auto lock = d3d->LockDevice();
    if (!font || !d3d->IsReady() || !destination->MakeRenderTarget())
        return;
    d3d->ApplyDrawState(g->mDrawState, nullptr);
    d3d->SetScissor(&clip);

    const double left = std::trunc(double(x) + g->mTranslateX);
    // The given y is the baseline. With y at 50, no translation and an ascent of 12, the top is
    // 39, and the ascent fills rows 39 to 50.
    const double top = std::trunc(double(y) + g->mTranslateY - mAscent + 1);
    const auto drawPass = [&](int shift, const Color& passColor) {
        const d3d9::Rect rect{TruncateToInt(left + shift), TruncateToInt(top + shift),
                              TruncateToInt(clip.x + clip.width + shift),
                              TruncateToInt(clip.y + clip.height + shift)};
        CheckD3DError(font->DrawText(*d3d->GetDevice(), text, rect, passColor.ToDeviceColor()), "DrawText");
    };
    // The shadow goes first so that the text covers it where they overlap.
    if (mShadow)
        drawPass(1, kBlack);
    drawPass(0, MultiplyColors(color, mColor));
    destination->MarkTargetNewer();
}

} // namespace larkmead
