/*
 * Finds and reads the game's data files by name, in the mounted archives first and then as loose
 * files under the root folder. Names pass through Normalize, which refuses those that lead outside
 * the root, and searches work on a copy of the search path, so gLock is not held while files are
 * opened. SetRoot also drops the archives added so far, so it has to come before AddArchive.
 */
#include "platform/files/Files.h"

#include "platform/files/Archive.h"
#include "platform/files/LooseFile.h"
#include "platform/os/Log.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace larkmead::files {

namespace {

/// No data file comes near this; a damaged archive may claim any size.
constexpr uint64_t kMaxFileSize = 512 << 20;

struct SearchPath {
    fs::path root = ".";
    std::vector<std::shared_ptr<Archive>> archives;
};

std::mutex gLock;
SearchPath gSearchPath;

// The copy shares ownership of the archives, so they stay mounted for a search under way even if
// SetRoot clears the list.
SearchPath CurrentSearchPath() {
    const std::lock_guard lock(gLock);
    return gSearchPath;
}

/// The name with "/" between its parts and without "." and ".."; nothing when it points outside the root.
std::optional<std::string> Normalize(std::string name) {
    std::ranges::replace(name, '\\', '/');
    const fs::path path = fs::path(name).lexically_normal();
    if (path.empty() || name.find('\0') != name.npos)
        return std::nullopt;
    // Normalising moves any surplus ".." to the front, so the first part is enough to tell:
    // "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b".
    if (path.is_absolute() || *path.begin() == "..") {
        os::LogWarningOnce("Refusing to open '" + name + "': it lies outside the game's folder");
        return std::nullopt;
    }
    return path.string();
}

} // namespace

void SetRoot(const std::string& folder) {
    std::error_code ignored;
    const std::lock_guard lock(gLock);
    gSearchPath = {};
    if (!folder.empty())
        gSearchPath.root = fs::absolute(folder, ignored);
}

bool AddArchive(const std::string& name) {
    const auto normal = Normalize(name);
    const auto path = normal ? FindLooseFile(CurrentSearchPath().root, *normal) : std::nullopt;
    std::error_code ignored;
    std::shared_ptr<Archive> archive = path ? Archive::Mount(fs::absolute(*path, ignored)) : nullptr;
    if (!archive)
        return false;
    const std::lock_guard lock(gLock);
    gSearchPath.archives.push_back(std::move(archive));
    return true;
}

std::unique_ptr<File> Open(const std::string& name) {
    const auto normal = Normalize(name);
    if (!normal)
        return nullptr;
    const SearchPath search = CurrentSearchPath();
    // The archive added first wins when several hold the name.
    for (const auto& archive : search.archives) {
        if (std::unique_ptr<File> file = archive->Open(*normal))
            return file;
    }
    const auto path = FindLooseFile(search.root, *normal);
    return path ? OpenLooseFile(*path) : nullptr;
}

bool Exists(const std::string& name) {
    const auto normal = Normalize(name);
    const SearchPath search = CurrentSearchPath();
    // Dereferences normal, which may be empty, so the return below tests it before this can run.
    const auto holdsIt = [&](const auto& archive) { return archive->Contains(*normal); };
    return normal && (std::ranges::any_of(search.archives, holdsIt) || FindLooseFile(search.root, *normal));
}

std::optional<std::string> FindWithExtension(const std::string& name,
                                             std::initializer_list<std::string_view> extensions) {
    // Checked before anything is appended, because an extension could make a refused name valid:
    // an empty one would become ".png".
    if (!Normalize(name))
        return std::nullopt;
    const std::string lowerName = text::ToLower(name);
    // Only the name is lowered, so the extensions must be given in lower case.
    const auto endsName = [&](std::string_view extension) { return lowerName.ends_with(extension); };
    if (std::ranges::any_of(extensions, endsName) && Exists(name))
        return name;
    for (const std::string_view extension : extensions) {
        if (std::string candidate = name + std::string(extension); Exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Read(const std::string& name) {
    const std::unique_ptr<File> file = Open(name);
    if (!file)
        return std::nullopt;
    // Tested before the memory is taken. A length that PhysicsFS cannot tell is -1, which turns
    // into the largest unsigned value and is refused too.
    if (file->Size() <= kMaxFileSize) {
        std::string bytes(file->Size(), '\0');
        if (file->Read(bytes.data(), bytes.size()) == bytes.size())
            return bytes;
    }
    os::LogWarning("Cannot read '" + name + "': the file is damaged or too large");
    return std::nullopt;
}

} // namespace larkmead::files
