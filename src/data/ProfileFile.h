#pragma once

#include <string>

// What the profile reader and writer share.
namespace larkmead {

/// Whether the profile file may be overwritten with `ProfileList`.
enum class ProfileFileState {
    /// No: it may hold players that are not in memory.
    Unread,
    /// Only after a copy is kept: not all of it could be read.
    Damaged,
    /// Yes: all of it is in memory.
    Read,
};

void SetProfileFileState(ProfileFileState state);

/// The folder of the profile file and the slots' folders. Ends with '/'.
std::string GetProfileDataFolder();

} // namespace larkmead
