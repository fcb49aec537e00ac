#pragma once

#include <string>

// Loading a large set of images, on one thread and on the loader's pool.
namespace larkmead::bench {

/// The folder of a data set with ten copies of every demo image; made on first use. Empty when there are no
/// demo images.
const std::string& TenfoldImageFolder();

/// Loads every image of the set as the game's loader does, with that many threads (0: the calling one).
/// Returns the number of pixels, or with `hash` a hash of all pixels in their order.
unsigned long long LoadTenfoldImages(int threads, bool hash = false);

} // namespace larkmead::bench
