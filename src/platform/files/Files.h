#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The game's data files: looked for in the archives first, then loose under the root folder. Names are UTF-8
// and relative; "\" counts as "/" and letter case does not matter, as the data is authored on Windows. A name
// that is absolute or would leave the root is refused; the player's own files are read with
// `os::ReadWholeFile` instead. Callable from any thread.
namespace larkmead::files {

/// Makes a folder the root and forgets the archives. While no root is set, or after setting an empty one, the
/// root is whatever the current folder is. Files that are open stay readable.
void SetRoot(const std::string& folder);

/// Adds a ZIP archive that lies under the root; earlier archives are searched first. False when it is missing
/// (silently) or damaged (with a warning).
bool AddArchive(const std::string& name);

/// A file open for reading. It belongs to one thread at a time.
class File {
public:
    virtual ~File() = default;

    /// The number of bytes read; fewer than asked for at the end of the file or after an error.
    virtual size_t Read(void* buffer, size_t size) = 0;
    virtual bool Seek(uint64_t position) = 0;
    virtual uint64_t Tell() const = 0;
    virtual uint64_t Size() const = 0;
};

/// Null when there is no such file.
std::unique_ptr<File> Open(const std::string& name);

bool Exists(const std::string& name);

/// The name itself when it ends in one of the extensions (".png") and exists, else the first name + extension
/// that exists.
std::optional<std::string> FindWithExtension(const std::string& name,
                                             std::initializer_list<std::string_view> extensions);

/// The bytes of a data file; nothing when it is missing or cannot be read to its end.
std::optional<std::string> Read(const std::string& name);

} // namespace larkmead::files
