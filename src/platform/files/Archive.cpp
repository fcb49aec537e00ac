#include "platform/files/Archive.h"

#include "platform/files/LooseFile.h"
#include "platform/os/Log.h"
#include "platform/text/Strings.h"

#include <physfs.h>

#include <algorithm>
#include <atomic>

namespace larkmead::files {

namespace {

class ArchiveFile final : public File {
public:
    ArchiveFile(std::shared_ptr<const Archive> archive, PHYSFS_File* file)
        : mArchive(std::move(archive)), mFile(file) {}
    ~ArchiveFile() override { PHYSFS_close(mFile); }

    size_t Read(void* buffer, size_t size) override {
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
        io.duplicate = [](PHYSFS_Io* self) { return Create(Of(self).path); };
        io.destroy = [](PHYSFS_Io* self) { delete &Of(self); };
        return &io;
    }
};

} // namespace

std::shared_ptr<Archive> Archive::Mount(const std::string& diskPath) {
    static const bool started = PHYSFS_init(nullptr) != 0;
    static std::atomic<int> mountCount = 0;

    const std::string mountPoint = "archive" + std::to_string(++mountCount);
    PHYSFS_Io* stream = started ? DiskStream::Create(diskPath) : nullptr;
    if (stream && PHYSFS_mountIo(stream, mountPoint.c_str(), mountPoint.c_str(), true))
        return std::make_shared<Archive>(mountPoint);

    if (stream)
        stream->destroy(stream);
    os::LogWarning("Cannot read the archive '" + diskPath + "': it is damaged or not a ZIP file");
    return nullptr;
}

Archive::Archive(std::string mountPoint) : mMountPoint(std::move(mountPoint)) {
    IndexFolder("");
}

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

void Archive::IndexFolder(const std::string& folder) {
    const std::unique_ptr<char*, decltype(&PHYSFS_freeList)> entries(
        PHYSFS_enumerateFiles((mMountPoint + "/" + folder).c_str()), PHYSFS_freeList);
    for (char** entry = entries.get(); entry && *entry; ++entry) {
        const std::string name = folder + *entry;
        PHYSFS_Stat status;
        if (name == folder || !PHYSFS_stat((mMountPoint + "/" + name).c_str(), &status))
            continue;
        if (status.filetype == PHYSFS_FILETYPE_DIRECTORY)
            IndexFolder(name + "/");
        else if (status.filetype == PHYSFS_FILETYPE_REGULAR)
            mNames.emplace(text::ToLower(name), name);
    }
}

} // namespace larkmead::files
