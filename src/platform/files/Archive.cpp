/*
 * Mounts ZIP archives through PhysicsFS and opens their entries as File objects, whatever the
 * letter case of the name. Mount gives each archive its own mount point and hands PhysicsFS a
 * DiskStream to read from; Index then reads the central directory through CentralDirectory, and
 * AddEntry puts the usable names in a lower-case table. Contains and Open go by that table, so a
 * skipped entry cannot be reached. The table is filled before Mount returns the archive and not
 * changed afterwards, so lookups take no lock.
 */
#include "platform/files/Archive.h"

#include "platform/files/LooseFile.h"
#include "platform/os/Log.h"
#include "platform/text/Strings.h"

#include <physfs.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace larkmead::files {

namespace {

class ArchiveFile final : public File {
public:
    ArchiveFile(std::shared_ptr<const Archive> archive, PHYSFS_File* file)
        : mArchive(std::move(archive)), mFile(file) {}
    // Runs before mArchive is released, so the file is already closed when the last reference goes
    // and the archive is unmounted.
    ~ArchiveFile() override { PHYSFS_close(mFile); }

    size_t Read(void* buffer, size_t size) override {
        // PhysicsFS returns -1 for a failure, which becomes 0 bytes read.
        return std::max<PHYSFS_sint64>(PHYSFS_readBytes(mFile, buffer, size), 0);
    }
    bool Seek(uint64_t position) override { return PHYSFS_seek(mFile, position) != 0; }
    uint64_t Tell() const override { return PHYSFS_tell(mFile); }
    uint64_t Size() const override { return PHYSFS_fileLength(mFile); }

private:
    const std::shared_ptr<const Archive> mArchive;
    PHYSFS_File* const mFile;
};

/// PhysicsFS knows a mount by the name it was given and takes a second one of that name for the first. Giving
/// it a stream instead of a path lets every mount have a name of its own.
struct DiskStream {
    PHYSFS_Io io;
    std::string path;
    std::unique_ptr<File> file;

    static DiskStream& Of(PHYSFS_Io* io) { return *static_cast<DiskStream*>(io->opaque); }

    static PHYSFS_Io* Create(const std::string& path) {
        std::unique_ptr<File> file = OpenLooseFile(path);
        if (!file)
            return nullptr;
        // The empty braces zero the PHYSFS_Io: interface version 0, and no write or flush function
        // for a stream that is only read.
        auto* stream = new DiskStream{{}, path, std::move(file)};
        PHYSFS_Io& io = stream->io;
        io.opaque = stream;
        io.read = [](PHYSFS_Io* self, void* buffer, PHYSFS_uint64 size) -> PHYSFS_sint64 {
            return Of(self).file->Read(buffer, size);
        };
        io.seek = [](PHYSFS_Io* self, PHYSFS_uint64 position) -> int {
            return Of(self).file->Seek(position);
        };
        io.tell = [](PHYSFS_Io* self) -> PHYSFS_sint64 { return Of(self).file->Tell(); };
        io.length = [](PHYSFS_Io* self) -> PHYSFS_sint64 { return Of(self).file->Size(); };
        // Opens the file again, so that the copy has a read position of its own.
        io.duplicate = [](PHYSFS_Io* self) { return Create(Of(self).path); };
        io.destroy = [](PHYSFS_Io* self) { delete &Of(self); };
        return &io;
    }
};

/// The entries of a ZIP file's central directory, as far as the index needs them.
class CentralDirectory {
public:
    struct Entry {
        std::string name;
        bool isLink;
    };

    /// Empty when all could be read, or what is wrong.
    std::string Read(File& file) {
        // The end record is 22 bytes plus a comment of up to 65535, so it has to start within the
        // last 65557 bytes.
        constexpr uint64_t kEndSize = 22, kLongestComment = 0xFFFF;
        const uint64_t size = file.Size();
        const uint64_t tailSize = std::min(size, kEndSize + kLongestComment);
        std::string tail(tailSize, '\0');
        if (!file.Seek(size - tailSize) || file.Read(tail.data(), tail.size()) != tail.size())
            return "it cannot be read";

        // Searches backwards from the last place where a whole record fits, so the fields read
        // below lie inside the tail.
        size_t end = tail.size() < kEndSize ? tail.npos : tail.rfind("PK\x05\x06", tail.size() - kEndSize);
        if (end == tail.npos)
            return "it has no central directory";
        uint64_t entryCount = Number(tail, end + 10, 2);
        uint64_t directorySize = Number(tail, end + 12, 4);
        // Turns the place in the tail into a file position: in a file of 100000 bytes the tail
        // starts at 34443, so a record found at 65535 lies at 99978, the last 22 bytes.
        uint64_t directoryEnd = size - tailSize + end;
        // A ZIP64 archive keeps the true numbers in a record of its own, just before.
        const uint64_t kZip64LocatorSize = 20, kZip64EndSize = 56;
        if ((entryCount == 0xFFFF || directorySize == 0xFFFFFFFF) && directoryEnd >= kZip64LocatorSize) {
            std::string record(kZip64EndSize, '\0');
            std::string locator(kZip64LocatorSize, '\0');
            if (!ReadAt(file, directoryEnd - kZip64LocatorSize, locator) ||
                !locator.starts_with("PK\x06\x07"))
                return "its ZIP64 directory cannot be found";
            // The locator holds the position of the ZIP64 end record, and the directory is taken
            // to end where that record starts.
            directoryEnd = Number(locator, 8, 8);
            if (!ReadAt(file, directoryEnd, record) || !record.starts_with("PK\x06\x06"))
                return "its ZIP64 directory cannot be found";
            entryCount = Number(record, 32, 8);
            directorySize = Number(record, 40, 8);
        }
        // Counted back from its end, which also finds it when something was put before the archive.
        std::string directory(directorySize <= directoryEnd ? directorySize : 0, '\0');
        // A size larger than the space before the directory's end would wrap the subtraction, so
        // it is refused first. The string above stays empty in that case instead of taking the
        // claimed memory.
        if (directorySize > directoryEnd || !ReadAt(file, directoryEnd - directorySize, directory))
            return "its central directory is cut short";

        constexpr size_t kHeaderSize = 46;
        constexpr int kUnixHost = 3;
        constexpr uint32_t kFileTypeMask = 0170000, kLinkType = 0120000;
        size_t offset = 0;
        for (uint64_t i = 0; i < entryCount; ++i) {
            // The offset never passes the directory's size, so the subtraction cannot wrap. An
            // entry count that is too high ends here, when the bytes run out.
            if (directory.size() - offset < kHeaderSize || directory.compare(offset, 4, "PK\x01\x02") != 0)
                return "its central directory is damaged at entry " + std::to_string(i + 1);
            const size_t nameSize = Number(directory, offset + 28, 2);
            // Name, extra field and comment follow the fixed 46 bytes: lengths of 10, 24 and 0
            // make a record of 80.
            const size_t recordSize = kHeaderSize + nameSize + Number(directory, offset + 30, 2) +
                                      Number(directory, offset + 32, 2);
            if (directory.size() - offset < recordSize)
                return "its central directory is damaged at entry " + std::to_string(i + 1);
            const bool madeOnUnix = Number(directory, offset + 5, 1) == kUnixHost;
            // Unix hosts keep the file mode in the upper half of the external attributes:
            // 0xA1FF0000 gives 0120777, whose type bits are 0120000, a link.
            const auto mode = static_cast<uint32_t>(Number(directory, offset + 38, 4) >> 16);
            mEntries.push_back({directory.substr(offset + kHeaderSize, nameSize),
                                madeOnUnix && (mode & kFileTypeMask) == kLinkType});
            offset += recordSize;
        }
        return {};
    }

    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    // Reads little-endian, from the last byte down: 0x16 0x01 gives 0x0116. The cast keeps bytes
    // above 0x7F from being sign-extended. Nothing is checked here, so callers must know that the
    // bytes exist.
    static uint64_t Number(const std::string& bytes, size_t offset, int size) {
        uint64_t number = 0;
        for (int i = size - 1; i >= 0; --i)
            number = number << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return number;
    }

    static bool ReadAt(File& file, uint64_t position, std::string& bytes) {
        return file.Seek(position) && file.Read(bytes.data(), bytes.size()) == bytes.size();
    }

    std::vector<Entry> mEntries;
};

/// Why the archive's entry cannot be one of the game's files, or empty.
std::string Unusable(const std::string& name, bool isLink) {
    if (isLink)
        return "it is a symbolic link";
    if (name.starts_with('/') || name.starts_with('\\') || (name.size() > 1 && name[1] == ':'))
        return "its name is absolute";
    std::string parts = name;
    std::ranges::replace(parts, '\\', '/');
    // The added slashes let one search find ".." as a whole part at either end too: "../x" becomes
    // "/../x/" and is caught, while "a..b" passes.
    if (("/" + parts + "/").find("/../") != std::string::npos)
        return "its name leads out of the archive";
    return {};
}

} // namespace

std::shared_ptr<Archive> Archive::Mount(const std::string& diskPath) {
    static const bool started = PHYSFS_init(nullptr) != 0;
    static std::atomic<int> mountCount = 0;

    const std::string mountPoint = "archive" + std::to_string(++mountCount);
    PHYSFS_Io* stream = started ? DiskStream::Create(diskPath) : nullptr;
    // Once mounted, the stream belongs to PhysicsFS, which destroys it on unmounting; after a
    // failure it is still ours, hence the destroy below.
    if (stream && PHYSFS_mountIo(stream, mountPoint.c_str(), mountPoint.c_str(), true)) {
        // Made only when the mount stands, because its destructor unmounts. If Index fails,
        // dropping the archive undoes the mount.
        auto archive = std::make_shared<Archive>(mountPoint);
        return archive->Index(diskPath) ? archive : nullptr;
    }

    if (stream)
        stream->destroy(stream);
    os::LogWarning("Cannot read the archive '" + diskPath + "': it is damaged or not a ZIP file");
    return nullptr;
}

Archive::Archive(std::string mountPoint) : mMountPoint(std::move(mountPoint)) {}

Archive::~Archive() {
    PHYSFS_unmount(mMountPoint.c_str());
}

bool Archive::Contains(const std::string& name) const {
    return mNames.contains(text::ToLower(name));
}

std::unique_ptr<File> Archive::Open(const std::string& name) const {
    const auto stored = mNames.find(text::ToLower(name));
    if (stored == mNames.end())
        return nullptr;
    PHYSFS_File* file = PHYSFS_openRead((mMountPoint + "/" + stored->second).c_str());
    return file ? std::make_unique<ArchiveFile>(shared_from_this(), file) : nullptr;
}

bool Archive::Index(const std::string& diskPath) {
    CentralDirectory directory;
    const std::unique_ptr<File> file = OpenLooseFile(diskPath);
    const std::string error = file ? directory.Read(*file) : "it cannot be opened";
    if (!error.empty()) {
        os::LogWarning("Cannot list the archive '" + diskPath + "': " + error);
        return false;
    }
    for (const auto& [name, isLink] : directory.Entries()) {
        if (!name.ends_with('/')) // A folder is known by its files.
            AddEntry(diskPath, name, isLink);
    }
    return true;
}

void Archive::AddEntry(const std::string& diskPath, const std::string& name, bool isLink) {
    std::string reason = Unusable(name, isLink);
    PHYSFS_Stat status;
    if (reason.empty() && (!PHYSFS_stat((mMountPoint + "/" + name).c_str(), &status) ||
                           status.filetype != PHYSFS_FILETYPE_REGULAR))
        reason = "it cannot be read";
    // Of two names that differ only in letter case, emplace keeps the first; the second cannot be
    // opened.
    if (reason.empty())
        mNames.emplace(text::ToLower(name), name);
    else
        os::LogWarning("Skipping '" + name + "' in the archive '" + diskPath + "': " + reason);
}

} // namespace larkmead::files
