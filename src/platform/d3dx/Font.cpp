/*
 * Opens an installed font through FreeType and draws texts with it on the software device. Create
 * makes a Font and lets Open load a face and its line metrics; if that fails, the caller gets no
 * font. Measuring and drawing both go through LayOut, which walks the text under the font's lock
 * and takes glyphs from a cache that GetGlyph fills on first use. DrawText walks the text twice,
 * first to find the area that shows ink and then to fill a texture of that size, which DrawTexture
 * puts on the target.
 */
#include "platform/d3dx/Font.h"

#include "platform/d3d9/Device.h"
#include "platform/d3dx/FontFinder.h"
#include "platform/os/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace larkmead::d3dx {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;
/// Times a coverage: white of that alpha, premultiplied.
constexpr std::uint32_t kEveryChannel = 0x01010101;

/// Holds the far-off positions of very long texts too.
struct Area {
    std::int64_t left, top, right, bottom;

    // Areas that do not meet leave Within with crossed edges, so a reversed area counts as empty
    // too: 0..5 within 8..20 gives left 8 and right 5.
    bool IsEmpty() const { return left >= right || top >= bottom; }

    Area Within(const Area& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    Area JoinedWith(const Area& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

/// Lays the texture over the area, texel on pixel, and leaves the device's state as it was.
d3d9::HResult DrawTexture(d3d9::Device& device, const d3d9::TexturePtr& texture, const Area& area,
                          std::uint32_t color) {
    // Moves the edges half a pixel up and left, because pixel centres lie at whole coordinates:
    // 10..14 becomes 9.5..13.5, which holds the centres 10 to 13, each in the middle of a texel.
    const auto corner = [&](float u, float v) {
        return d3d9::Vertex{.x = float(u ? area.right : area.left) - 0.5f,
                            .y = float(v ? area.bottom : area.top) - 0.5f,
                            .color = color,
                            .tu0 = u,
                            .tv0 = v};
    };
    const d3d9::Vertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};

    const d3d9::DeviceState saved = device.CaptureState();
    d3d9::DeviceState state = saved;
    // Resets the texture stages, so that nothing the caller had bound there mixes with the text.
    state.stages = {};
    state.stages[0].texture = texture;
    device.ApplyState(state);
    const d3d9::HResult result = device.DrawPrimitiveUP(d3d9::PrimitiveType::TriangleStrip, 2, corners);
    device.ApplyState(saved);
    return result;
}

} // namespace

Font::Font(const FontDescription& description)
    : mDescription(description), mLibrary(nullptr, FT_Done_FreeType) {}

d3d9::HResult Font::Create(const FontDescription& description, std::shared_ptr<Font>& font) {
    font.reset(new Font(description));
    if (font->Open())
        return d3d9::kOk;
    font.reset();
    return d3d9::kErrNotFound;
}

bool Font::Open() {
    auto file = FindFontFile(mDescription.face, mDescription.bold, mDescription.italic);
    if (!file) {
        // No face at all is the reader's to report, where the font is defined.
        if (!mDescription.face.empty())
            os::LogWarningOnce("The font \"" + mDescription.face +
                               "\" is not installed; using the default font");
        file = FindDefaultFontFile(mDescription.bold, mDescription.italic);
    }
    FT_Library library = nullptr;
    if (!file || FT_Init_FreeType(&library) != 0)
        return false;
    // Handed over before the next step can fail, so every later return still frees the library and
    // its face.
    mLibrary.reset(library);
    const int height = std::clamp(mDescription.height, 1, kMaxHeight);
    if (FT_New_Face(library, file->path.c_str(), file->index, &mFace) != 0 || !FT_IS_SCALABLE(mFace) ||
        FT_Set_Pixel_Sizes(mFace, 0, height) != 0)
        return false;

    const double scale = double(height) / mFace->units_per_EM;
    // At height 32 with 2048 units to the em, an ascender of 1900 is 29.7 pixels and becomes 30; a
    // descender of -400 is 6.25 pixels and becomes 6, so lines lie 36 apart.
    mAscent = int(std::ceil(mFace->ascender * scale));
    mCellHeight = mAscent + int(std::lround(-mFace->descender * scale));
    return true;
}

const Font::Glyph& Font::GetGlyph(wchar_t character) {
    // The entry goes in before loading, so a character that fails is remembered as an empty glyph
    // of no width and is not tried again. References into a std::map survive later insertions, so
    // callers may keep the result. The caller must hold mLock.
    const auto [entry, isNew] = mGlyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (!isNew || character < L' ' ||
        FT_Load_Char(mFace, character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;

    // A family that lacks the style gets an imitation of it.
    const FT_GlyphSlot slot = mFace->glyph;
    // Has to come before the advance is read and the bitmap rendered, since emboldening changes
    // both.
    if (mDescription.bold && !(mFace->style_flags & FT_STYLE_FLAG_BOLD))
        FT_GlyphSlot_Embolden(slot);
    if (mDescription.italic && !(mFace->style_flags & FT_STYLE_FLAG_ITALIC))
        FT_GlyphSlot_Oblique(slot);
    // Rounds to the nearest pixel: 600 gives 632 / 64 = 9, and 610 gives 642 / 64 = 10. A glyph
    // that then fails to render still moves the pen.
    glyph.advance = int((slot->advance.x + kSubpixels / 2) / kSubpixels);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;

    glyph.left = slot->bitmap_left;
    glyph.top = mAscent - slot->bitmap_top;
    glyph.width = int(slot->bitmap.width);
    glyph.height = int(slot->bitmap.rows);
    for (int y = 0; y < glyph.height; ++y) {
        const std::uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        glyph.coverage.insert(glyph.coverage.end(), row, row + glyph.width);
    }
    return glyph;
}

template <typename Visit>
void Font::LayOut(std::wstring_view text, Visit visit) {
    // Held for the whole walk, because the cache and the face's single glyph slot are shared. The
    // mutex is not recursive, so visit must not lay out text with the same font.
    const std::lock_guard lock(mLock);
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const wchar_t character : text) {
        if (character == L'\n') {
            x = 0;
            y += mCellHeight;
            continue;
        }
        const Glyph& glyph = GetGlyph(character);
        visit(glyph, x, y);
        x += glyph.advance;
    }
}

int Font::MeasureText(std::wstring_view text) {
    std::int64_t widest = 0;
    LayOut(text, [&](const Glyph& glyph, std::int64_t x, std::int64_t) {
        widest = std::max(widest, x + glyph.advance);
    });
    return int(std::min<std::int64_t>(widest, INT_MAX));
}

// The visible glyphs are put together in one texture, so a text is a single draw and the font holds nothing
// that a device loss could take away.
d3d9::HResult Font::DrawText(d3d9::Device& device, std::wstring_view text, const d3d9::Rect& rect,
                             std::uint32_t color) {
    const d3d9::SurfaceDesc target = device.GetRenderTarget()->GetDesc();
    const Area visible =
        Area{rect.left, rect.top, rect.right, rect.bottom}.Within({0, 0, target.width, target.height});
    const auto forEachVisibleGlyph = [&](auto visit) {
        LayOut(text, [&](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            const std::int64_t left = rect.left + x + glyph.left;
            const std::int64_t top = rect.top + y + glyph.top;
            const Area shown = Area{left, top, left + glyph.width, top + glyph.height}.Within(visible);
            // A glyph 10 wide at left -3 shows from 0, so its coverage is read from column 3. The
            // test also keeps spaces, which have no coverage, from being indexed.
            if (!shown.IsEmpty())
                visit(glyph, shown, &glyph.coverage[(shown.top - top) * glyph.width + shown.left - left]);
        });
    };

    Area ink{};
    forEachVisibleGlyph([&](const Glyph&, const Area& shown, const std::uint8_t*) {
        // The first area replaces the empty one; joining the two would stretch the ink to the
        // point 0, 0.
        ink = ink.IsEmpty() ? shown : ink.JoinedWith(shown);
    });
    if (ink.IsEmpty())
        return d3d9::kOk;

    d3d9::TexturePtr texture;
    d3d9::LockedRect texels;
    d3d9::HResult result = device.CreateTexture(int(ink.right - ink.left), int(ink.bottom - ink.top),
                                                d3d9::Usage::None, d3d9::Format::A8R8G8B8, texture);
    if (d3d9::Succeeded(result))
        result = texture->LockRect(texels);
    if (d3d9::Failed(result))
        return result;
    forEachVisibleGlyph([&](const Glyph& glyph, const Area& shown, const std::uint8_t* coverage) {
        for (int y = 0; y < shown.bottom - shown.top; ++y) {
            std::uint32_t* row =
                texels.Row<std::uint32_t>(int(shown.top - ink.top) + y) + (shown.left - ink.left);
            // Where glyphs overlap, the stronger coverage stays. The four bytes of a texel are
            // equal, 0x80 becoming 0x80808080, so comparing whole words compares coverages.
            for (int x = 0; x < shown.right - shown.left; ++x)
                row[x] = std::max(row[x], coverage[y * glyph.width + x] * kEveryChannel);
        }
    });
    texture->UnlockRect();
    return DrawTexture(device, texture, ink, color);
}

} // namespace larkmead::d3dx
