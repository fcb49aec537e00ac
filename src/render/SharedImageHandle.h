#pragma once

#include "render/Image.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace larkmead {

/// An image that the application shares by name. It must outlive its handles.
struct SharedImageEntry {
    std::unique_ptr<Image> image; ///< Null when it could not be loaded.
    std::atomic<int> refCount = 0;
    /// The image is made once, by whichever thread asks first; the others wait for it.
    std::once_flag made;
};

/// Keeps a shared image alive, or an image of its own that only its copies share.
class SharedImageHandle {
public:
    SharedImageHandle() = default;
    explicit SharedImageHandle(std::unique_ptr<Image> unshared) : mUnsharedImage(std::move(unshared)) {}
    SharedImageHandle(const SharedImageHandle& other) { *this = other; }
    SharedImageHandle& operator=(const SharedImageHandle& other);
    ~SharedImageHandle() { Release(); }

    void SetEntry(SharedImageEntry* entry);

    /// When this was an entry's last handle, the application frees the image at its next update.
    void Release();

    /// May be null.
    Image* GetImage() const { return mEntry ? mEntry->image.get() : mUnsharedImage.get(); }

private:
    SharedImageEntry* mEntry = nullptr;
    std::shared_ptr<Image> mUnsharedImage;
};

} // namespace larkmead
