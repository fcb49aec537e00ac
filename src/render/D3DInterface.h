#pragma once

#include "platform/d3d9/Direct3D.h"
#include "render/Color.h"
#include "render/D3DError.h"
#include "render/DisplayLayout.h"
#include "render/DrawCommands.h"
#include "render/DrawModeState.h"
#include "render/Matrix4.h"
#include "render/QuadCache.h"
#include "render/Rect.h"
#include "render/TextureLimits.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>

namespace larkmead {

class AppBase;
class Image;
class SysFont;
class TextureSet;

/// What `D3DInterface::Init` returns.
enum InitResult : int {
    kInitOk = 0,
    kInitFail = 1,
    kInitDirectXCreateFail = 2,
    kInitSurfaceFail = 3,
    kInitExclusiveFail = 4,
    kInitDisplayChangeFail = 5,
    kInitInvalidColorDepth = 6,
};

std::string DescribeInitResult(int result);

/// Owns the Direct3D device, the screen image that the widgets draw into, and the software cursor. It knows
/// every image and system font, so that they survive the loss of the device. There is one at a time.
///
/// Lock order: the application's image lock, then the device lock, then the registry lock.
class D3DInterface {
public:
    /// Without an application the picture is 800 by 600.
    explicit D3DInterface(AppBase* app);
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;
    ~D3DInterface();

    /// Null while there is none.
    static D3DInterface* GetCurrent();

    /// Makes the device and returns an `InitResult`. The window must live until `Cleanup`; without one,
    /// frames are shown nowhere.
    int Init(os::Window* window, bool windowed);

    /// Takes every image's pixels back into memory, then cleans up. Call before `Init` is called again.
    void ReleaseDeviceObjects();
    void Cleanup();
    bool IsReady() const { return mReady; }

    /// Shows the screen image with the cursor over it. False when that is not possible now or the device is
    /// lost.
    bool Present();
    /// Around the drawing of a frame into the screen image: the draws wait for the end, which draws them
    /// only where they can change the picture.
    void BeginScreenFrame();
    void EndScreenFrame();

    /// Null unless ready; every `Init` makes a new one.
    Image* GetScreenImage() const { return mScreenImage.get(); }

    /// An opaque copy of the screen image; empty unless ready.
    std::unique_ptr<Image> CaptureScreen();

    const Rect& GetAppRect() const { return mLayout.appRect; }
    const Rect& GetDisplayRect() const { return mLayout.displayRect; }
    int GetDisplayWidth() const { return mLayout.display.width; }
    int GetDisplayHeight() const { return mLayout.display.height; }
    /// What the window covers, and where in that it shows the picture.
    os::Size GetScreenSize() const { return mLayout.screen; }
    const Rect& GetShownRect() const { return mLayout.shownRect; }
    unsigned GetRefreshRate() const { return kRefreshRate; }
    unsigned GetFrameMillis() const { return 1000 / kRefreshRate; }

    /// Details that go with a failed `Init`; the device gives none.
    std::string GetErrorText() const { return {}; }

    /// Null hides the software cursor. Returns whether the image changed.
    bool SetCursorImage(Image* image);

    /// Moves the cursor's centre, in client pixels, and shows it at once unless the device is busy. Any
    /// thread.
    void SetCursorPos(int x, int y);

    /// Where the cursor was last drawn. Any thread.
    Point GetCursorDrawnPos() const { return {mCursorDrawnX, mCursorDrawnY}; }

    void AddImage(Image* image);
    void RemoveImage(Image* image);
    void AddFont(SysFont* font);
    void RemoveFont(SysFont* font);

    /// Everything below needs the device lock, which is recursive.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> LockDevice() const {
        return std::unique_lock(mDeviceLock);
    }

    /// Null before `Init` and after `Cleanup`.
    const d3d9::DevicePtr& GetDevice() const { return mDevice; }
    d3d9::Format GetTextureFormat() const { return mTextureFormat; }

    /// The perspective of draws whose matrix moves points in depth.
    const Matrix4& GetScreenMatrix() const { return mScreenMatrix; }

    d3d9::HResult CreateRenderTargetSurface(int width, int height, d3d9::Format format,
                                            d3d9::SurfacePtr& surface);

    /// Opens a scene on the target image. False when the draw is to be skipped.
    bool PreDraw();
    void EndScene();

    /// Both send only what differs from what the device has.
    void ApplyDrawState(const DrawModeState& state, const Image* source);
    void SetScissor(const FRect* clip);

    /// Brings the image's texture tiles up to date.
    bool PrepareTextures(Image* image);

    /// Refills the image's bits from its tiles, if those are current.
    bool RecoverBits(Image* image);

    /// Takes the lock itself.
    void FlushQuadCache();

    // Draws into the target image from prepared textures. `Image` is the way to call them.
    void Blit(Image* image, float x, float y, const FRect& source, const Color& color,
              const DrawModeState& state);
    void BlitUntinted(Image* image, float x, float y, const FRect& source, const DrawModeState& state);
    void BlitMirrored(Image* image, float x, float y, const FRect& source, const Color& color,
                      const DrawModeState& state);
    void BlitClipped(Image* image, float x, float y, const FRect& source, const FRect* clip,
                     const Color& color, const DrawModeState& state);
    void StretchBlit(Image* image, const FRect& destination, const FRect& source, const FRect* clip,
                     const Color& color, const DrawModeState& state, bool mirror);
    void BlitRotated(Image* image, float x, float y, const FRect& source, const FRect* clip,
                     const Color& color, const DrawModeState& state, double radians, float centreX,
                     float centreY);
    void BlitMatrix(Image* image, const FRect* clip, const Color& color, const DrawModeState& state,
                    const FRect& source, const Matrix4& matrix, float x, float y, bool centred);

    /// A mask of several tiles, or a device with one texture stage, leaves the image unmasked here and
    /// undrawn in `BlitMaskedBatch`.
    void BlitMasked(Image* image, float x, float y, const FRect& source, Image* mask, const FRect& maskSource,
                    const Color& color, const DrawModeState& state);
    void BlitBatch(Image* image, std::span<const BatchDrawCommand> commands, const DrawModeState& state);
    void BlitMaskedBatch(Image* image, Image* mask, std::span<const MaskedBatchDrawCommand> commands,
                         const DrawModeState& state);
    void BlitTriangles(std::span<const Triangle> triangles, const Color& color, const DrawModeState& state,
                       Image* image, float x, float y);
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, const DrawModeState& state);
    void FillRect(const Rect& rect, const Color& color, const DrawModeState& state);
    void ClearRect(const Rect& rect);
    void FillPolygon(std::span<const Point> points, const FRect* clip, const Color& color,
                     const DrawModeState& state, int offsetX, int offsetY);

private:
    friend class Image;

    static constexpr unsigned kRefreshRate = 60;
    static constexpr int kMinCursorArea = 64;

    bool ChooseFormats();
    int CreateDevice(os::Window* window);
    void PrintLayout() const;
    void SetFixedStates();
    void ReadTextureLimits();
    static void MakeScreenTarget(Image& image, d3d9::SurfacePtr surface, os::Size size);
    bool SetUpScreenImage(Image& image);

    bool CanPresent() const;
    /// Brings the back buffer up to date with the screen image by a copy of what differs, where that gives
    /// the pixels of the stretched draw. False where it does not, and nothing is done.
    bool CopyScreenChanges();
    /// The surface that the screen image is drawn into and shown from, if it is the same.
    d3d9::SurfacePtr GetScreenSurface();
    bool CreateCursorArea(int width, int height);
    bool DrawCursor();
    bool RestoreUnderCursor();

    void SetTargetImage(Image* image);

    /// Null when the draw is to be skipped.
    const TextureSet* BeginImageDraw(const Image* image, const DrawModeState& state, const FRect* clip);
    bool BeginUntexturedDraw(const DrawModeState& state, const FRect* clip);
    bool CanMaskWith(const TextureSet& mask) const;

    AppBase* mApp;
    mutable std::recursive_mutex mDeviceLock;
    std::recursive_mutex mRegistryLock; ///< Guards `mImages`.
    std::set<Image*> mImages;
    std::set<SysFont*> mFonts;

    std::unique_ptr<d3d9::Direct3D> mD3D;
    unsigned mAdapter = 0;
    d3d9::DevicePtr mDevice;
    d3d9::Caps mCaps;
    d3d9::Format mDisplayFormat = d3d9::Format::X8R8G8B8;
    d3d9::Format mTextureFormat = d3d9::Format::A8R8G8B8;
    TextureLimits mTextureLimits;
    QuadCache mQuadCache;

    std::unique_ptr<Image> mBackBufferImage;
    std::unique_ptr<Image> mScreenImage;
    Image* mTargetImage = nullptr;
    /// The thread that made `mTargetImage` the target, which alone may read its pixels back.
    std::thread::id mTargetThread;
    DisplayLayout mLayout;
    Matrix4 mScreenMatrix;

    std::atomic<bool> mReady = false;
    bool mWindowed = false;
    bool mInScene = false;

    // What the device was last sent.
    DrawModeState mDrawState;
    std::optional<Rect> mScissorRect;

    Image* mCursorImage = nullptr;
    std::atomic<int> mCursorX = 0;
    std::atomic<int> mCursorY = 0;
    std::atomic<int> mCursorDrawnX = 0;
    std::atomic<int> mCursorDrawnY = 0;
    bool mCursorDrawn = false;
    d3d9::SurfacePtr mCursorArea; ///< The pixels under the drawn cursor.
    d3d9::Rect mCursorSavedArea;  ///< The part of `mCursorArea` that is in use,
    d3d9::Rect mCursorSavedBack;  ///< and where in the back buffer it came from.
};

/// Empties the quad cache of the present device wrapper, if there is one.
void FlushQuadCache();

} // namespace larkmead
