/*
 * Manages the pixels an image keeps in memory and their hand-over to and from the device copies.
 * New or changed bits pass through `InvalidateDeviceCopies`, which drops the surface and raises
 * the change count, while `GetBits` works the other way and fetches pixels the memory no longer
 * holds. Whatever would let go of a copy first sees to it that the pixels survive elsewhere. The
 * device lock is recursive, so functions that take it can call one another.
 */
#include "render/Image.h"

#include "platform/os/Log.h"
#include "render/AppLink.h"
#include "render/D3DInterface.h"
#include "render/PixelFormat.h"
#include "render/TextureSet.h"

#include <algorithm>

namespace larkmead {

namespace {

bool AcceptSize(int width, int height) {
    if (Image::IsValidSize(width, height))
        return true;
    os::LogWarningOnce("Cannot make an image of " + std::to_string(width) + " by " + std::to_string(height) +
                       " pixels");
    return false;
}

} // namespace

Image::Image() {
    JoinDevice();
    applink::RegisterImage(this);
}

Image::~Image() {
    applink::UnregisterImage(this);
    if (mD3D)
        mD3D->RemoveImage(this);
}

// An image made before there was a device gets another chance here each time it is drawn into.
D3DInterface* Image::JoinDevice() {
    if (!mD3D && D3DInterface::GetCurrent()) {
        mD3D = D3DInterface::GetCurrent();
        mD3D->AddImage(this);
    }
    return mD3D;
}

// Even the bits are changed under the device lock: when the device is made anew, the main thread visits
// every image, including the one the loading thread is filling.
std::unique_lock<std::recursive_mutex> Image::LockDevice() const {
    return mD3D ? mD3D->LockDevice() : std::unique_lock<std::recursive_mutex>();
}

bool Image::IsValidSize(int width, int height) {
    // The product is taken in 64 bits. 8192 by 8192 is exactly `kMaxPixels`; one more row is too
    // many, whatever the sides allow. Zero sides are valid.
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           int64_t(width) * height <= kMaxPixels;
}

bool Image::Create(int width, int height) {
    const bool accepted = AcceptSize(width, height);
    // No pixels are allocated yet; `GetBits` does that on first use.
    ReplaceBits({}, accepted ? width : 0, accepted ? height : 0);
    return accepted;
}

bool Image::SetBits(const uint32_t* pixels, int width, int height, bool computeAlphaFlags, bool premultiply) {
    // Null pixels with a valid size give a blank image and true; a bad size goes to `Create` for
    // its warning and false.
    if (!pixels || !IsValidSize(width, height))
        return Create(width, height);
    if (pixels == mBits.data())
        return true;

    // The copy is complete before `ReplaceBits` lets go of the old bits.
    std::vector<uint32_t> bits(pixels, pixels + size_t(width) * height);
    if (premultiply)
        std::ranges::transform(bits, bits.begin(), PremultiplyPixel);
    mPremultiplied = premultiply;
    ReplaceBits(std::move(bits), width, height);
    // Must follow `ReplaceBits`, which marks the flags stale; otherwise `ComputeAlphaFlags` could
    // return at once.
    if (computeAlphaFlags)
        ComputeAlphaFlags();
    return true;
}

void Image::ReplaceBits(std::vector<uint32_t> bits, int width, int height) {
    const auto lock = LockDevice();
    mBits = std::move(bits);
    mWidth = width;
    mHeight = height;
    InvalidateDeviceCopies();
}

uint32_t* Image::GetBits() {
    const auto lock = LockDevice();
    if (HasBits())
        return mBits.data();
    if (GetRect().IsEmpty())
        return nullptr;

    // The surface is asked before the textures because, once drawn into, it alone is current.
    if (mSurface) {
        if (mReadbackDisabled || !ReadBackSurface())
            return nullptr;
    } else if (mTextures && mTextures->CanRestore(*this)) {
        if (!mD3D->RecoverBits(this))
            return nullptr;
    } else {
        // No copy exists anywhere, so the picture is still blank: growing the empty vector fills
        // it with zeros, transparent black.
        mBits.resize(size_t(mWidth) * mHeight);
    }
    return mBits.data();
}

void Image::MarkBitsChanged() {
    const auto lock = LockDevice();
    // Without bits, the copies on the device are all there is of the picture.
    if (GetBits())
        InvalidateDeviceCopies();
}

// Takes no lock itself; call it with the device lock held.
void Image::InvalidateDeviceCopies() {
    mAlphaFlagsStale = true;
    ++mChangeCount;
    DropSurface();
}

void Image::FreeBits() {
    // Assigning a new vector gives the memory back, which `clear` would not.
    mBits = std::vector<uint32_t>();
}

void Image::DiscardBits() {
    const auto lock = LockDevice();
    if (mSurfaceAdopted)
        return;
    mDiscardBits = true;
    // Done while the bits are still there to be scanned.
    ComputeAlphaFlags();
    ReleaseSurface();
    if (mTextures && mTextures->CanRestore(*this))
        FreeBits();
}

void Image::SetAlphaFlags(bool hasTransparentPixels, bool hasTranslucentPixels) {
    const auto lock = LockDevice();
    mHasTransparentPixels = hasTransparentPixels;
    mHasTranslucentPixels = hasTranslucentPixels;
    mAlphaFlagsFixed = true;
}

void Image::ComputeAlphaFlags() {
    const auto lock = LockDevice();
    if (mTargetNewer || !mAlphaFlagsStale || mAlphaFlagsFixed)
        return;

    // An image without bits counts as fully transparent. A lowest alpha of 128 sets the
    // translucent flag alone; 0 sets both, and the scan can stop there.
    uint32_t lowestAlpha = HasBits() ? 255 : 0;
    for (auto pixel = mBits.begin(); pixel != mBits.end() && lowestAlpha > 0; ++pixel)
        lowestAlpha = std::min(lowestAlpha, *pixel >> 24);
    mHasTransparentPixels = lowestAlpha == 0;
    mHasTranslucentPixels = lowestAlpha < 255;
    mAlphaFlagsStale = false;
}

void Image::DestroyTextures() {
    const auto lock = LockDevice();
    // Without a surface the textures may hold the only copy, so the pixels are fetched before they
    // go.
    if (mTextures && !mSurface)
        GetBits();
    mTextures.reset();
}

void Image::ReleaseDeviceObjects() {
    const auto lock = LockDevice();
    if (mSurfaceAdopted)
        return;
    // The surface goes first, since `DestroyTextures` rescues the pixels only when there is no
    // surface.
    ReleaseSurface();
    DestroyTextures();
}

} // namespace larkmead
