#include "platform/d3dx/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace larkmead::d3dx {
namespace {

struct StandIn {
    const char* family;
    const char* freeFamily;
};

// The Liberation fonts have the character widths of the ones they replace, so layouts stay as designed.
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Unicode MS", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Verdana", "DejaVu Sans"},
};
constexpr const char* kDefaultFamily = "Liberation Sans";

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

const FcChar8* ToFc(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// A font can carry several family names, for example in different languages, so each is compared;
// the loop ends at the first index that has no value.
bool IsOfFamily(const Pattern& font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, ToFc(family)) == 0)
            return true;
    }
    return false;
}

/// Fontconfig always answers with its best guess; `exact` refuses a font of another family.
std::optional<FontFile> Match(const char* family, bool bold, bool italic, bool exact) {
    // The desktop's font substitutions are not applied: they would differ from player to player.
    static std::mutex lock;
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                              FcConfigDestroy);
    const std::lock_guard guard(lock);
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    if (!config || !wanted)
        return std::nullopt;
    FcPatternAddString(wanted.get(), FC_FAMILY, ToFc(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Fills in the properties left open above, which FcFontMatch expects to be done beforehand.
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Pattern found(FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy);
    FcChar8* path = nullptr;
    if (!found || (exact && !IsOfFamily(found, family)) ||
        FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch)
        return std::nullopt;
    // The path belongs to the found pattern, so it is copied before that pattern is destroyed.
    // When no index can be read, it stays 0, the first face.
    FontFile file{reinterpret_cast<const char*>(path)};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index);
    return file;
}

} // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
    if (auto file = Match(family.c_str(), bold, italic, true))
        return file;
    for (const StandIn& standIn : kStandIns) {
        if (FcStrCmpIgnoreCase(ToFc(family.c_str()), ToFc(standIn.family)) == 0)
            return Match(standIn.freeFamily, bold, italic, true);
    }
    return std::nullopt;
}

std::optional<FontFile> FindDefaultFontFile(bool bold, bool italic) {
    return Match(kDefaultFamily, bold, italic, false);
}

} // namespace larkmead::d3dx
