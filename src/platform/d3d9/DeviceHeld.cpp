// Held frames: a target that is drawn whole every frame is drawn again only where that can change it.
//
// The draws of a frame are kept until its end and compared with those of the last frame. Where the two lists
// differ, the draws are drawn, clipped to that part; they are drawn there too where the last frame changed
// the pixels, since the same draws over other pixels need not give the same result. Everywhere else the
// draws are the ones that last left the pixels as they are, so drawing them again would change nothing. A
// texture is known by its version, which is new whenever it is written.
#include "platform/d3d9/Device.h"

#include "platform/d3d9/DeviceAdditions.h"
#include "platform/d3d9/DeviceRows.h"

#include <utility>

namespace larkmead::d3d9 {


struct Device::HeldFrame {
    struct Call {
        bool isClear = false;
        PrimitiveType type = PrimitiveType::TriangleList;
        int primitiveCount = 0;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        /// The clip of a draw; the rectangle of a clear.
        Rect clip;
        std::uint32_t color = 0;
        /// The textures only while the call waits.
        DeviceState state;
        std::array<std::uint64_t, kTextureStageCount> versions{};
        Rect bounds;

        bool SameAs(const Call& other) const {
            if (isClear != other.isClear || clip != other.clip || bounds != other.bounds)
                return false;
            if (isClear)
                return color == other.color;
            if (type != other.type || primitiveCount != other.primitiveCount || versions != other.versions ||
                rows::BlendFactorsOf(state) != rows::BlendFactorsOf(other.state) ||
                state.antialiasedLines != other.state.antialiasedLines || indices != other.indices ||
                vertices.size() != other.vertices.size() ||
                std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) != 0)
                return false;
            for (int stage = 0; stage < kTextureStageCount; ++stage)
                if (versions[stage] != 0 && state.stages[stage].filter != other.state.stages[stage].filter)
                    return false;
            return true;
        }
    };

    explicit HeldFrame(SurfacePtr surface) : target(std::move(surface)) {}

    const SurfacePtr target;
    /// Between `HoldDraws` and `ReleaseHeldDraws`, unless something made the calls be drawn before.
    bool holding = false;
    std::vector<Call> waiting;
    /// The surfaces that waiting calls read.
    std::vector<Surface*> read;
    /// What was drawn last, and what that changed; valid while the target is at `lastVersion`.
    std::vector<Call> last;
    bool lastValid = false;
    std::uint64_t lastVersion = 0;
    Rect lastChanged;
    /// For `TakeChanges`: what changed since, and the version after the device's last write.
    bool taken = false;
    Rect changed;
    std::uint64_t knownVersion = 0;
    /// The pixels as they were before a frame, where it is drawn.
    std::vector<Pixel> before;

    void Forget() {
        for (Surface* surface : read)
            surface->mHeldBy = nullptr;
        read.clear();
        waiting.clear();
    }
};

// Here, where the held frame is known.
Device::Device(SurfacePtr backBuffer, os::Window* window)
    : mWindow(window), mBackBuffer(std::move(backBuffer)), mTarget(mBackBuffer), mViewport(mTarget->Bounds()),
      mRasterizer(std::make_unique<Rasterizer>()), mDrawSetup(std::make_unique<DrawSetup>()),
      mBackBufferChanged(mBackBuffer->Bounds()), mAdditions(std::make_unique<Additions>()) {}

Device::~Device() {
    // No surface may call back a device that has gone, and surfaces may outlive it.
    const std::lock_guard lock(mMutex);
    DrawWaiting();
    ForgetHeld();
}

void Device::ForgetHeld() {
    if (!mHeld)
        return;
    mHeld->Forget();
    mHeld->target->mHeldBy = nullptr;
}

void Device::HoldDraws(const SurfacePtr& target) {
    const std::lock_guard lock(mMutex);
    if (!target || !target->IsRenderTarget())
        return;
    DrawWaiting();
    if (!mHeld || mHeld->target != target) {
        if (mHeld) {
            DrawHeldLocked();
            mHeld->target->mHeldBy = nullptr;
        }
        mHeld = std::make_unique<HeldFrame>(target);
    }
    mHeld->holding = true;
    target->mHeldBy = this;
}

bool Device::Holding() const {
    return mHeld && mHeld->holding;
}

bool Device::HoldsDrawsInto(const Surface& target) const {
    return mHeld && mHeld->holding && mHeld->target.get() == &target;
}

bool Device::Hold(PrimitiveType type, int primitiveCount, VertexSequence vertices, const Rect& clip) {
    HeldFrame& held = *mHeld;
    for (const DeviceState::Stage& stage : mState.stages) {
        if (stage.texture && stage.texture->GetSurfaceLevel() == held.target) {
            // It reads itself: what waits goes first.
            DrawHeldLocked();
            return false;
        }
    }

    HeldFrame::Call& call = held.waiting.emplace_back();
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.clip = clip;
    call.state = mState;
    const std::size_t count = rows::VerticesNeeded(type, primitiveCount);
    if (vertices.indices) {
        call.indices.assign(vertices.indices, vertices.indices + count);
        const std::size_t used = count == 0 ? 0 : *std::ranges::max_element(call.indices) + std::size_t(1);
        call.vertices.assign(vertices.vertices, vertices.vertices + used);
    } else {
        call.vertices.assign(vertices.vertices, vertices.vertices + count);
    }
    call.bounds = rows::DrawBounds(type, primitiveCount, vertices, clip);
    for (int stage = 0; stage < kTextureStageCount; ++stage) {
        const TexturePtr& texture = mState.stages[stage].texture;
        if (!texture)
            continue;
        Surface& level = *texture->GetSurfaceLevel();
        call.versions[stage] = level.mVersion;
        if (level.mHeldBy.exchange(this) != this)
            held.read.push_back(&level);
    }
    return true;
}

void Device::HoldClear(const Rect& area, std::uint32_t color) {
    HeldFrame::Call& call = mHeld->waiting.emplace_back();
    call.isClear = true;
    call.clip = area;
    call.color = color;
    call.bounds = IsEmpty(area) ? Rect{} : area;
}

void Device::TouchRead(const Surface& surface) {
    if (mHeld && mHeld->holding && &surface == mHeld->target.get())
        DrawHeldLocked();
    if (&surface == mAdditionTarget)
        DrawWaiting();
}

void Device::TouchWrite(const Surface& surface) {
    if (mHeld && mHeld->holding && (&surface == mHeld->target.get() || surface.mHeldBy == this))
        DrawHeldLocked();
    // Nothing else is marked while blits wait.
    if (mAdditionTarget && surface.mHeldBy == this)
        DrawWaiting();
}

void Device::NoteHeldTargetWrite(const Surface& surface, const Rect& area, std::uint64_t before) {
    if (!mHeld || &surface != mHeld->target.get())
        return;
    // After a write that the device did not see (through a lock), anything may have changed.
    mHeld->changed = Union(mHeld->changed, before == mHeld->knownVersion ? area : surface.Bounds());
    mHeld->knownVersion = surface.mVersion;
}

void Device::DrawHeld() {
    const std::lock_guard lock(mMutex);
    DrawHeldLocked();
    DrawWaiting();
}

void Device::DrawHeldLocked() {
    if (!mHeld || !mHeld->holding)
        return;
    HeldFrame& held = *mHeld;
    held.holding = false;
    held.target->mHeldBy = nullptr;
    Surface& target = *held.target;
    Rect drawn;
    for (const HeldFrame::Call& call : held.waiting) {
        if (call.isClear)
            Fill(target, call.clip, call.color);
        else
            mRasterizer->Draw(MakeSetup(target, call.state, call.clip), call.type, call.primitiveCount,
                              {call.vertices.data(), call.indices.empty() ? nullptr : call.indices.data()});
        drawn = Union(drawn, call.bounds);
    }
    held.Forget();
    held.last.clear();
    held.lastValid = false;
    if (!IsEmpty(drawn))
        Wrote(target, drawn);
}

void Device::ReleaseHeldDraws() {
    const std::lock_guard lock(mMutex);
    if (!mHeld || !mHeld->holding)
        return;
    HeldFrame& held = *mHeld;
    Surface& target = *held.target;
    held.holding = false;
    target.mHeldBy = nullptr;
    if (held.waiting.empty()) {
        held.Forget();
        return;
    }

    // Where this frame can differ from the last: where the calls differ (those before and after the first and
    // last difference are alike), and where the last frame changed pixels.
    Rect redraw = target.Bounds();
    if (held.lastValid && target.mVersion == held.lastVersion) {
        const std::vector<HeldFrame::Call>& before = held.last;
        const std::vector<HeldFrame::Call>& now = held.waiting;
        const std::size_t common = std::min(before.size(), now.size());
        std::size_t head = 0;
        while (head < common && before[head].SameAs(now[head]))
            ++head;
        std::size_t tail = 0;
        while (tail < common - head && before[before.size() - 1 - tail].SameAs(now[now.size() - 1 - tail]))
            ++tail;
        redraw = held.lastChanged;
        // As many calls between as before: a call that is alike where the other list has it changes
        // nothing, since whatever else touches its pixels is alike too.
        const bool paired = before.size() == now.size();
        for (std::size_t i = head; i + tail < before.size(); ++i)
            if (!paired || !before[i].SameAs(now[i]))
                redraw = Union(redraw, before[i].bounds);
        for (std::size_t i = head; i + tail < now.size(); ++i)
            if (!paired || !before[i].SameAs(now[i]))
                redraw = Union(redraw, now[i].bounds);
        redraw = Intersect(redraw, target.Bounds());
    }

    Rect changed;
    if (!IsEmpty(redraw)) {
        const int width = redraw.right - redraw.left;
        const int height = redraw.bottom - redraw.top;
        held.before.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(target.Row(redraw.top + y) + redraw.left, width,
                        &held.before[std::size_t(y) * width]);

        for (const HeldFrame::Call& call : held.waiting) {
            const Rect clip = Intersect(call.clip, redraw);
            if (IsEmpty(clip) || IsEmpty(Intersect(call.bounds, redraw)))
                continue;
            if (call.isClear)
                Fill(target, clip, call.color);
            else
                mRasterizer->Draw(
                    MakeSetup(target, call.state, clip), call.type, call.primitiveCount,
                    {call.vertices.data(), call.indices.empty() ? nullptr : call.indices.data()});
        }
        changed = rows::Differences(held.before.data(), width, target.Row(redraw.top) + redraw.left,
                                    target.mDesc.width, width, height, redraw.left, redraw.top);
    }

    // The calls keep their textures alive until here; the last frame needs only their versions.
    std::vector<HeldFrame::Call> drawn = std::move(held.waiting);
    held.Forget();
    for (HeldFrame::Call& call : drawn)
        for (DeviceState::Stage& stage : call.state.stages)
            stage.texture.reset();
    held.last = std::move(drawn);
    if (!IsEmpty(changed))
        Wrote(target, changed);
    held.lastValid = true;
    held.lastVersion = target.mVersion;
    held.lastChanged = changed;
}

Rect Device::TakeChanges(const Surface& surface) {
    const std::lock_guard lock(mMutex);
    if (!mHeld || &surface != mHeld->target.get())
        return surface.Bounds();
    DrawHeldLocked();
    HeldFrame& held = *mHeld;
    // The first time, and after a write that the device did not see (through a lock), it may be anything.
    if (!std::exchange(held.taken, true) || surface.mVersion != held.knownVersion) {
        held.knownVersion = surface.mVersion;
        held.changed = {};
        return surface.Bounds();
    }
    return std::exchange(held.changed, {});
}

} // namespace larkmead::d3d9
