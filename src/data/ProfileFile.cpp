/*
 * Writes the profiles in memory to a single XML file, and guards an existing file whose contents
 * were not fully read. The profile reader records how its reading went; a save consults that
 * state, may first set the old file aside, then builds the whole text and replaces the file in one
 * atomic write. Attribute names written here must match those ProfileManager looks up, or the
 * value is lost at the next start.
 */
#include "data/ProfileFile.h"

#include "app/AppBase.h"
#include "data/Profiles.h"
#include "platform/os/Folders.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

namespace larkmead {

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kReplacementCharacter = 0xFFFD;

// Stays Unread until the reader reports, so a save made before loading cannot replace an existing
// file.
std::atomic<ProfileFileState> gFileState = ProfileFileState::Unread;

/// An attribute value that the reader turns back into the same text.
std::wstring Escape(std::wstring_view value) {
    std::wstring escaped;
    for (wchar_t character : value) {
        switch (character) {
        case L'&':
            escaped += L"&amp;";
            break;
        case L'<':
            escaped += L"&lt;";
            break;
        case L'>':
            escaped += L"&gt;";
            break;
        case L'"':
            escaped += L"&quot;";
            break;
        // An XML reader turns a raw tab or line break inside an attribute into a space; a numeric
        // character reference keeps it.
        case L'\t':
        case L'\n':
        case L'\r':
            escaped += text::Format(L"&#%d;", static_cast<int>(character));
            break;
        default:
            // XML has no way to write these, and one of them would make the whole file unreadable.
            const bool forbidden = character < L' ' || character == 0xFFFE || character == 0xFFFF;
            escaped += forbidden ? kReplacementCharacter : character;
        }
    }
    return escaped;
}

/// The file lists entries by the UTF-16 code units of their names.
template <typename Map>
auto InFileOrder(const Map& entries) {
    // These point into the map, so the result may be used only while the map and its entries
    // exist.
    std::vector<const typename Map::value_type*> sorted;
    for (const auto& entry : entries)
        sorted.push_back(&entry);
    // Code units and code points sort differently: U+1F600 starts with the unit D83D and so comes
    // before U+FF01, although its code point is higher.
    std::ranges::sort(sorted, {}, [](const auto* entry) { return text::ToUtf16(entry->first); });
    return sorted;
}

// Recipes and exams share a layout except for the tag and the tried attribute, which the reader
// uses for recipes alone.
std::wstring FormatResults(const std::map<std::wstring, RecipeProgress>& results, bool areRecipes) {
    std::wstring xml;
    for (const auto* entry : InFileOrder(results)) {
        const auto& [name, result] = *entry;
        xml += areRecipes ? L"<recipe" : L"<exam";
        xml += text::Format(LR"( name="%s" score="%d" maxscore="%d" grade="%d")", Escape(name), result.score,
                            result.maxScore, result.grade);
        if (areRecipes)
            xml += text::Format(LR"( tried="%d")", result.tried);
        // A picture that failed to load left its path in unloadedPicturePath; writing that back
        // keeps the picture in the profile.
        const std::wstring picture = result.picture ? result.picture->GetPath() : result.unloadedPicturePath;
        xml += L" imagename=\"" + Escape(picture) + L"\"/>\n";
    }
    return xml;
}

// The results have to follow the opening tag of their category, because the reader adds them to
// the category it met last.
std::wstring FormatCategory(const std::wstring& name, const CategoryProgress& category) {
    return text::Format(LR"(<category name="%s" recipe-introduced="%d" exam-introduced="%d" )"
                        LR"(recipe-unlocked="%d" exam-unlocked="%d" recipe-grade="%d" exam-grade="%d">)",
                        Escape(name), category.recipeIntroduced, category.examIntroduced,
                        category.recipeUnlocked, category.examUnlocked, category.recipeGrade,
                        category.examGrade) +
           L"\n" + FormatResults(category.recipes, true) + FormatResults(category.exams, false) +
           L"</category>\n";
}

std::wstring FormatState(const ProfileState& state) {
    const PlayTime& time = state.playTime;
    std::wstring xml = text::Format(
        LR"(<state score="%d" chef="%s" started="%d" hours="%d" minutes="%d" centiseconds="%d" )"
        LR"(beat-game="%d" shown-tutorial="%d" recipe-grade="%d" exam-grade="%d">)",
        state.score, Escape(state.chef), time.started, time.hours, time.minutes, time.centiseconds,
        state.beatGame, state.shownTutorial, state.recipeGrade, state.examGrade);
    xml += L"\n";
    for (const auto* category : InFileOrder(state.categories))
        xml += FormatCategory(category->first, category->second);
    return xml + L"</state>\n";
}

std::wstring FormatProfiles() {
    // In little-endian UTF-16 the mark becomes the bytes FF FE, which tell a reader the encoding.
    std::wstring xml = kByteOrderMark + text::Format(LR"(<profiles selected="%d">)", ProfileList.selected);
    // Empty slots are written too, because the reader assigns slots by position: without an empty
    // slot 0, the player of slot 1 would move into it.
    for (const Profile& profile : ProfileList.slots) {
        xml += L"<profile name=\"" + Escape(profile.name) + L"\">";
        xml += FormatState(profile.state) + L"</profile>\n";
    }
    return xml + L"</profiles>";
}

// Copying leaves the original in place until the new file replaces it. If the bytes cannot be
// read, the file itself is renamed, which frees the path for the save.
bool KeepCopy(const std::string& path) {
    const std::string copy = GetRescuePath(path);

    // What cannot be read can often still be moved.
    const std::optional<std::string> bytes = os::ReadWholeFile(path);
    if (!(bytes ? os::WriteFileAtomically(copy, *bytes) : os::RenamePath(path, copy)))
        return false;
    os::LogWarning(path + " could not be read in full; it is kept as " + copy);
    return true;
}

// A file that is fully read or gone needs no care. Unread refuses, and so does Unopened while all
// slot names are empty, both without a message. Damaged, or Unopened with a named player, goes on
// only once a copy is kept.
bool MayOverwrite(const std::string& path) {
    if (gFileState == ProfileFileState::Read || IsGone(path))
        return true;
    const bool hasPlayers = !std::ranges::all_of(ProfileList.slots, std::ranges::empty, &Profile::name);
    if (gFileState == ProfileFileState::Unread || (gFileState == ProfileFileState::Unopened && !hasPlayers))
        return false;
    if (!KeepCopy(path)) {
        ReportProfileProblem("The profiles were not saved: no copy could be kept of the unreadable " + path);
        return false;
    }
    // The old contents now have their own name, so later saves do not make another copy each time.
    gFileState = ProfileFileState::Read;
    return true;
}

} // namespace

void SetProfileFileState(ProfileFileState state) {
    gFileState = state;
}

std::string GetProfileDataFolder() {
    // Never the current folder: the slots' folders in it get deleted.
    const std::string folder = os::GetAppDataFolder();
    return folder.empty() ? os::GetUserDataFolder() + "Tolvar/Larkmead 2/" : folder;
}

// Relies on the '/' that ends the data folder: slot 3 is the folder "3" inside it.
std::string GetSlotFolder(int slot) {
    return GetProfileDataFolder() + std::to_string(slot);
}

std::string GetRescuePath(const std::string& path) {
    std::string rescue = path + ".damaged";
    // The first name has no number, so the names tried are ".damaged", ".damaged-2", ".damaged-3"
    // and so on.
    for (int number = 2; os::PathExists(rescue); ++number)
        rescue = path + ".damaged-" + std::to_string(number);
    return rescue;
}

bool IsGone(const std::string& path) {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link with a missing target still counts as
    // present. An error such as denied access gives a type other than not_found, and the answer is
    // false.
    return std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::not_found;
}

// The log comes first because the message box needs gApp, which may be null.
void ReportProfileProblem(const std::string& message) {
    os::LogWarning(message);
    if (gApp)
        gApp->ShowMessageBoxA(message, gApp->mProductName, os::MB_ICONERROR);
}

std::string GetProfilesFilePath() {
    return GetProfileDataFolder() + "profiles.xml";
}

bool SaveProfiles() {
    const std::string path = GetProfilesFilePath();
    if (!MayOverwrite(path))
        return false;

    if (!os::WriteFileAtomically(path, text::ToUtf16LittleEndian(FormatProfiles()))) {
        ReportProfileProblem("The profiles could not be saved to " + path);
        return false;
    }
    // Needed when the save was allowed only because no file existed: the state could still be
    // Unopened, and the next save would then treat the file just written as one that could not be
    // read.
    gFileState = ProfileFileState::Read;
    return true;
}

} // namespace larkmead
