/*
 * Resolves a relative name one folder level at a time and reads the file it leads to through C
 * stdio. The two steps are separate: FindLooseFile returns a path in the spelling found on disk,
 * and OpenLooseFile opens exactly the path it is given. The size is taken once, at opening, and
 * bounds later seeks.
 */
#include "platform/files/LooseFile.h"

#include "platform/os/Folders.h"
#include "platform/text/Strings.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace larkmead::files {

namespace {

class LooseFile final : public File {
public:
    // Takes over the open file, which must not be null, as the destructor closes it.
    LooseFile(std::FILE* file, uint64_t size) : mFile(file), mSize(size) {}
    ~LooseFile() override { std::fclose(mFile); }

    size_t Read(void* buffer, size_t size) override { return std::fread(buffer, 1, size, mFile); }
    bool Seek(uint64_t position) override {
        // fseek itself would accept a position past the end, so the bound is checked first; the
        // end itself is allowed.
        return position <= mSize && std::fseek(mFile, static_cast<long>(position), SEEK_SET) == 0;
    }
    uint64_t Tell() const override { return std::ftell(mFile); }
    uint64_t Size() const override { return mSize; }

private:
    std::FILE* const mFile;
    const uint64_t mSize;
};

// Goes back when a branch fails: with folders "Data" and "DATA", "Data/a.png" is still found in
// "DATA" if "Data" lacks it.
std::optional<fs::path> FindBelow(const fs::path& path, fs::path::iterator part, fs::path::iterator end) {
    std::error_code ignored;
    if (part == end)
        return fs::is_regular_file(path, ignored) ? std::optional(path) : std::nullopt;
    if (!fs::is_directory(path, ignored))
        return std::nullopt;

    if (auto found = FindBelow(path / *part, std::next(part), end))
        return found;
    for (const std::string& entry : os::ListFolder(path)) {
        // The exact spelling was tried above.
        if (entry == part->native() || !text::EqualsIgnoreCase(entry, part->native()))
            continue;
        if (auto found = FindBelow(path / entry, std::next(part), end))
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> FindLooseFile(const fs::path& root, const fs::path& name) {
    return FindBelow(root, name.begin(), name.end());
}

std::unique_ptr<File> OpenLooseFile(const fs::path& path) {
    std::error_code error;
    const uint64_t size = fs::file_size(path, error);
    std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "rbe");
    return file ? std::make_unique<LooseFile>(file, size) : nullptr;
}

} // namespace larkmead::files
