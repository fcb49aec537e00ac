#pragma once

#include "platform/images/ImageFile.h"

#include <cstddef>
#include <future>
#include <optional>
#include <string>

// Loading image files on a few threads of their own. Callable from any thread.
namespace larkmead::images {

/// `Load` on one of the pool's threads. With no threads the file is loaded at once, on the calling thread.
std::future<std::optional<Bitmap>> LoadAsync(const std::string& name);

/// How many threads load: by default one for each core but one, at most eight (a single core gets none).
int GetLoadThreads();
/// How many loaded pictures a caller that takes them in order lets wait: enough that while one big picture
/// is still being decoded, the other threads go on with the next ones, and few enough that memory holds
/// only a handful of pictures both decoded and made into images.
std::size_t GetLoadWindow();
/// Waits for the files asked for so far, then uses that many threads from now on; 0 loads on the caller's
/// thread.
void SetLoadThreads(int count);

} // namespace larkmead::images
