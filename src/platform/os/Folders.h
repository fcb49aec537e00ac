#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folders and plain files on disk; the game's own data is read through `files` instead. Paths are UTF-8, and
// every folder that is returned ends in "/". Nothing here throws.
namespace larkmead::os {

/// The full path of the running program, and the folder it lies in.
std::string GetProgramPath();
std::string GetProgramFolder();

/// $XDG_CONFIG_HOME and $XDG_DATA_HOME, or their usual places in the home folder.
std::string GetUserConfigFolder();
std::string GetUserDataFolder();

/// Where profiles, dish pictures and developer output go; the application sets it at start-up. Empty means
/// the current folder. It need not exist yet.
std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& folder);

/// The user's desktop; the application-data folder when there is none.
std::string GetDesktopFolder();

bool SetCurrentFolder(const std::string& folder);

/// Whether a file or folder of that name exists.
bool PathExists(const std::string& path);

/// Makes the folder and its parents. True when it exists afterwards.
bool CreateFolderTree(const std::string& folder);

/// Deletes the folder with all it holds, never following links. True when it is gone afterwards.
bool DeleteFolderTree(const std::string& folder);

/// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder);

/// True when the file is gone afterwards.
bool RemoveFile(const std::string& path);

/// Moves a file or folder, replacing a file of the new name.
bool RenamePath(const std::string& from, const std::string& to);

/// The bytes of a regular file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Writes a file so that, whatever happens, it holds either all of its old or all of its new bytes. Makes its
/// folder when that is missing.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Adds to the end of a file, making the file when it is missing.
bool AppendToFile(const std::string& path, std::string_view bytes);

} // namespace larkmead::os
