/*
 * Keeps one group of on-demand images loaded at a time. A change of group keeps what the old and
 * new groups share, loads the rest of the new one, and only then erases what is left over. The
 * name lock is taken while the group lock is held, never the other way round.
 */
#include "data/ResourceTables.h"

#include "platform/os/Log.h"
#include "render/Image.h"

#include <mutex>

namespace larkmead {

namespace {

/// Held for a whole change of group; guards `LoadedDynamicImages`.
std::mutex gGroupChangeLock;
std::set<std::wstring> LoadedDynamicImages;

/// The name has a lock of its own, so that asking for it never waits for images to load.
std::mutex gGroupNameLock;
std::wstring gGroupName;

void SetGroupName(std::wstring name) {
    std::lock_guard guard(gGroupNameLock);
    gGroupName = std::move(name);
}

void UnloadAllExcept(const std::set<std::wstring>& kept) {
    for (const std::wstring& name : LoadedDynamicImages) {
        if (!kept.contains(name))
            ImageTable.Erase(name);
    }
    LoadedDynamicImages = kept;
}

} // namespace

// An entry whose image is null counts as unloaded too.
bool IsUnloadedDynamicImage(std::wstring_view name) {
    return !ImageTable.Get(name) && DynamicImageDescriptions.Contains(name);
}

// The text may stand anywhere in the path, and case matters.
std::set<std::wstring> FindDynamicImagesByPath(std::string_view text) {
    std::set<std::wstring> names;
    for (const auto& [name, description] : DynamicImageDescriptions.Snapshot()) {
        if (description.path.find(text) != std::string::npos)
            names.insert(name);
    }
    return names;
}

void LoadDynamicImageGroup(const std::wstring& group, const std::set<std::wstring>& names,
                           const std::atomic<bool>* abort) {
    std::lock_guard guard(gGroupChangeLock);
    // Checked under the group lock, so a second request for the same group waits for the first and
    // then finds its work done.
    if (group == GetLoadedDynamicImageGroupName())
        return;

    const auto aborted = [abort] { return abort && *abort; };
    std::set<std::wstring> loaded;
    for (const std::wstring& name : names) {
        if (aborted())
            break;
        // An image that is in the table but was not loaded here matches neither branch, so it is
        // never erased here.
        if (LoadedDynamicImages.contains(name)) {
            loaded.insert(name);
        } else if (IsUnloadedDynamicImage(name)) {
            const ImageDescription description = DynamicImageDescriptions.Get(name);
            if (!ImageTable.Set(name, LoadImageFromDescription(description)))
                os::LogWarningOnce("Cannot load the on-demand image '" + description.path + "'");
            // A failed image is noted as well, so that a later change erases its null entry. If
            // the next group wants it too, it is kept without another try.
            loaded.insert(name);
        }
    }
    UnloadAllExcept(loaded);
    // The suffix makes the recorded name differ from the group's, so asking for the group again
    // loads what is still missing instead of returning early.
    SetGroupName(aborted() ? group + L"-ABORT" : group);
}

std::wstring GetLoadedDynamicImageGroupName() {
    std::lock_guard guard(gGroupNameLock);
    return gGroupName;
}

void FreeDynamicImages() {
    std::lock_guard guard(gGroupChangeLock);
    UnloadAllExcept({});
    SetGroupName({});
}

} // namespace larkmead
