/*
 * Turns characters of an installed font into vector paths through FreeType. Everything is read in
 * the font's design units and divided by the units per em, so no pixel size is ever set. A line of
 * text is built from single glyphs, their advances and their kerning, then centred and, if asked,
 * bent. Loading a glyph overwrites the face's glyph slot, which is why a face is kept to one
 * thread.
 */
#include "Typeface.h"

#include "Manifest.h"
#include "platform/d3dx/FontFinder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace larkmead::artgen {
namespace {

Vec ToVec(const FT_Vector* point) {
    return {double(point->x), double(point->y)};
}

Path& ToPath(void* user) {
    return *static_cast<Path*>(user);
}

// FreeType calls these in the order move, line, quadratic curve, cubic curve. Returning 0 lets the
// walk go on; the closing zeros leave coordinates unshifted.
constexpr FT_Outline_Funcs kPathBuilder{
    [](const FT_Vector* to, void* user) {
        ToPath(user).MoveTo(ToVec(to));
        return 0;
    },
    [](const FT_Vector* to, void* user) {
        ToPath(user).LineTo(ToVec(to));
        return 0;
    },
    [](const FT_Vector* control, const FT_Vector* to, void* user) {
        ToPath(user).CurveTo(ToVec(control), ToVec(to));
        return 0;
    },
    [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
        ToPath(user).CurveTo(ToVec(control1), ToVec(control2), ToVec(to));
        return 0;
    },
    0,
    0,
};

} // namespace

const Typeface& Typeface::Get(const std::string& name) {
    thread_local std::map<std::string, Typeface> opened;
    // Constructs only when the name is new. Map nodes stay put, so references handed out earlier
    // survive later insertions.
    return opened.try_emplace(name, name).first->second;
}

Typeface::Typeface(const std::string& name) : mLibrary(nullptr, FT_Done_FreeType) {
    const auto has = [&](const char* style) { return name.find(style) != std::string::npos; };
    const auto file = d3dx::FindFontFile(name.substr(0, name.find(':')), has(":bold"), has(":italic"));
    if (!file)
        throw Error("the font \"" + name + "\" is not installed");
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Owned before the face is opened, so that a throw below still releases the library.
    mLibrary.reset(library);
    if (FT_New_Face(library, file->path.c_str(), file->index, &mFace) != 0)
        throw Error("cannot read " + file->path);
}

Typeface::Glyph Typeface::GetGlyph(wchar_t character) const {
    if (FT_Load_Char(mFace, character, FT_LOAD_NO_SCALE) != 0)
        throw Error("cannot read the glyph of character " + std::to_string(character));
    Path path;
    FT_Outline_Decompose(&mFace->glyph->outline, &kPathBuilder, &path);
    const double unit = 1.0 / mFace->units_per_EM;
    // FreeType's y points up, hence the negative scale. With 2048 units per em, an advance of 1024
    // becomes 0.5.
    return {path.Transformed(Affine::Scale(unit, -unit)), double(mFace->glyph->advance.x) * unit};
}

double Typeface::Kerning(wchar_t first, wchar_t second) const {
    FT_Vector kerning{};
    FT_Get_Kerning(mFace, FT_Get_Char_Index(mFace, first), FT_Get_Char_Index(mFace, second),
                   FT_KERNING_UNSCALED, &kerning);
    return double(kerning.x) / mFace->units_per_EM;
}

double Typeface::Ascent() const {
    return double(mFace->ascender) / mFace->units_per_EM;
}

// Centres are collected first because placing any glyph needs the full width. Two glyphs of
// advance 0.5 with spacing 0.1 and no kerning have centres 0.25 and 0.85 in a width of 1.1, so
// they land at -0.3 and 0.3.
Path Typeface::SetText(const std::wstring& text, double spacing, double bend) const {
    std::vector<std::pair<Glyph, double>> glyphCenters;
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            width += Kerning(text[i - 1], text[i]) + spacing;
        const Glyph glyph = GetGlyph(text[i]);
        glyphCenters.emplace_back(glyph, width + glyph.advance / 2);
        width += glyph.advance;
    }

    const double baseline = GetGlyph(L'H').path.Bounds().Size().y / 2;
    Path line;
    for (const auto& [glyph, center] : glyphCenters) {
        const double x = center - width / 2;
        // Bending wraps the line round a circle whose arc is as long as the text. A width of 4 and
        // a bend of 90 give a radius of about 2.55, and a glyph at x = 1 turns by 22.5 degrees. A
        // bend of 0 would need an infinite radius, so it is a plain move.
        const Affine place =
            bend == 0 ? Affine::Move({x, 0}) : Affine::Turn(bend * x / width, {0, width / Radians(bend)});
        line.Add(glyph.path.Transformed(place * Affine::Move({-glyph.advance / 2, baseline})));
    }
    return line;
}

} // namespace larkmead::artgen
