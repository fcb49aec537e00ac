/*
 * Paints a scene through the project's own device. The constructor does the slow work: it creates
 * a device at the scene's size, uploads every shared picture as a texture and turns each draw into
 * a four-corner strip. `Paint` then walks the draws and their strips side by side, switching state
 * and submitting. `CopyRawly` replaces that walk with a single `memcpy`. The painter keeps a
 * reference to the scene, so the scene must outlive it.
 */
#include "Painters.h"

#include "platform/d3d9/Device.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace larkmead::bench {
namespace {

using namespace d3d9;

/// Makes the calls the renderer makes: one texture change and one strip for every quad.
class DevicePainter : public Painter {
public:
    DevicePainter(const Scene& scene, DrawPath path) : mScene(scene) {
        Device::Create({scene.width, scene.height, Format::A8R8G8B8}, mDevice);
        mDevice->SetDrawPath(path);
        for (const Picture& picture : Pictures()) {
            TexturePtr& texture = mTextures.emplace_back();
            mDevice->CreateTexture(picture.width, picture.height, Usage::None, Format::A8R8G8B8, texture);
            LockedRect locked;
            texture->LockRect(locked);
            // Copied row by row, because the pitch of a locked texture need not equal the
            // picture's width times four.
            for (int y = 0; y < picture.height; ++y)
                std::copy_n(&picture.pixels[y * picture.width], picture.width, locked.Row<std::uint32_t>(y));
            texture->UnlockRect();
        }
        for (int stage = 0; stage < kTextureStageCount; ++stage)
            mDevice->SetSamplerFilter(stage, TextureFilter::Linear);
        // `mQuads[i]` belongs to `scene.draws[i]`; `Paint` relies on both lists having the same
        // order and length.
        for (const Draw& draw : scene.draws)
            mQuads.push_back(Quad(draw));
    }

    void Paint() override {
        using enum Draw::Kind;
        if (mRawCopy) {
            std::memcpy(mRawCopy->dest, mRawCopy->source, mRawCopy->bytes);
            return;
        }
        for (std::size_t i = 0; i < mQuads.size(); ++i) {
            const Draw& draw = mScene.draws[i];
            // State is set where the kind changes, and at the first draw because the device still
            // holds the state that ended the previous `Paint`. The mask is bound here too, so
            // neighbouring masked draws must share one mask.
            if (i == 0 || mScene.draws[i - 1].kind != draw.kind) {
                mDevice->SetRenderState(RenderState::AlphaBlendEnable,
                                        draw.kind != Copy && draw.kind != Stretch);
                // The pictures are premultiplied, so adding and painting over differ just in how
                // much of the target is kept.
                mDevice->SetRenderState(BlendState::DestBlend,
                                        draw.kind == Additive ? Blend::One : Blend::InvSrcAlpha);
                mDevice->SetTexture(1, draw.kind == Masked ? mTextures[draw.mask] : nullptr);
            }
            // Both sides are names, so no pointer is copied (the renderer passes the one it holds).
            mDevice->SetTexture(0, draw.kind == Fill ? mNoTexture : mTextures[draw.picture]);
            mDevice->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, mQuads[i]);
        }
    }

    /// From now on `Paint` copies the first draw's picture into the target with `memcpy` alone, between the
    /// very buffers the device copies: what the copy costs without the device, wherever the allocator has
    /// put the pixels. Only for a scene that is one copy of a picture the size of the target.
    void CopyRawly() {
        LockedRect source;
        LockedRect dest;
        mTextures[mScene.draws.front().picture]->LockRect(source, LockMode::ReadOnly);
        mTextures[mScene.draws.front().picture]->UnlockRect();
        mDevice->GetRenderTarget()->LockRect(dest);
        mDevice->GetRenderTarget()->UnlockRect();
        // One block covers all rows, so the picture must have the target's pitch and at least its
        // height. The addresses are used long after the unlocking, so both buffers must stay where
        // they are.
        mRawCopy = RawCopy{dest.bits, source.bits, std::size_t(dest.pitch) * mScene.height};
    }

    std::vector<std::uint32_t> ReadPixels() const override {
        return mDevice->ReadPixels(*mDevice->GetRenderTarget());
    }

private:
    static std::array<Vertex, 4> Quad(const Draw& draw) {
        const Picture& picture = Pictures()[draw.picture];
        const Picture& mask = Pictures()[draw.mask];
        const Box& box = draw.box;
        const bool stretched = draw.kind == Draw::Kind::Stretch;
        // Turning and scaling are folded into one pair of factors. The defaults, angle 0 and scale
        // 1, give 1 and 0, which leaves the box as it is.
        const double cosine = std::cos(draw.angle) * draw.scale;
        const double sine = std::sin(draw.angle) * draw.scale;

        std::array<Vertex, 4> quad;
        for (int corner = 0; corner < 4; ++corner) {
            // Corners go top left, bottom left, top right, bottom right, the order a strip of two
            // triangles needs.
            const int across = corner / 2 * box.width;
            const int down = corner % 2 * box.height;
            const double x = across - box.width / 2.0;
            const double y = down - box.height / 2.0;
            // Direct3D 9 has pixel centres at whole coordinates, so the half-pixel shift puts
            // texels exactly on pixels: a box 64 wide at 0 spans -0.5 to 63.5. A glyph 12 wide at
            // `sourceX` 32 of the 256-wide sheet gets `tu0` from 0.125 to 0.171875, while a
            // stretch runs from 0 to 1 over the whole picture.
            quad[corner] = {
                .x = float(box.x + box.width / 2.0 + cosine * x - sine * y - 0.5),
                .y = float(box.y + box.height / 2.0 + sine * x + cosine * y - 0.5),
                .color = draw.color,
                .tu0 = float(draw.sourceX + across) / float(stretched ? box.width : picture.width),
                .tv0 = float(draw.sourceY + down) / float(stretched ? box.height : picture.height),
                .tu1 = float(across) / float(mask.width),
                .tv1 = float(down) / float(mask.height)};
        }
        return quad;
    }

    const Scene& mScene;
    DevicePtr mDevice;
    std::vector<TexturePtr> mTextures;
    // Stays empty. It gives the conditional in `Paint` a named object for draws without a picture.
    const TexturePtr mNoTexture;
    std::vector<std::array<Vertex, 4>> mQuads;
    struct RawCopy {
        void* dest;
        const void* source;
        std::size_t bytes;
    };
    std::optional<RawCopy> mRawCopy;
};

} // namespace

std::unique_ptr<Painter> MakeDevicePainter(const Scene& scene) {
    return std::make_unique<DevicePainter>(scene, DrawPath::Fastest);
}

std::unique_ptr<Painter> MakeMemcpyPainter(const Scene& scene) {
    auto painter = std::make_unique<DevicePainter>(scene, DrawPath::Fastest);
    // Called while the pointer still has the concrete type, since `Painter` has no such method.
    painter->CopyRawly();
    return painter;
}

std::unique_ptr<Painter> MakePortablePainter(const Scene& scene) {
    return std::make_unique<DevicePainter>(scene, DrawPath::Portable);
}

} // namespace larkmead::bench
