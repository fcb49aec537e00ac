#pragma once

#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Types.h"
#include "platform/d3d9/VertexBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace larkmead::os {
class Window;
}

namespace larkmead::d3d9 {

class Rasterizer;
struct DrawSetup;
struct VertexSequence;

struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    Format backBufferFormat = Format::X8R8G8B8;
    os::Window* window = nullptr; ///< Must outlive the device. Without one, frames are shown nowhere.
};

/// Everything that decides how a draw looks, apart from its target.
struct DeviceState {
    struct Stage {
        TexturePtr texture; ///< None counts as opaque white.
        TextureFilter filter = TextureFilter::Point;
    };

    std::array<Stage, kTextureStageCount> stages;
    bool alphaBlend = false;
    bool separateAlphaBlend = false;
    Blend srcBlend = Blend::One;
    Blend destBlend = Blend::Zero;
    Blend srcBlendAlpha = Blend::One;
    Blend destBlendAlpha = Blend::Zero;
    bool scissorTest = false;
    Rect scissorRect = {0, 0, Surface::kMaxSize, Surface::kMaxSize};
    bool antialiasedLines = false;
};

/// Calls a device has taken so far.
struct DeviceStats {
    std::int64_t drawCalls = 0;
    std::int64_t primitives = 0;
    std::int64_t stateChanges = 0; ///< `SetRenderState`, `SetSamplerFilter` and `SetScissorRect`
    std::int64_t presents = 0;
};

/// Which code draws. All give the same pixels; the slower ones are there to prove it.
enum class DrawPath {
    Fastest,  ///< AVX2 where the processor has it, else `Portable`. LARKMEAD_PORTABLE=1 makes it `Portable`.
    Portable, ///< What a processor without AVX2 takes: SSSE3 where there is that, else `Sse2`.
    General,  ///< One pixel at a time: the definition of what is drawn.
    Sse2,     ///< The kernels that every x86-64 processor can run.
};

/// A Direct3D 9 device on the CPU. Every call may come from any thread.
///
/// What the renderer never varies is built in rather than set: a fragment is its vertex colour times the
/// textures of both stages, texture coordinates are clamped, and there is no lighting, culling, dithering
/// or depth test.
class Device {
public:
    /// Use `Direct3D::CreateDevice`.
    static HResult Create(const PresentParameters& parameters, std::shared_ptr<Device>& device);
    ~Device();

    // Resources. The out parameter is null after a failure.
    HResult CreateTexture(int width, int height, Usage usage, Format format, TexturePtr& texture);
    HResult CreateRenderTarget(int width, int height, Format format, SurfacePtr& surface);
    HResult CreateOffscreenPlainSurface(int width, int height, Format format, SurfacePtr& surface);
    HResult CreateVertexBuffer(std::size_t vertexCount, VertexBufferPtr& buffer);
    /// The back buffer is the first render target and keeps its pixels after `Present`.
    HResult GetBackBuffer(SurfacePtr& surface);

    // State. The device keeps what is bound alive.
    /// Resets the viewport to the whole surface; the scissor rectangle stays.
    HResult SetRenderTarget(const SurfacePtr& surface);
    SurfacePtr GetRenderTarget() const;
    HResult SetViewport(const Viewport& viewport);
    HResult SetScissorRect(const Rect& rect);
    HResult SetRenderState(RenderState state, bool on);
    HResult SetRenderState(BlendState state, Blend factor);
    /// Sets the minifying and magnifying filter at once.
    HResult SetSamplerFilter(int stage, TextureFilter filter);
    HResult SetTexture(int stage, const TexturePtr& texture);
    HResult SetStreamSource(const VertexBufferPtr& buffer, std::size_t firstVertex);
    /// Fails for anything but `kVertexFormat`.
    HResult SetFVF(std::uint32_t format) { return format == kVertexFormat ? kOk : kErrInvalidCall; }
    /// Vertices come in target pixels, so no transform changes a draw.
    HResult SetTransform(TransformState, const Matrix&) { return kOk; }
    /// For code that draws with a state of its own and puts the caller's back afterwards.
    DeviceState CaptureState() const;
    void ApplyState(const DeviceState& state);

    // Drawing. Draws take effect at once, inside a scene or not: additive blits may wait to be drawn
    // together, but anything that could see their pixels has them drawn first. A call that names a vertex it
    // was not given fails and draws nothing. Lines are never textured.
    HResult BeginScene() { return kOk; }
    HResult EndScene() { return kOk; }
    HResult DrawPrimitiveUP(PrimitiveType type, int primitiveCount, std::span<const Vertex> vertices);
    HResult DrawIndexedPrimitiveUP(PrimitiveType type, int primitiveCount,
                                   std::span<const std::uint16_t> indices, std::span<const Vertex> vertices);
    /// Draws from the stream source.
    HResult DrawPrimitive(PrimitiveType type, std::size_t startVertex, int primitiveCount);

    // Fills and copies. None of them blends or heeds the scissor.
    /// Fills the viewport of the render target, or the part of the rectangle that lies in it.
    HResult Clear(std::uint32_t color);
    HResult Clear(const Rect& rect, std::uint32_t color);
    HResult ColorFill(Surface& surface, std::uint32_t color);
    /// Copies between rectangles of one size that lie inside surfaces of one format.
    HResult StretchRect(const Surface& source, const Rect& sourceRect, Surface& dest, const Rect& destRect);
    /// Both copy between whole surfaces of one size and format.
    HResult UpdateSurface(const Surface& source, Surface& dest);
    HResult GetRenderTargetData(const Surface& renderTarget, Surface& dest);
    /// Leaves the destination rectangle as a draw with blending off of the source rectangle, texel for pixel
    /// and untinted, would: a copy, but one that writes only the pixels that differ. Both are 32 bits and the
    /// destination keeps its alpha as drawn (the back buffer, or a target of format A8R8G8B8); the
    /// rectangles have one size and do not overlap. `changed` is the part that was written, empty for none.
    HResult CopyChanges(const Surface& source, const Rect& sourceRect, Surface& dest, const Rect& destRect,
                        Rect& changed);

    /// Hands the back buffer to the window. A failure means that the device is lost.
    HResult Present();

    // A render target that is drawn whole every frame, most of it as it was.
    /// From now on, draws and clears into that target wait for `ReleaseHeldDraws`, which draws them only
    /// where they differ from those it drew last time, or where that changed the pixels. That gives the
    /// pixels of drawing everything at once. Whatever reads the target, or writes to a texture that a waiting
    /// draw reads, first has the waiting draws drawn whole, and the rest of the frame is drawn at once.
    void HoldDraws(const SurfacePtr& target);
    void ReleaseHeldDraws();
    /// The part of the surface that may have changed since the last call: all of it for a surface other than
    /// the one whose draws were held last, and on the first call for that one.
    Rect TakeChanges(const Surface& surface);

    // For tests and benchmarks.
    /// The surface as 0xAARRGGBB, row by row, whatever its format.
    std::vector<std::uint32_t> ReadPixels(const Surface& surface);
    DeviceStats GetStats() const;
    void SetDrawPath(DrawPath path);

private:
    friend class Surface;
    struct HeldFrame;
    struct Additions;

    Device(SurfacePtr backBuffer, os::Window* window);

    // All but `DrawHeld` with the mutex held.
    /// Whether draws wait for `ReleaseHeldDraws`.
    bool Holding() const;
    /// Whether a draw into the target waits.
    bool HoldsDrawsInto(const Surface& target) const;
    /// Keeps the draw call for later; false when it has to be drawn at once.
    bool Hold(PrimitiveType type, int primitiveCount, VertexSequence vertices, const Rect& clip);
    void HoldClear(const Rect& area, std::uint32_t color);
    /// Before anything that reads the surface, or writes to it.
    void TouchRead(const Surface& surface);
    void TouchWrite(const Surface& surface);
    /// `before` is the surface's version before the write.
    void NoteHeldTargetWrite(const Surface& surface, const Rect& area, std::uint64_t before);
    void ForgetHeld();
    /// Draws what waits, all of it; draws are made at once for the rest of the frame.
    void DrawHeld();
    void DrawHeldLocked();
    /// Puts an additive blit with the ones that wait to be drawn together; false when it is none.
    bool TryToWait(const DrawSetup& setup, PrimitiveType type, int primitiveCount, VertexSequence vertices);
    /// Draws the additive blits that wait.
    void DrawWaiting();
    /// The set-up of a draw call into the target with a state, good until the next call.
    const DrawSetup& MakeSetup(Surface& target, const DeviceState& state, const Rect& clip);

    /// `SetTexture` of another texture than the one set.
    [[gnu::noinline]] void ChangeTexture(int stage, const TexturePtr& texture);
    /// Called with the mutex held and the counts checked.
    void Draw(PrimitiveType type, int primitiveCount, const Vertex* vertices, const std::uint16_t* indices);
    HResult Copy(const Surface& source, const Rect& sourceRect, Surface& dest, const Rect& destRect);
    static void Fill(Surface& surface, const Rect& rect, std::uint32_t color);
    /// With the mutex held, after a write that may have changed that part of the surface.
    void Wrote(Surface& surface, const Rect& area);

    mutable std::mutex mMutex;
    os::Window* const mWindow;
    const SurfacePtr mBackBuffer;
    SurfacePtr mTarget;
    Rect mViewport;
    DeviceState mState;
    /// The textures of `mState`, stored with the mutex held, so that setting one that is set already needs
    /// no lock: `mState` keeps it alive, so no other texture can have its address.
    std::array<std::atomic<const Texture*>, kTextureStageCount> mStageTextures{};
    VertexBufferPtr mStream;
    std::size_t mStreamOffset = 0;
    std::unique_ptr<Rasterizer> mRasterizer;
    /// What `MakeSetup` fills in.
    std::unique_ptr<DrawSetup> mDrawSetup;
    DeviceStats mStats;
    bool mLost = false;
    /// The part of the back buffer that may differ from what the window was given last.
    Rect mBackBufferChanged;
    std::unique_ptr<HeldFrame> mHeld;
    /// Additive blits into `mAdditionTarget` that wait, so that the ones that cover the same rows are drawn
    /// together. Anything else that reads that target or writes to it, or to a texture that they read,
    /// first has them drawn. None wait while draws are held.
    std::unique_ptr<Additions> mAdditions;
    /// Null while none wait.
    const Surface* mAdditionTarget = nullptr;
};

using DevicePtr = std::shared_ptr<Device>;

} // namespace larkmead::d3d9
