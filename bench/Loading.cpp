/*
 * Builds a folder with ten copies of each .png and .jpg file of the game directory and loads that
 * set through the image loader. The first call of `TenfoldImageFolder` fills both the folder and
 * the shared list of names, so `LoadTenfoldImages` calls it before it reads the list.
 */
#include "Loading.h"

#include "platform/files/Files.h"
#include "platform/images/DecodePool.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <vector>

namespace larkmead::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 10;

std::vector<std::string>& ImageNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

const std::string& TenfoldImageFolder() {
    static const std::string folder = [] {
        const fs::path game = LARKMEAD_GAME_DIR;
        const fs::path made = fs::temp_directory_path() / "larkmead-bench-images";
        std::error_code ignored;
        // `copy_file` does not overwrite by default, so files left by an earlier run would
        // otherwise stay in the set.
        fs::remove_all(made, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(game, ignored)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".png" && extension != ".jpg"))
                continue;
            const fs::path relative = fs::relative(entry.path(), game);
            for (int copy = 0; copy < kCopies; ++copy) {
                const fs::path name = fs::path("copy" + std::to_string(copy)) / relative;
                fs::create_directories((made / name).parent_path(), ignored);
                fs::copy_file(entry.path(), made / name, ignored);
                ImageNames().push_back(name.generic_string());
            }
        }
        // Directory iteration has no fixed order; sorting makes the load order, and so the hash,
        // repeatable.
        std::sort(ImageNames().begin(), ImageNames().end());
        return ImageNames().empty() ? std::string() : made.string();
    }();
    return folder;
}

unsigned long long LoadTenfoldImages(int threads, bool hash) {
    files::SetRoot(TenfoldImageFolder());
    images::SetLoadThreads(threads);
    // As the loader does: a few decoded pictures wait at most, and they are taken in order.
    const std::size_t window = images::GetLoadWindow();
    std::deque<std::future<std::optional<images::Bitmap>>> pending;
    unsigned long long result = hash ? 14695981039346656037ull : 0;
    const auto take = [&] {
        // Waits for the oldest request, so results come in name order whichever thread finishes
        // first.
        const std::optional<images::Bitmap> bitmap = pending.front().get();
        pending.pop_front();
        if (!hash) {
            result += bitmap ? bitmap->pixels.size() : 0;
            return;
        }
        // A picture that failed to load counts as one marker pixel here, so a failure changes the
        // hash; in the pixel count it adds nothing. Multiplying after each xor makes the order of
        // the pixels matter.
        for (const std::uint32_t pixel : bitmap ? bitmap->pixels : std::vector<std::uint32_t>{0xDEADu})
            result = (result ^ pixel) * 1099511628211ull;
    };
    for (const std::string& name : ImageNames()) {
        pending.push_back(images::LoadAsync(name));
        // With a window of 4, the fifth request makes this wait for the first. With a window of 0,
        // each picture is taken right after it is requested.
        while (pending.size() > window)
            take();
    }
    while (!pending.empty())
        take();
    return result;
}

} // namespace larkmead::bench
