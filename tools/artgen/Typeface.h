#pragma once

#include "Geometry.h"

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace larkmead::artgen {

/// The outlines of an installed font, one unit to the em, with y pointing down from the baseline.
class Typeface {
public:
    static constexpr const char* kDefault = "DejaVu Sans:bold";

    struct Glyph {
        Path path;
        double advance = 0;
    };

    /// `name` is a family, with styles after colons. Each thread gets its own object, which lives as long as
    /// it.
    static const Typeface& Get(const std::string& name);

    explicit Typeface(const std::string& name);

    Glyph GetGlyph(wchar_t character) const;
    double Kerning(wchar_t first, wchar_t second) const;
    double Ascent() const;

    /// One line centred on the origin, halfway up its capitals. `bend` arches it by that many degrees in all.
    Path SetText(const std::wstring& text, double spacing, double bend) const;

private:
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> mLibrary;
    /// Freed with the library.
    FT_FaceRec_* mFace = nullptr;
};

} // namespace larkmead::artgen
