/*
 * Moves a handle between shared entries by reference count, and asks for a cleanup when a count
 * reaches zero.
 */
#include "render/SharedImageHandle.h"

#include "render/AppLink.h"

namespace larkmead {

SharedImageHandle& SharedImageHandle::operator=(const SharedImageHandle& other) {
    if (this != &other) {
        SetEntry(other.mEntry);
        // Copied after SetEntry, whose Release clears this pointer.
        mUnsharedImage = other.mUnsharedImage;
    }
    return *this;
}

void SharedImageHandle::SetEntry(SharedImageEntry* entry) {
    // Counted before the release, so setting the same entry again cannot bring its count to zero.
    if (entry)
        ++entry->refCount;
    Release();
    mEntry = entry;
}

void SharedImageHandle::Release() {
    mUnsharedImage.reset();
    if (mEntry && --mEntry->refCount == 0)
        applink::RequestSharedImageCleanup();
    mEntry = nullptr;
}

} // namespace larkmead
