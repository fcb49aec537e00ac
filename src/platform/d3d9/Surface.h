#pragma once

#include "platform/d3d9/Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace larkmead::d3d9 {

class Device;

struct SurfaceDesc {
    int width = 0;
    int height = 0;
    Format format = Format::Unknown;

    bool operator==(const SurfaceDesc&) const = default;
};

struct LockedRect {
    void* bits = nullptr;
    int pitch = 0; ///< Bytes from one row to the next.

    /// `Word` is std::uint32_t or std::uint16_t, as the format says.
    template <typename Word>
    Word* Row(int y) const {
        return reinterpret_cast<Word*>(static_cast<std::byte*>(bits) + std::ptrdiff_t(y) * pitch);
    }
};

/// A rectangle of pixels, all zero at first. Made by a `Device`, which it may outlive.
///
/// Any thread may lock a surface, as long as nothing draws to or from it meanwhile.
class Surface {
public:
    /// The longest side a surface can have.
    static constexpr int kMaxSize = 16384;

    const SurfaceDesc& GetDesc() const { return mDesc; }

    /// Gives access to the whole surface in its own format. Fails while it is locked already.
    HResult LockRect(LockedRect& locked, LockMode mode = LockMode::ReadWrite);
    HResult UnlockRect();

private:
    friend class Device;

    enum class Role { Plain, RenderTarget, Texture, RenderTargetTexture };

    Surface(const SurfaceDesc& desc, Role role);

    static HResult Create(const SurfaceDesc& desc, Role role, std::shared_ptr<Surface>& surface);

    bool IsRenderTarget() const { return mRole == Role::RenderTarget || mRole == Role::RenderTargetTexture; }
    Rect Bounds() const { return {0, 0, mDesc.width, mDesc.height}; }
    /// A row to write to. Whoever asks for one may change the pixels, so what was worked out from them is
    /// forgotten.
    std::uint32_t* Row(int y) {
        mSpansKnown = false;
        return mPixels.data() + std::ptrdiff_t(y) * mDesc.width;
    }
    const std::uint32_t* Row(int y) const { return mPixels.data() + std::ptrdiff_t(y) * mDesc.width; }
    /// For each row, the columns from its first pixel that is not 0 to its last. Adding a 0 changes nothing,
    /// so an additive draw passes over the rest without reading it. Worked out when first asked for after
    /// the pixels may have changed.
    const RowSpan* NonEmptySpans() const;

    SurfaceDesc mDesc;
    Role mRole;
    /// 0xAARRGGBB whatever the format, so that one rasteriser serves them all.
    std::vector<std::uint32_t> mPixels;
    /// What a lock of a 16-bit surface hands out.
    std::vector<std::uint16_t> mPacked;
    mutable std::vector<RowSpan> mSpans;
    mutable bool mSpansKnown = false;
    bool mLocked = false;
    LockMode mLockMode = LockMode::ReadWrite;
    /// Set by every unlock that may have changed pixels; the device clears it when it has taken note.
    bool mWrittenThroughLock = false;
    /// Stands for what the surface is and holds: a new number, never used before, whenever it is written.
    std::atomic<std::uint64_t> mVersion;
    /// The device that holds back draws which read this surface or write to it; they are drawn before a lock.
    std::atomic<Device*> mHeldBy = nullptr;

    void Changed();
};

/// A surface that can be sampled. It has one level, level 0.
class Texture {
public:
    explicit Texture(std::shared_ptr<Surface> level) : mLevel(std::move(level)) {}

    const std::shared_ptr<Surface>& GetSurfaceLevel() const { return mLevel; }

    HResult LockRect(LockedRect& locked, LockMode mode = LockMode::ReadWrite) {
        return mLevel->LockRect(locked, mode);
    }
    HResult UnlockRect() { return mLevel->UnlockRect(); }

private:
    std::shared_ptr<Surface> mLevel;
};

using SurfacePtr = std::shared_ptr<Surface>;
using TexturePtr = std::shared_ptr<Texture>;

} // namespace larkmead::d3d9
