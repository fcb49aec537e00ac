#pragma once

#include "data/NameTable.h"
#include "platform/images/ImageFile.h"
#include "render/Color.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

// Images, fonts, sounds, music and constants by name. Every table may be read from any thread, also while
// the loading thread fills it.
namespace larkmead {

class Font;
class Image;

/// The ids of a sound or track that is unknown or failed to load. Playing them does nothing.
inline constexpr int kNoSound = -1;
inline constexpr int kNoMusic = -1;

/// How to load one image of assets.xml.
struct ImageDescription {
    std::string path;
    int columns = 1;
    int rows = 1;
    /// `TextureFlag` bits.
    uint32_t textureFlags = 0;
    bool premultiply = true;
};

extern OwningNameTable<Image>& ImageTable;
/// The empty name is the default font.
extern OwningNameTable<Font>& FontTable;
/// Also holds the ids of the sound, voice and music constants.
extern NameTable<int> IntConstantTable;
extern NameTable<double> DoubleConstantTable;
extern NameTable<Color> ColorTable;
/// An unknown name gives `kNoSound`.
extern NameTable<int> SoundTable;
/// An unknown name gives `kNoMusic`.
extern NameTable<int> MusicTable;
/// The game has no voices: every name gives 0.
extern NameTable<int> VoiceTable;
/// The images that are loaded only while a recipe needs them.
extern NameTable<ImageDescription> DynamicImageDescriptions;

/// Null when the image is unknown or not loaded.
Image* LookupImage(std::wstring_view name);
/// `kNoSound` when the sound is unknown.
int LookupSoundId(std::wstring_view name);
int GetIntConstant(std::wstring_view tag);
double GetDoubleConstant(std::wstring_view tag);
/// `kNoMusic` when the constant is unknown.
inline int GetMusicConstant(std::wstring_view tag) {
    return IntConstantTable.Find(tag).value_or(kNoMusic);
}

/// Null when the file cannot be loaded (or there is no application to load it).
std::unique_ptr<Image> LoadImageFromDescription(const ImageDescription& description);
/// The same for a file that has been decoded already (`images::LoadAsync`).
std::unique_ptr<Image> MakeImageFromDescription(const ImageDescription& description,
                                                const std::optional<images::Bitmap>& bitmap);

/// The table's image of that name, loaded from `path` first when there is none. The table owns it.
Image* GetOrLoadImage(const std::wstring& name, const std::string& path);

bool IsUnloadedDynamicImage(std::wstring_view name);

/// The on-demand images whose path contains the text.
std::set<std::wstring> FindDynamicImagesByPath(std::string_view text);

/// Makes exactly the named on-demand images loaded and deletes the others. Does nothing when the group is
/// the one loaded last. Meant for a worker thread; stops loading once `abort` (which may be null) is set.
void LoadDynamicImageGroup(const std::wstring& group, const std::set<std::wstring>& names,
                           const std::atomic<bool>* abort);

/// The group loaded last, with "-ABORT" appended when it was cut short.
std::wstring GetLoadedDynamicImageGroupName();

/// Deletes the loaded on-demand images and forgets their group.
void FreeDynamicImages();
/// Frees the images and sounds that only the intro screens use.
void FreeIntroAssets();
/// Frees every image, sound and music track.
void FreeAllAssets();
void FreeAllFonts();

/// Frees everything any data file was read into (resources, texts, scripts, game data and profiles) and
/// returns the tables to their state at program start. Saves nothing. No reader may be running.
void ResetAllTables();

} // namespace larkmead
