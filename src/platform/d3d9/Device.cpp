/*
 * Creates the device's resources, keeps the state that draws are made with, and presents the back
 * buffer. Setters change that state under `mMutex`, and those that can refuse an argument leave
 * everything as it was. Textures are recorded twice: `mState` owns them, and `mStageTextures`
 * mirrors their addresses so that `SetTexture` can skip the lock. Whatever changes one must change
 * the other before it lets go of the mutex. Additive blits may still be waiting, so `Present` and
 * `SetDrawPath` deal with them before going on.
 */
#include "platform/d3d9/Device.h"

#include "platform/d3d9/Rasterizer.h"
#include "platform/d3d9/TestHooks.h"
#include "platform/os/Window.h"

#include <utility>

namespace larkmead::d3d9 {
namespace {

bool IsStage(int stage) {
    return stage >= 0 && stage < kTextureStageCount;
}

/// Empties the out parameter of a creation and tells whether a test wants it to fail.
template <typename Pointer>
bool RefusedByTest(Call call, Pointer& resource) {
    // Comes first, so that a creation that fails later on also leaves null behind.
    resource.reset();
    return TakeFailure(call);
}

} // namespace

HResult Device::Create(const PresentParameters& parameters, DevicePtr& device) {
    SurfacePtr backBuffer;
    const HResult result = Surface::Create(
        {parameters.backBufferWidth, parameters.backBufferHeight, parameters.backBufferFormat},
        Surface::Role::RenderTarget, backBuffer);
    // The constructor is private, which rules out `std::make_shared`. If the back buffer fails,
    // its error is returned and the device is null.
    device.reset(Failed(result) ? nullptr : new Device(std::move(backBuffer), parameters.window));
    return result;
}

HResult Device::CreateTexture(int width, int height, Usage usage, Format format, TexturePtr& texture) {
    if (RefusedByTest(Call::CreateTexture, texture))
        return kErrOutOfVideoMemory;
    const auto role =
        usage == Usage::RenderTarget ? Surface::Role::RenderTargetTexture : Surface::Role::Texture;
    SurfacePtr level;
    const HResult result = Surface::Create({width, height, format}, role, level);
    if (Succeeded(result))
        texture = std::make_shared<Texture>(std::move(level));
    return result;
}

HResult Device::CreateRenderTarget(int width, int height, Format format, SurfacePtr& surface) {
    if (RefusedByTest(Call::CreateRenderTarget, surface))
        return kErrOutOfVideoMemory;
    return Surface::Create({width, height, format}, Surface::Role::RenderTarget, surface);
}

HResult Device::CreateOffscreenPlainSurface(int width, int height, Format format, SurfacePtr& surface) {
    if (RefusedByTest(Call::CreateOffscreenPlainSurface, surface))
        return kErrOutOfVideoMemory;
    return Surface::Create({width, height, format}, Surface::Role::Plain, surface);
}

HResult Device::CreateVertexBuffer(std::size_t vertexCount, VertexBufferPtr& buffer) {
    if (RefusedByTest(Call::CreateVertexBuffer, buffer))
        return kErrOutOfVideoMemory;
    buffer = std::make_shared<VertexBuffer>(vertexCount);
    return kOk;
}

HResult Device::GetBackBuffer(SurfacePtr& surface) {
    if (RefusedByTest(Call::GetBackBuffer, surface))
        return kErrInvalidCall;
    // Ownership is shared, so the surface may outlive the device.
    surface = mBackBuffer;
    return kOk;
}

HResult Device::SetRenderTarget(const SurfacePtr& surface) {
    // Null must not get through: `SetViewport` reads the target's size without a check.
    if (!surface || !surface->IsRenderTarget())
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    mTarget = surface;
    mViewport = surface->Bounds();
    return kOk;
}

SurfacePtr Device::GetRenderTarget() const {
    const std::lock_guard lock(mMutex);
    return mTarget;
}

HResult Device::SetViewport(const Viewport& viewport) {
    const std::lock_guard lock(mMutex);
    const auto& [x, y, width, height] = viewport;
    const SurfaceDesc& target = mTarget->GetDesc();
    // Compares with the space left instead of adding, because x + width could overflow. On a
    // target 640 wide with x = 100, a width of 540 passes and 541 fails. The test for negative
    // values must come first to keep the subtractions in range. An empty viewport is accepted.
    if (std::min({x, y, width, height}) < 0 || width > target.width - x || height > target.height - y)
        return kErrInvalidCall;
    // Stored as edges: x 10, y 20, width 100, height 50 become 10, 20, 110, 70.
    mViewport = {x, y, x + width, y + height};
    return kOk;
}

HResult Device::SetScissorRect(const Rect& rect) {
    const std::lock_guard lock(mMutex);
    // Counts calls, not differences: setting the same value again counts too.
    ++mStats.stateChanges;
    mState.scissorRect = rect;
    return kOk;
}

HResult Device::SetRenderState(RenderState state, bool on) {
    const std::lock_guard lock(mMutex);
    ++mStats.stateChanges;
    switch (state) {
    case RenderState::AlphaBlendEnable:
        mState.alphaBlend = on;
        break;
    case RenderState::SeparateAlphaBlendEnable:
        mState.separateAlphaBlend = on;
        break;
    case RenderState::ScissorTestEnable:
        mState.scissorTest = on;
        break;
    case RenderState::AntialiasedLineEnable:
        mState.antialiasedLines = on;
        break;
    }
    return kOk;
}

// Factors are stored whether or not blending is on, so they and the switches can be set in any
// order.
HResult Device::SetRenderState(BlendState state, Blend factor) {
    const std::lock_guard lock(mMutex);
    ++mStats.stateChanges;
    switch (state) {
    case BlendState::SrcBlend:
        mState.srcBlend = factor;
        break;
    case BlendState::DestBlend:
        mState.destBlend = factor;
        break;
    case BlendState::SrcBlendAlpha:
        mState.srcBlendAlpha = factor;
        break;
    case BlendState::DestBlendAlpha:
        mState.destBlendAlpha = factor;
        break;
    }
    return kOk;
}

HResult Device::SetSamplerFilter(int stage, TextureFilter filter) {
    if (!IsStage(stage))
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    ++mStats.stateChanges;
    mState.stages[stage].filter = filter;
    return kOk;
}

// Setting null where nothing is set takes the short way too. A stage out of range must be refused
// before it is used as an index.
HResult Device::SetTexture(int stage, const TexturePtr& texture) {
    if (!IsStage(stage))
        return kErrInvalidCall;
    // Text sets the same texture again before every glyph.
    if (mStageTextures[stage].load(std::memory_order_acquire) != texture.get())
        ChangeTexture(stage, texture);
    return kOk;
}

void Device::ChangeTexture(int stage, const TexturePtr& texture) {
    const std::lock_guard lock(mMutex);
    // The texture that goes is let go only after, so that its address cannot come back meanwhile.
    const TexturePtr replaced = std::exchange(mState.stages[stage].texture, texture);
    // Locals are destroyed in reverse order, so the old texture is released after this store but
    // with the mutex still held.
    mStageTextures[stage].store(texture.get(), std::memory_order_release);
}

HResult Device::SetStreamSource(const VertexBufferPtr& buffer, std::size_t firstVertex) {
    // An offset equal to the size is allowed and leaves no vertices to draw. A null buffer unbinds
    // the stream, whatever the offset.
    if (buffer && firstVertex > buffer->GetVertices().size())
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    mStream = buffer;
    mStreamOffset = firstVertex;
    return kOk;
}

// The copy shares ownership of its textures, so they stay alive until it is applied or dropped.
// Target, viewport and stream source are not part of it.
DeviceState Device::CaptureState() const {
    const std::lock_guard lock(mMutex);
    return mState;
}

void Device::ApplyState(const DeviceState& state) {
    const std::lock_guard lock(mMutex);
    // Holds the old textures until the new addresses are stored for every stage, for the same
    // reason as in `ChangeTexture`.
    const DeviceState replaced = std::exchange(mState, state);
    for (int stage = 0; stage < kTextureStageCount; ++stage)
        mStageTextures[stage].store(mState.stages[stage].texture.get(), std::memory_order_release);
}

HResult Device::Present() {
    const std::lock_guard lock(mMutex);
    // Blits that wait for the back buffer belong to this frame. Those for another target can go on
    // waiting.
    if (mAdditionTarget == mBackBuffer.get())
        DrawWaiting();
    // Once the device is lost, this keeps it lost and no longer uses up a failure that a test has
    // asked for.
    mLost = mLost || TakeFailure(Call::Present);
    if (mLost)
        return kErrDeviceLost;
    ++mStats.presents;
    // Writes through a lock are known only by this flag, not by area, so the whole back buffer
    // counts as changed. The exchange clears the flag for the next frame.
    if (std::exchange(mBackBuffer->mWrittenThroughLock, false))
        mBackBufferChanged = mBackBuffer->Bounds();
    if (mWindow) {
        // The window compares only what may have changed since it was given the last frame.
        const Rect& changed = mBackBufferChanged;
        const SurfaceDesc& desc = mBackBuffer->GetDesc();
        mWindow->ShowFrame(
            mBackBuffer->Row(0), desc.width, desc.height, desc.width,
            os::Area{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top});
    }
    // Reached only when the frame was presented, so the changes of a failed call are kept.
    mBackBufferChanged = {};
    return kOk;
}

DeviceStats Device::GetStats() const {
    const std::lock_guard lock(mMutex);
    return mStats;
}

void Device::SetDrawPath(DrawPath path) {
    const std::lock_guard lock(mMutex);
    // What waits was drawn under the old path and has to be finished with it before the switch.
    DrawWaiting();
    mRasterizer->SetDrawPath(path);
}

} // namespace larkmead::d3d9
