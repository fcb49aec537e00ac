/*
 * Keeps the player slots in memory and pairs each with a picture folder on disk. Creating and
 * renaming both end in `ResetProfileSlot`, which empties the folder before it replaces name and
 * progress. The selected index may name no slot, so the getters built on it fall back to null, a
 * default chef or the profile file's folder.
 */
#include "data/Profiles.h"

#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/ProfileFile.h"
#include "platform/os/Folders.h"
#include "platform/os/Log.h"

namespace larkmead {

// Never destroyed: the pictures must not be deleted during exit, when the renderer may already be gone.
ProfileTable& ProfileList = *new ProfileTable;

namespace {

// Needs the slot's old name, so it must run before the name is replaced: files under an empty name
// belong to nobody known and are renamed away instead of deleted.
void ClearSlotFolder(int slot) {
    const std::string folder = GetSlotFolder(slot);
    const bool holdsOrphans = ProfileList.slots[slot].name.empty() && !os::ListFolder(folder).empty();
    if (!(holdsOrphans ? os::RenamePath(folder, GetRescuePath(folder)) : os::DeleteFolderTree(folder)))
        os::LogWarning("Cannot remove the pictures in " + folder);
}

} // namespace

ProfileState* GetCurrentProfileState() {
    return IsProfileSlot(ProfileList.selected) ? &ProfileList.slots[ProfileList.selected].state : nullptr;
}

const ChefInfo& GetCurrentChef() {
    if (const ProfileState* state = GetCurrentProfileState(); state && !state->chef.empty()) {
        if (const auto chef = ChefInfoMap.find(state->chef); chef != ChefInfoMap.end())
            return chef->second;
    }
    static const ChefInfo kNoChef;
    return CountryList.empty() ? kNoChef : CountryList.front().chef;
}

void SelectProfile(int slot) {
    ProfileList.selected = slot;
}

void CreateProfile(const std::wstring& name) {
    int slot = 0;
    // Stops at the last slot without testing it: with slots 0 to 6 taken, `slot` ends as 7 whether
    // or not that one is free.
    while (slot < kProfileSlotCount - 1 && !ProfileList.slots[slot].name.empty())
        ++slot;
    // Selected first, so that the reset sees its own slot as the selected one and passes the new
    // name on to the application.
    SelectProfile(slot);
    ResetProfileSlot(slot, name);
}

void RenameProfile(int slot, const std::wstring& name) {
    if (IsProfileSlot(slot))
        ResetProfileSlot(slot, name);
}

void ResetProfileSlot(int slot, const std::wstring& name) {
    Profile& profile = ProfileList.slots[slot];
    // Also covers freeing a slot that is free already: its folder stays untouched.
    if (profile.name == name)
        return;

    ClearSlotFolder(slot);
    profile.name = name;
    profile.state = {};
    // A new player starts with the recipes of the first category only; `operator[]` makes the
    // entry.
    if (!CategoryList.empty())
        profile.state.categories[CategoryList.front().name].recipeUnlocked = true;
    if (gGameApp && slot == ProfileList.selected)
        gGameApp->mPlayerName = profile.name;
}

std::string GetProfileFolder(int slot) {
    if (slot == kNoProfile)
        slot = ProfileList.selected;
    if (slot < 0 || slot >= kProfileSlotCount) {
        // No player: nothing of theirs to keep, and no folder is made for a slot that does not exist.
        os::LogWarningOnce("There is no player whose pictures could be kept (slot " + std::to_string(slot) +
                           ")");
        return GetProfileDataFolder();
    }
    const std::string folder = GetSlotFolder(slot);
    if (!os::CreateFolderTree(folder))
        os::LogWarning("Cannot create the folder " + folder);
    return folder + "/";
}

void ReleaseProfiles() {
    SetProfileFileState(ProfileFileState::Unread);
    ProfileList = {};
}

} // namespace larkmead
