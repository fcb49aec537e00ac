#pragma once

#include "platform/files/Files.h"

#include <unordered_map>

namespace larkmead::files {

/// A mounted ZIP archive. Its open files keep it alive.
class Archive : public std::enable_shared_from_this<Archive> {
public:
    /// Null, with a warning, when the file is not an archive.
    static std::shared_ptr<Archive> Mount(const std::string& diskPath);

    explicit Archive(std::string mountPoint);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// A name has "/" between its parts, and any letter case.
    bool Contains(const std::string& name) const;
    std::unique_ptr<File> Open(const std::string& name) const;

private:
    /// Lists the entries from the archive's central directory; an entry that cannot be read is skipped with
    /// a warning. False, with a warning, when the directory itself cannot be read.
    bool Index(const std::string& diskPath);
    void AddEntry(const std::string& diskPath, const std::string& name, bool isLink);

    const std::string mMountPoint;
    /// Each file's stored name by its lower-case form.
    std::unordered_map<std::string, std::string> mNames;
};

} // namespace larkmead::files
