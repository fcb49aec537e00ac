// The render-target copy of an image: making it, filling it and reading it back.

#include "render/D3DInterface.h"
#include "render/Image.h"
#include "render/PixelFormat.h"
#include "render/TextureSet.h"

namespace larkmead {

// `CreateSurface` takes the device lock again while it is held here, so the lock must be one that
// a thread can take twice. The result is null when no surface could be made.
d3d9::SurfacePtr Image::GetSurface() {
    JoinDevice();
    const auto lock = LockDevice();
    return CreateSurface() ? mSurface : nullptr;
}

bool Image::CreateSurface() {
    if (!JoinDevice())
        return false;
    const auto lock = LockDevice();
    // An existing surface is kept as it is and not filled again.
    if (mSurface)
        return true;
    if (GetRect().IsEmpty())
        return false;

    ComputeAlphaFlags();
    // Set before the fill, which packs the pixels in this format.
    mSurfaceFormat = mD3D->GetTextureFormat();
    d3d9::SurfacePtr surface;
    if (CheckD3DError(mD3D->CreateRenderTargetSurface(mWidth, mHeight, mSurfaceFormat, surface),
                      "Create Surface") ||
        !FillSurface(*surface))
        return false;
    // Stored only once it is filled, so a failure leaves the image without a surface rather than
    // with one of undefined content.
    mSurface = std::move(surface);
    return true;
}

// Pixels go through a staging surface in system memory, because a render target in video memory
// cannot be written directly. An image with no bits and no textures to restore them from is
// cleared to transparent black instead.
bool Image::FillSurface(d3d9::Surface& surface) {
    d3d9::Device& device = *mD3D->GetDevice();
    const bool blank = !HasBits() && !(mTextures && mTextures->CanRestore(*this));
    if (blank)
        return d3d9::Succeeded(device.ColorFill(surface, 0));

    const uint32_t* bits = GetBits();
    d3d9::SurfacePtr staging;
    d3d9::LockedRect rows;
    if (!bits ||
        CheckD3DError(device.CreateOffscreenPlainSurface(mWidth, mHeight, mSurfaceFormat, staging),
                      "CreateOffscreenPlainSurface") ||
        CheckD3DError(staging->LockRect(rows), "LockRect"))
        return false;
    // Packed row by row, since the rows of a locked surface may be further apart than their pixels
    // need.
    for (int y = 0; y < mHeight; ++y)
        PackPixels({bits + size_t(y) * mWidth, size_t(mWidth)}, rows.Row<std::byte>(y), mSurfaceFormat);
    staging->UnlockRect();
    return !CheckD3DError(device.UpdateSurface(*staging, surface), "Update Surface");
}

void Image::ReleaseSurface() {
    const auto lock = LockDevice();
    // A surface that cannot be read back stays, as it holds the only copy.
    if (mSurface && GetBits())
        DropSurface();
}

// Discards the pixels without reading them back, so a caller that still needs them must fetch them
// first, as `ReleaseSurface` does. The device stops drawing into the image before the surface
// goes.
void Image::DropSurface() {
    if (mD3D && mD3D->mTargetImage == this)
        mD3D->SetTargetImage(nullptr);
    mSurface.reset();
    mTargetNewer = false;
}

// The surface must not be null: the image takes its size and format from it, and starts with no
// bits in memory.
void Image::AdoptSurface(d3d9::SurfacePtr surface) {
    JoinDevice();
    const auto lock = LockDevice();
    const d3d9::SurfaceDesc desc = surface->GetDesc();
    ReplaceBits({}, desc.width, desc.height);
    mSurface = std::move(surface);
    mSurfaceFormat = desc.format;
    mSurfaceAdopted = true;
    mReadbackDisabled = false;
}

bool Image::MakeRenderTarget() {
    if (!JoinDevice() || !mD3D->GetDevice())
        return false;
    ComputeAlphaFlags();
    // Done before the target is switched, so that a failure leaves the previous target in place.
    if (!CreateSurface())
        return false;

    Image* previous = mD3D->mTargetImage;
    if (previous == this)
        return true;
    // The image last drawn into gets its pixels back in memory, unless another thread drew it: that image
    // is the other thread's, which reads it back itself when it needs to.
    if (previous && mD3D->mTargetThread == std::this_thread::get_id())
        previous->GetBits();
    mD3D->SetTargetImage(this);
    return true;
}

// After drawing, the surface holds the current pixels and the bits in memory are outdated, so they
// are freed.
void Image::MarkTargetNewer() {
    mTargetNewer = true;
    FreeBits();
}

// Needs an existing surface. The staging copy has the same size and format, as
// `GetRenderTargetData` demands.
bool Image::ReadBackSurface() {
    if (!JoinDevice())
        return false;
    const auto lock = LockDevice();
    d3d9::Device* device = mD3D->GetDevice().get();
    if (!device)
        return false;
    if (mD3D->mTargetImage == this)
        mD3D->EndScene();

    const d3d9::SurfaceDesc desc = mSurface->GetDesc();
    d3d9::SurfacePtr staging;
    d3d9::LockedRect rows;
    if (CheckD3DError(device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format, staging),
                      "CreateImageSurface") ||
        CheckD3DError(device->GetRenderTargetData(*mSurface, *staging), "GetBits::GetRenderTargetData") ||
        CheckD3DError(staging->LockRect(rows, d3d9::LockMode::ReadOnly), "GetBits::LockRect"))
        return false;
    ReadSurfacePixels(rows, desc.format);
    CheckD3DError(staging->UnlockRect(), "GetBits::UnlockRect");

    // Only pixels changed by drawing count as a change. The alpha flags are worked out from the
    // bits just read, so this has to follow `ReadSurfacePixels`.
    if (mTargetNewer) {
        mTargetNewer = false;
        mAlphaFlagsStale = true;
        ++mChangeCount;
        ComputeAlphaFlags();
    }
    return true;
}

void Image::ReadSurfacePixels(const d3d9::LockedRect& rows, d3d9::Format format) {
    mBits.resize(size_t(mWidth) * mHeight);
    for (int y = 0; y < mHeight; ++y)
        UnpackPixels(rows.Row<std::byte>(y), {&mBits[size_t(y) * mWidth], size_t(mWidth)}, format);
}

} // namespace larkmead
