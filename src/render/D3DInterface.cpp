// The life of the device, and the registries that let images and fonts outlast it.

#include "render/D3DInterface.h"

#include "platform/d3dx/Matrix.h"
#include "platform/os/Log.h"
#include "platform/os/Window.h"
#include "render/AppLink.h"
#include "render/Image.h"
#include "render/SysFont.h"
#include "render/TextureSet.h"

#include <cstdio>

namespace larkmead {

using d3d9::Format;

namespace {

// Set by the constructor and cleared by the destructor; atomic because GetCurrent reads it without
// a lock.
std::atomic<D3DInterface*> gCurrent = nullptr;

std::string DescribeAspect(os::Size size) {
    const AspectRatio aspect(size);
    char text[32];
    std::snprintf(text, sizeof text, "[%2d:%2d]\n", aspect.numerator, aspect.denominator);
    return text;
}

void PrintSize(const char* caption, os::Size size) {
    char text[64];
    std::snprintf(text, sizeof text, "%-20s %4d x %4d ", caption, size.width, size.height);
    os::DebugPrint(text + DescribeAspect(size));
}

} // namespace

std::string DescribeInitResult(int result) {
    switch (result) {
    case kInitOk:
        return "RESULT_OK";
    case kInitFail:
        return "RESULT_FAIL";
    case kInitDirectXCreateFail:
        return "RESULT_DIRECTX_CREATE_FAIL";
    case kInitSurfaceFail:
        return "RESULT_SURFACE_FAIL";
    case kInitExclusiveFail:
        return "RESULT_EXCLUSIVE_FAIL";
    case kInitDisplayChangeFail:
        return "RESULT_DISPCHANGE_FAIL";
    case kInitInvalidColorDepth:
        return "RESULT_INVALID_COLORDEPTH";
    default:
        return "RESULT_UNKNOWN";
    }
}

D3DInterface::D3DInterface(AppBase* app) : mApp(app) {
    gCurrent = this;
}

// Images can outlive the wrapper, so their back pointers are cleared once ReleaseDeviceObjects has
// gone through them.
D3DInterface::~D3DInterface() {
    ReleaseDeviceObjects();
    for (Image* image : mImages)
        image->mD3D = nullptr;
    // If a newer wrapper has already taken the place, its pointer stays.
    if (gCurrent == this)
        gCurrent = nullptr;
}

D3DInterface* D3DInterface::GetCurrent() {
    return gCurrent;
}

// Cleanup runs first and drops whatever an earlier call left, even a failed one: a failure past
// CreateDevice returns with mDevice set and mReady false.
int D3DInterface::Init(os::Window* window, bool windowed) {
    Cleanup();
    // Declared before the locks, so that on an early return the locks are released first and the
    // unfinished images destroyed after.
    auto backBufferImage = std::make_unique<Image>();
    auto screenImage = std::make_unique<Image>();
    const auto deviceLock = LockDevice();
    const std::lock_guard registryLock(mRegistryLock);

    const os::Size appSize = applink::GetLogicalSize(mApp);
    mWindowed = windowed;
    mLayout = DisplayLayout::Choose(windowed, appSize, window ? window->GetClientSize() : appSize,
                                    os::GetDesktopSize());
    if (const int result = CreateDevice(window); result != kInitOk)
        return result;
    PrintLayout();

    mScreenMatrix.LoadIdentity();
    // Keeps x and y and maps depth z to 1 + z * 0.5 / width: with a shown width of 800, a z of 400
    // becomes 1.25.
    mScreenMatrix.Scale(1, 1, 0.5f / mLayout.shownRect.width);
    mScreenMatrix.Translate(0, 0, 1);
    SetFixedStates();
    ReadTextureLimits();

    if (!CreateCursorArea(kMinCursorArea, kMinCursorArea))
        return kInitSurfaceFail;
    d3d9::SurfacePtr backBuffer;
    if (CheckD3DError(mDevice->GetBackBuffer(backBuffer), "GetBackBuffer"))
        return kInitFail;
    MakeScreenTarget(*backBufferImage, std::move(backBuffer), mLayout.display);
    if (!SetUpScreenImage(*screenImage))
        return kInitSurfaceFail;
    mBackBufferImage = std::move(backBufferImage);
    mScreenImage = std::move(screenImage);

    mDevice->Clear(kBlack.ToDeviceColor());
    mDevice->Present();
    SetTargetImage(mScreenImage.get());
    // Waits until the screen image is in place, so that threads reading this atomic without a lock
    // do not see true halfway through the setup.
    mReady = true;
    for (Image* image : mImages)
        image->DiscardBits();
    Present();
    return kInitOk;
}

// Needs mLayout to be chosen already, as the back buffer takes its size from it. A failure to
// create the device gives the same code as a missing Direct3D object.
int D3DInterface::CreateDevice(os::Window* window) {
    mD3D = d3d9::Direct3DCreate9();
    if (!mD3D)
        return kInitDirectXCreateFail;
    if (!ChooseFormats())
        return kInitInvalidColorDepth;
    mD3D->GetDeviceCaps(mAdapter, mCaps);
    const d3d9::PresentParameters parameters{mLayout.display.width, mLayout.display.height, mDisplayFormat,
                                             window};
    return d3d9::Failed(mD3D->CreateDevice(mAdapter, parameters, mDevice)) ? kInitDirectXCreateFail : kInitOk;
}

// Takes the first pair that an adapter accepts, trying 32-bit formats before 16-bit ones. The
// adapter loop is outermost, so a first adapter that offers only R5G6B5 still wins over a second
// one with X8R8G8B8. The members stay unchanged when nothing fits.
bool D3DInterface::ChooseFormats() {
    for (unsigned adapter = 0; adapter < mD3D->GetAdapterCount(); ++adapter) {
        for (Format display : {Format::X8R8G8B8, Format::R5G6B5}) {
            for (Format texture : {Format::A8R8G8B8, Format::A4R4G4B4}) {
                if (d3d9::Failed(mD3D->CheckDeviceType(adapter, display)) ||
                    d3d9::Failed(mD3D->CheckDeviceFormat(adapter, d3d9::ResourceType::Surface, texture)))
                    continue;
                mAdapter = adapter;
                mDisplayFormat = display;
                mTextureFormat = texture;
                return true;
            }
        }
    }
    return false;
}

void D3DInterface::PrintLayout() const {
    PrintSize("Application requests", mLayout.draw);
    if (mWindowed) {
        os::DebugPrint("Hack aspect is                   " + DescribeAspect(applink::GetAspectRatio(mApp)));
        PrintSize("Window is", mLayout.screen);
    } else {
        PrintSize("Desktop is", mLayout.desktop);
        PrintSize("Display is", mLayout.screen);
    }
    PrintSize("Draw buffer is", mLayout.draw);
}

void D3DInterface::SetFixedStates() {
    const auto [width, height] = mLayout.draw;
    CheckD3DError(mDevice->SetViewport({0, 0, GetDisplayWidth(), GetDisplayHeight()}), "SetViewport");
    // Puts the origin at the top left with y growing downwards, so that vertices can be given in
    // pixels of the draw area.
    mDevice->SetTransform(d3d9::TransformState::Projection,
                          d3dx::D3DXMatrixOrthoOffCenterLH(0, width, height, 0, 0, 1));
    mDevice->SetTransform(d3d9::TransformState::View, d3d9::kIdentityMatrix);
    mDevice->SetTransform(d3d9::TransformState::World, d3d9::kIdentityMatrix);
    for (int stage = 0; stage < d3d9::kTextureStageCount; ++stage)
        mDevice->SetSamplerFilter(stage, d3d9::TextureFilter::Linear);
    mDevice->SetFVF(d3d9::kVertexFormat);
    // ApplyDrawState and SetScissor send only differences, so the record of what was sent must
    // start afresh with the new device; a stale one would suppress states that it still lacks.
    mDrawState = {};
    mScissorRect.reset();
}

void D3DInterface::ReadTextureLimits() {
    mTextureLimits = TextureLimits::FromCaps(mCaps);
    // Walks the enumerators by number, both ends included, so a format numbered outside this range
    // is not tested.
    for (int number = int(Format::R8G8B8); number <= int(Format::A4R4G4B4); ++number) {
        if (d3d9::Succeeded(mD3D->CheckDeviceFormat(mAdapter, d3d9::ResourceType::Texture, Format(number))))
            mTextureLimits.formats.insert(Format(number));
    }
}

void D3DInterface::MakeScreenTarget(Image& image, d3d9::SurfacePtr surface, os::Size size) {
    image.AdoptSurface(std::move(surface));
    image.mWidth = size.width; // A texture can be larger than the picture it holds.
    image.mHeight = size.height;
    image.mReadbackDisabled = true;
    image.SetAlphaFlags(false, false);
}

bool D3DInterface::SetUpScreenImage(Image& image) {
    const os::Size size{mLayout.appRect.width, mLayout.appRect.height};
    image.Create(size.width, size.height);
    image.SetTextureFlags(kTextureRenderTarget | kTextureNever565 | kTextureMinSubdivide);
    if (!PrepareTextures(&image))
        return false;

    // Drawing straight into the only tile saves a copy of the screen every frame.
    const TextureSet& textures = *image.GetTextureSet();
    d3d9::SurfacePtr surface;
    if (textures.GetTiles().size() == 1) {
        surface = textures.GetTiles().front().texture->GetSurfaceLevel();
        image.AddTextureFlags(kTextureSurfaceIsTile);
    } else if (CheckD3DError(
                   CreateRenderTargetSurface(size.width, size.height, textures.GetFormat(), surface),
                   "Create Surface")) {
        return false;
    }
    // A new render target has undefined contents, so it is cleared to transparent black.
    mDevice->ColorFill(*surface, 0);
    MakeScreenTarget(image, std::move(surface), size);
    return true;
}

// The inner block ends before Cleanup because the device lock is recursive: if it were still held
// there, Cleanup would destroy its images under the lock after all.
void D3DInterface::ReleaseDeviceObjects() {
    {
        const auto deviceLock = LockDevice();
        const std::lock_guard registryLock(mRegistryLock);
        mReady = false;
        for (Image* image : mImages)
            image->ReleaseDeviceObjects();
        for (SysFont* font : mFonts)
            font->ReleaseD3DXFont();
    }
    Cleanup();
}

// Also runs when there is no device, as at the start of the first Init. The target and the quad
// cache are dealt with while mDevice still exists, and the device is released before the Direct3D
// object that made it.
void D3DInterface::Cleanup() {
    // Declared first so that the images are destroyed after the lock is released.
    std::unique_ptr<Image> screenImage;
    std::unique_ptr<Image> backBufferImage;
    const auto lock = LockDevice();
    SetTargetImage(nullptr);
    mQuadCache.Flush();
    mReady = false;
    mCursorDrawn = false;
    mCursorArea.reset();
    screenImage = std::move(mScreenImage);
    backBufferImage = std::move(mBackBufferImage);
    mDevice.reset();
    mD3D.reset();
}

d3d9::HResult D3DInterface::CreateRenderTargetSurface(int width, int height, Format format,
                                                      d3d9::SurfacePtr& surface) {
    return mDevice ? mDevice->CreateRenderTarget(width, height, format, surface) : d3d9::kErrNotFound;
}

bool D3DInterface::PrepareTextures(Image* image) {
    image->JoinDevice();
    const auto lock = LockDevice();
    if (!mDevice)
        return false;
    const bool firstUse = !image->mTextures;
    if (firstUse)
        image->mTextures = std::make_unique<TextureSet>();
    if (!image->mTextures->Ensure(*image, *mDevice, mTextureLimits))
        return false;
    // Comes after Ensure has succeeded, so a failure returns before the bits are given up here.
    if (firstUse && image->mDiscardBits)
        image->DiscardBits();
    return true;
}

bool D3DInterface::RecoverBits(Image* image) {
    const auto lock = LockDevice();
    if (!image->mTextures || !image->mTextures->CanRestore(*image))
        return false;
    // Read into a local vector first, so a failed read leaves mBits as it was. The cast comes
    // before the product, which is therefore not computed in int.
    std::vector<uint32_t> bits(size_t(image->GetWidth()) * image->GetHeight());
    if (!image->mTextures->ReadPixels(bits.data()))
        return false;
    image->mBits = std::move(bits);
    return true;
}

void D3DInterface::AddImage(Image* image) {
    const std::lock_guard lock(mRegistryLock);
    mImages.insert(image);
}

// Locks the device before the registry, as the lock order demands, and drops the target and cursor
// pointers, which do not own the image and would otherwise dangle.
void D3DInterface::RemoveImage(Image* image) {
    const auto deviceLock = LockDevice();
    if (mTargetImage == image)
        SetTargetImage(nullptr);
    if (mCursorImage == image)
        mCursorImage = nullptr;
    const std::lock_guard registryLock(mRegistryLock);
    mImages.erase(image);
}

// Fonts are guarded by the device lock, not the registry lock; ReleaseDeviceObjects holds it while
// it walks the set.
void D3DInterface::AddFont(SysFont* font) {
    const auto lock = LockDevice();
    mFonts.insert(font);
}

void D3DInterface::RemoveFont(SysFont* font) {
    const auto lock = LockDevice();
    mFonts.erase(font);
}

} // namespace larkmead
