#pragma once

#include <string>

// What the profile reader and writer share.
namespace larkmead {

/// Whether the profile file may be overwritten with `ProfileList`.
enum class ProfileFileState {
    /// No: it may hold players that are not in memory.
    Unread,
    /// Like `Damaged`, but only once there is a player to save: the file may well open at the next start.
    Unopened,
    /// Only after a copy is kept: not all of it could be read.
    Damaged,
    /// Yes: all of it is in memory, or in a copy.
    Read,
};

void SetProfileFileState(ProfileFileState state);

/// The folder of the profile file and the slots' folders. Ends with '/'.
std::string GetProfileDataFolder();

/// The folder of a slot's pictures, which need not exist. Does not end with '/'.
std::string GetSlotFolder(int slot);

/// An unused name under which to keep a file or folder that would otherwise be lost.
std::string GetRescuePath(const std::string& path);

/// Whether nothing has that name. False for what is only out of reach, such as a link to an unplugged disk.
bool IsGone(const std::string& path);

/// Logs the message and shows it to the player.
void ReportProfileProblem(const std::string& message);

} // namespace larkmead
