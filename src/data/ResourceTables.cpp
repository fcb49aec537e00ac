/*
 * Owns the tables of resources and constants and turns image descriptions into images. Loading
 * from a file and wrapping a decoded bitmap both pass through `Describe`, so they give the same
 * grid and texture flags. `ResetAllTables` empties what the data files filled, including data kept
 * outside these tables.
 */
#include "data/ResourceTables.h"

#include "app/AppBase.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "render/Font.h"
#include "render/Image.h"

namespace larkmead {

// Never destroyed: images and fonts must not be deleted during exit, when the renderer may already be gone.
OwningNameTable<Image>& ImageTable = *new OwningNameTable<Image>;
OwningNameTable<Font>& FontTable = *new OwningNameTable<Font>;

NameTable<int> IntConstantTable;
NameTable<double> DoubleConstantTable;
NameTable<Color> ColorTable;
NameTable<int> SoundTable(kNoSound);
NameTable<int> MusicTable(kNoMusic);
NameTable<int> VoiceTable;
NameTable<ImageDescription> DynamicImageDescriptions;

Image* LookupImage(std::wstring_view name) {
    return ImageTable.Get(name);
}

int LookupSoundId(std::wstring_view name) {
    return SoundTable.Get(name);
}

int GetIntConstant(std::wstring_view tag) {
    return IntConstantTable.Get(tag);
}

double GetDoubleConstant(std::wstring_view tag) {
    return DoubleConstantTable.Get(tag);
}

namespace {

// Passes a null image through, so callers can hand over a failed load unchecked.
std::unique_ptr<Image> Describe(std::unique_ptr<Image> image, const ImageDescription& description) {
    if (image) {
        image->SetColumns(description.columns);
        image->SetRows(description.rows);
        image->SetTextureFlags(description.textureFlags);
    }
    return image;
}

} // namespace

std::unique_ptr<Image> LoadImageFromDescription(const ImageDescription& description) {
    if (!gApp)
        return nullptr;
    // The application returns a bare pointer; it is wrapped at once, so the image has an owner
    // from here on.
    return Describe(std::unique_ptr<Image>(gApp->GetImage(description.path, true, description.premultiply)),
                    description);
}

std::unique_ptr<Image> MakeImageFromDescription(const ImageDescription& description,
                                                const std::optional<images::Bitmap>& bitmap) {
    if (!gApp)
        return nullptr;
    return Describe(std::unique_ptr<Image>(
                        gApp->MakeLoadedImage(bitmap, description.path, true, description.premultiply)),
                    description);
}

// An image already in the table wins and `path` is then ignored, even if it differs. A fresh one
// gets the default description: a single cell, no texture flags, premultiplied.
Image* GetOrLoadImage(const std::wstring& name, const std::string& path) {
    if (Image* image = ImageTable.Get(name))
        return image;
    return ImageTable.Set(name, LoadImageFromDescription({.path = path}));
}

void FreeAllFonts() {
    FontTable.Clear();
}

void ResetAllTables() {
    // Forgetting the reported errors lets the next reading report the same mistakes again.
    Parser::ForgetReportedErrors();
    // Dish pictures belong to the profile slots, not to `ImageTable`, so clearing the assets below
    // would not free them.
    ReleaseProfiles();
    ClearGameData();
    AnimationScriptMap.Clear();
    LocalizationTable.Clear();
    IntConstantTable.Clear();
    DoubleConstantTable.Clear();
    ColorTable.Clear();
    VoiceTable.Clear();
    DynamicImageDescriptions.Clear();
    FreeAllFonts();
    FreeAllAssets();
}

} // namespace larkmead
