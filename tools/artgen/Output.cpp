/*
 * Writes bytes to a `.part` file beside the target and renames it only after a successful flush;
 * empty output counts as a failure.
 */
#include "Output.h"

#include "Manifest.h"

#include <fstream>

namespace larkmead::artgen {

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::string partial = path.string() + ".part";
    if (bytes.empty() || !(std::ofstream(partial, std::ios::binary) << bytes << std::flush))
        throw Error("cannot write " + path.string());
    std::filesystem::rename(partial, path);
}

} // namespace larkmead::artgen
