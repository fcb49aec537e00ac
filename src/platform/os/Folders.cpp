/*
 * Finds the program's and the user's folders and does the file work on them, reporting failure
 * through return values. Folder getters end their results with a slash, so callers can append a
 * name directly; the app data folder is empty until SetAppDataFolder has run. WriteFileAtomically
 * replaces a whole file by way of a temporary, while AppendToFile writes in place.
 */
#include "platform/os/Folders.h"

#include "platform/os/Environment.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace larkmead::os {

namespace {

// Narrowed by the user's umask.
constexpr mode_t kNewFileMode = 0666;

// Guards gAppDataFolder. The getter returns a copy, so no caller holds on to the string after the
// lock is released.
std::mutex gAppDataLock;
std::string gAppDataFolder;

// An empty folder stays empty; a slash would turn "not set" into the root of the file system.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/';
    return folder;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string GetHomeFolder() {
    if (const std::string home = GetEnvironment("HOME"); !home.empty())
        return WithSlash(home);
    // The entry belongs to the C library and a later call may overwrite it, so the name is copied
    // at once.
    const passwd* user = getpwuid(getuid());
    return user ? WithSlash(user->pw_dir) : GetProgramFolder();
}

std::string GetXdgFolder(const char* variable, const char* usualPlace) {
    const std::string folder = GetEnvironment(variable);
    // A relative path in the variable is ignored like a missing one. The usual place must bring
    // its own final slash.
    return folder.starts_with('/') ? WithSlash(folder) : GetHomeFolder() + usualPlace;
}

// From a line such as XDG_DESKTOP_DIR="$HOME/Bureau"; empty when there is none.
std::string ReadConfiguredDesktop() {
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    constexpr std::string_view kHome = "$HOME/";
    std::istringstream lines(ReadWholeFile(GetUserConfigFolder() + "user-dirs.dirs").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kKey))
            continue;
        // The key has 17 characters. In the line above the closing quote is at 29, so 29 - 17 = 12
        // characters are taken, "$HOME/Bureau". Without a closing quote the count is huge and the
        // rest of the line is taken. The first matching line decides.
        const std::string folder = line.substr(kKey.size(), line.find('"', kKey.size()) - kKey.size());
        return folder.starts_with(kHome) ? GetHomeFolder() + folder.substr(kHome.size()) : folder;
    }
    return {};
}

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may accept only part of the bytes, so the rest is tried again, as is a call
        // broken off by a signal. A count of 0 is a failure; otherwise the loop might never end.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

std::string GetProgramPath() {
    std::error_code error;
    // On an error the path is empty, and GetProgramFolder then answers "./".
    return fs::read_symlink("/proc/self/exe", error);
}

std::string GetProgramFolder() {
    const std::string folder = fs::path(GetProgramPath()).parent_path();
    return folder.empty() ? "./" : WithSlash(folder);
}

std::string GetUserConfigFolder() {
    return GetXdgFolder("XDG_CONFIG_HOME", ".config/");
}

std::string GetUserDataFolder() {
    return GetXdgFolder("XDG_DATA_HOME", ".local/share/");
}

std::string GetAppDataFolder() {
    const std::lock_guard lock(gAppDataLock);
    return gAppDataFolder;
}

void SetAppDataFolder(const std::string& folder) {
    const std::lock_guard lock(gAppDataLock);
    gAppDataFolder = WithSlash(folder);
}

std::string GetDesktopFolder() {
    // The configured folder wins if it exists, then Desktop in the home folder. An empty or stale
    // setting fails IsFolder and is passed over.
    for (const std::string& folder : {ReadConfiguredDesktop(), GetHomeFolder() + "Desktop"})
        if (IsFolder(folder))
            return WithSlash(folder);
    return GetAppDataFolder();
}

bool SetCurrentFolder(const std::string& folder) {
    return chdir(folder.c_str()) == 0;
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool CreateFolderTree(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The result depends on what is there afterwards, so a folder that already existed counts as
    // success.
    return IsFolder(folder);
}

bool DeleteFolderTree(const std::string& folder) {
    // With a final slash the name of a link would stand for the folder it points to.
    const std::string path = folder.substr(0, folder.find_last_not_of('/') + 1);
    // For "/" nothing is left after the slashes are cut: find_last_not_of gives npos, and npos + 1
    // is 0. The root is therefore refused.
    if (path.empty())
        return false;
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    // The system lists entries in no fixed order. Sorting is by bytes, so "B" comes before "a".
    std::ranges::sort(names);
    return names;
}

bool RemoveFile(const std::string& path) {
    // A file that is already gone counts as removed.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool RenamePath(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return std::nullopt;
    struct stat status {};
    // The open file is examined, not the path, so the test and the reads concern the same file.
    // Folders, pipes and devices are refused.
    bool good = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    std::string bytes;
    char block[16384];
    // A count of 0 is the end of the file, and a read broken off by a signal is repeated. After
    // another error the bytes read so far are dropped, so the caller gets the whole file or
    // nothing.
    while (good) {
        const ssize_t count = read(file, block, sizeof block);
        if (count == 0)
            break;
        if (count > 0)
            bytes.append(block, static_cast<size_t>(count));
        else
            good = errno == EINTR;
    }
    close(file);
    return good ? std::optional(std::move(bytes)) : std::nullopt;
}

namespace {

/// Earlier versions named a temporary after the thread that wrote it ("profiles.xml.1234.tmp"), so every
/// killed save left one more of them.
void RemoveOldTemporaries(const fs::path& folder, const fs::path& fileName) {
    const std::string prefix = fileName.string() + '.';
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The 4 is the length of ".tmp". "profiles.xml.tmp" passes the first two tests because
        // they share its last dot, but its 16 characters are not more than 13 + 4, and the length
        // below would wrap to a huge number.
        if (!name.starts_with(prefix) || !name.ends_with(".tmp") || name.size() <= prefix.size() + 4)
            continue;
        const std::string_view number(name.data() + prefix.size(), name.size() - prefix.size() - 4);
        if (std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }))
            RemoveFile(entry.path().string());
    }
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // A file that is a link stays one: the file it points to is replaced.
    std::error_code error;
    // Fails for a file that does not exist yet; the path is then used as given.
    fs::path target = fs::canonical(path, error);
    if (error)
        target = path;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    CreateFolderTree(folder);

    // One temporary per file, so that a save that was killed leaves at most one behind, which the next save
    // takes over. Saves of one file from two threads take turns.
    static std::mutex temporaryLock;
    const std::lock_guard lock(temporaryLock);
    // The temporary lies beside its target because a rename cannot cross file systems.
    const std::string temporary = target.string() + ".tmp";
    // O_EXCL makes the open fail if the name exists, so a leftover has to go first.
    unlink(temporary.c_str());
    const int file =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (file < 0)
        return false;
    // The bytes must be on the disk before the rename; otherwise a power cut could leave the new
    // name with missing contents.
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    // close stands first so that it runs even after a failed write. The rename is tried only if
    // everything before it worked, so a failure up to there leaves the old file as it was.
    if (close(file) != 0 || !written || !RenamePath(temporary, target)) {
        RemoveFile(temporary);
        return false;
    }

    RemoveOldTemporaries(folder, target.filename());

    // Makes the new name survive a power cut.
    if (const int entries = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); entries >= 0) {
        // The result is not used: the new file is already in place.
        fsync(entries);
        close(entries);
    }
    return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    // O_APPEND puts each write at the current end of the file. The folder must exist already, and
    // a failure may leave part of the bytes behind.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kNewFileMode);
    if (file < 0)
        return false;
    const bool written = WriteAll(file, bytes);
    return close(file) == 0 && written;
}

} // namespace larkmead::os
