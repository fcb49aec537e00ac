#include "platform/d3d9/Surface.h"

#include "platform/d3d9/Device.h"
#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/TestHooks.h"

#include <new>

namespace larkmead::d3d9 {

namespace {

std::atomic<std::uint64_t> gLastVersion = 0;

/// A number that no surface has had before. Each thread takes them from the shared count a block at a
/// time, so that most writes need no locked step; versions are only ever compared for equality.
std::uint64_t NewVersion() {
    constexpr std::uint64_t kBlock = 1024;
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        next = gLastVersion.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock;
    }
    return next++;
}

} // namespace

// The spare row and pixel are for the sampler, which loads the neighbours of the last texels.
Surface::Surface(const SurfaceDesc& desc, Role role)
    : mDesc(desc), mRole(role), mPixels(std::size_t(desc.width) * (desc.height + 1) + 1),
      mVersion(NewVersion()) {
    Quantize(desc.format, mPixels);
}

void Surface::Changed() {
    // The numbers only have to differ; a plain store keeps the full fence off every draw.
    mVersion.store(NewVersion(), std::memory_order_release);
    mSpansKnown = false;
}

HResult Surface::Create(const SurfaceDesc& desc, Role role, SurfacePtr& surface) {
    surface.reset();
    const bool knownFormat =
        desc.format == Format::A8R8G8B8 || desc.format == Format::X8R8G8B8 || Is16Bit(desc.format);
    if (!knownFormat || desc.width < 1 || desc.height < 1 || desc.width > kMaxSize || desc.height > kMaxSize)
        return kErrInvalidCall;
    try {
        surface.reset(new Surface(desc, role));
    } catch (const std::bad_alloc&) {
        return kErrOutOfVideoMemory;
    }
    return kOk;
}

HResult Surface::LockRect(LockedRect& locked, LockMode mode) {
    locked = {};
    if (mLocked || TakeFailure(Call::LockRect))
        return kErrInvalidCall;
    if (Device* device = mHeldBy.load())
        device->DrawHeld();
    // Even a read-only lock hands out the pixels themselves.
    mSpansKnown = false;

    if (Is16Bit(mDesc.format)) {
        mPacked.resize(std::size_t(mDesc.width) * mDesc.height);
        std::transform(Row(0), Row(mDesc.height), mPacked.begin(),
                       [this](Pixel pixel) { return Pack(mDesc.format, pixel); });
        locked = {mPacked.data(), mDesc.width * int(sizeof(std::uint16_t))};
    } else {
        locked = {mPixels.data(), mDesc.width * int(sizeof(Pixel))};
    }
    mLocked = true;
    mLockMode = mode;
    return kOk;
}

HResult Surface::UnlockRect() {
    if (!mLocked)
        return kErrInvalidCall;
    if (mLockMode == LockMode::ReadWrite) {
        mWrittenThroughLock = true;
        Changed();
        if (Is16Bit(mDesc.format))
            std::ranges::transform(mPacked, Row(0),
                                   [this](auto packed) { return Unpack(mDesc.format, packed); });
        else
            Quantize(mDesc.format, mPixels);
    }
    mPacked = std::vector<std::uint16_t>();
    mLocked = false;
    mSpansKnown = false;
    return kOk;
}

const RowSpan* Surface::NonEmptySpans() const {
    if (mSpansKnown)
        return mSpans.data();
    mSpans.resize(mDesc.height);
    for (int y = 0; y < mDesc.height; ++y) {
        const Pixel* row = Row(y);
        int left = 0;
        int right = mDesc.width;
        while (left < right && row[left] == 0)
            ++left;
        while (right > left && row[right - 1] == 0)
            --right;
        mSpans[y] = {left, right};
    }
    mSpansKnown = true;
    return mSpans.data();
}

} // namespace larkmead::d3d9
