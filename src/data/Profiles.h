#pragma once

#include "render/Image.h"

#include <array>
#include <map>
#include <memory>
#include <string>

// The players' progress. Main thread only, once `ProfileManager` has read it on the loading thread.
namespace larkmead {

struct ChefInfo;

inline constexpr int kProfileSlotCount = 8;
inline constexpr int kNoProfile = -1;

/// Grades run from 0 to `kBestGrade`; those below `kPassingGrade` fail.
inline constexpr int kBestGrade = 10;
inline constexpr int kPassingGrade = 4;

struct PlayTime {
    bool started = false;
    int hours = 0;
    int minutes = 0;
    int centiseconds = 0;
};

/// The best result for one recipe, exam or skill test.
struct RecipeProgress {
    int score = 0;
    int maxScore = 0;
    int grade = 0;
    /// Recipes only.
    bool tried = false;
    /// The plated dish, or null. The profile file stores its path.
    std::unique_ptr<Image> picture;
    /// Stored while there is no `picture`: a file that is there but did not load, to be tried at the next
    /// start.
    std::wstring unloadedPicturePath = {};
};

struct CategoryProgress {
    bool recipeIntroduced = false;
    bool examIntroduced = false;
    bool recipeUnlocked = false;
    bool examUnlocked = false;
    int recipeGrade = 0;
    int examGrade = 0;
    std::map<std::wstring, RecipeProgress> recipes;
    std::map<std::wstring, RecipeProgress> exams;
};

struct ProfileState {
    PlayTime playTime;
    int score = 0;
    /// A key of `ChefInfoMap`; empty means the first country's chef.
    std::wstring chef;
    bool beatGame = false;
    bool shownTutorial = false;
    /// The lowest grades over the categories.
    int recipeGrade = 0;
    int examGrade = 0;
    std::map<std::wstring, CategoryProgress> categories;
};

struct Profile {
    /// Empty for a free slot.
    std::wstring name;
    ProfileState state;
};

struct ProfileTable {
    std::array<Profile, kProfileSlotCount> slots;
    int selected = kNoProfile;
};

extern ProfileTable& ProfileList;

constexpr bool IsProfileSlot(int slot) {
    return slot >= 0 && slot < kProfileSlotCount;
}

/// Null when no slot is selected.
ProfileState* GetCurrentProfileState();

/// The selected player's chef, else the first country's; an empty record when there are no countries.
const ChefInfo& GetCurrentChef();

void SelectProfile(int slot);

/// Names and selects the first free slot. When none is free it overwrites the last one.
void CreateProfile(const std::wstring& name);

/// `ResetProfileSlot` for a slot number that may be out of range. The empty name frees the slot.
void RenameProfile(int slot, const std::wstring& name);

/// Unless the slot has that name already, gives it to a new player: its progress and pictures are erased.
/// Pictures in a free slot's folder are moved aside instead: their player could not be read from the file.
void ResetProfileSlot(int slot, const std::wstring& name);

/// The folder of a slot's dish pictures (`kNoProfile`: the selected slot's), created when missing. Ends
/// with '/'. Without such a slot (no player selected), the folder of the profile file, and nothing is made.
std::string GetProfileFolder(int slot = kNoProfile);

std::string GetProfilesFilePath();

/// Writes all slots to the profile file; on failure it tells the player, leaves the old file and returns
/// false. A file that has not been read yet is never overwritten, and a damaged one is copied aside first.
bool SaveProfiles();

/// Frees every slot in memory. `SaveProfiles` leaves the file alone until it has been read again.
void ReleaseProfiles();

} // namespace larkmead
