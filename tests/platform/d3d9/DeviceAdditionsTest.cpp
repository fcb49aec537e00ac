/*
 * Runs the same random steps on two devices, one on the fastest draw path and one on the general
 * path, and requires equal pixels wherever either is looked at. A World owns one device with its
 * surfaces, and a Step holds the random choices, drawn once and then applied to both worlds. The
 * waiting world takes its turn first in every step, and several cases rely on that order to share
 * state or to compare at the right moment. After the last step the canvas is also read once its
 * device is gone.
 */
#include "platform/d3d9/DeviceFixture.h"
#include "platform/os/Window.h"

#include <random>

namespace larkmead::d3d9 {
namespace {

// Depends only on its arguments, so both worlds get equal texels. The seed is added to x, which
// slides the same pattern sideways: Noise(0, y, 2) equals Noise(2, y, 0).
Pixel Noise(int x, int y, int seed) {
    return Pixel(x + 1 + seed) * 2654435761u ^ Pixel(y + 1) * 2246822519u;
}

constexpr int kWidth = 72;
constexpr int kHeight = 56;
constexpr int kTextureCount = 5; ///< The last one is the canvas.

/// A device and what it draws with: its back buffer, a canvas that is drawn into and drawn from, sprites
/// with empty edges (so additive blits of them have spans), and a plain surface to read targets into.
struct World {
    // The sprites must be made first and the canvas last, because the rest of the test reaches the
    // canvas as texture 4. Checks here are EXPECT because a constructor cannot use the ASSERT
    // macros, which return a value expression.
    explicit World(DrawPath path) {
        EXPECT_EQ(Device::Create({kWidth, kHeight, Format::A8R8G8B8, window.get()}, device), kOk);
        device->SetDrawPath(path);
        device->GetBackBuffer(backBuffer);
        const int sizes[][2] = {{32, 32}, {16, 8}, {23, 19}, {64, 48}};
        for (int i = 0; i < 4; ++i) {
            TexturePtr& texture = textures.emplace_back();
            EXPECT_EQ(device->CreateTexture(sizes[i][0], sizes[i][1], Usage::None, Format::A8R8G8B8, texture),
                      kOk);
            Rewrite(i, i);
        }
        EXPECT_EQ(
            device->CreateTexture(40, 30, Usage::RenderTarget, Format::A8R8G8B8, textures.emplace_back()),
            kOk);
        EXPECT_EQ(device->CreateOffscreenPlainSurface(kWidth, kHeight, Format::A8R8G8B8, plain), kOk);
    }

    /// Through a lock, as an image upload does: a disc-like shape, empty around, bright and dim texels.
    void Rewrite(int texture, int seed) {
        LockedRect locked;
        ASSERT_EQ(textures[texture]->LockRect(locked), kOk);
        const SurfaceDesc& desc = textures[texture]->GetSurfaceLevel()->GetDesc();
        for (int y = 0; y < desc.height; ++y) {
            for (int x = 0; x < desc.width; ++x) {
                // Offsets from the centre are doubled to stay whole numbers at even sizes. In a 32
                // by 32 texture with seed 0 the limit is 1024: texel (0, 16) gives 961 + 1 and is
                // inside, while corner (0, 0) gives 961 + 961 and is empty. A larger seed shrinks
                // the shape slightly.
                const int dx = 2 * x + 1 - desc.width;
                const int dy = 2 * y + 1 - desc.height;
                const bool inside = dx * dx + dy * dy < desc.width * desc.height - 4 * seed;
                // Two columns of three are masked to an alpha of at most 0x3F and a red of at most
                // 0x7F, and each third column keeps all its bits. This mixes sums that stay in
                // range with sums that can overflow a channel.
                locked.Row<Pixel>(y)[x] = !inside ? 0 : Noise(x, y, seed) & (x % 3 ? 0x3F7FFFFF : ~0u);
            }
        }
        ASSERT_EQ(textures[texture]->UnlockRect(), kOk);
    }

    SurfacePtr Level(int texture) const { return textures[texture]->GetSurfaceLevel(); }
    /// 0 the back buffer, 1 the canvas, 2 the plain surface.
    SurfacePtr Pick(int which) const { return which == 0 ? backBuffer : which == 1 ? Level(4) : plain; }

    // Declared before the device, which is given a raw pointer to it: members are built in this
    // order and destroyed in reverse, so the window exists for the whole life of the device.
    const std::unique_ptr<os::Window> window = std::make_unique<os::Window>();
    DevicePtr device;
    SurfacePtr backBuffer;
    std::vector<TexturePtr> textures;
    SurfacePtr plain;
};

/// The calls of one step, drawn alike in both worlds.
struct Step {
    // Selects the case of the switch below. Kinds 16 and 17 share the default case.
    int kind;
    int texture;
    int x, y, width, height, sourceX, sourceY;
    Pixel color;
    bool scissor;
    Rect rect;
    // Surface number for Pick. Cases that need a drawable surface take it modulo 2, which leaves
    // out the plain one.
    int which;
    int other;
};

// Additive blits wait to be drawn together, band by band of target rows. Whatever comes between them must
// see the pixels of drawing each at once: the same steps on the one-pixel-at-a-time path, which draws
// everything at once, give the same pixels wherever they are looked at.
TEST(DeviceAdditions, GiveThePixelsOfDrawingEachAtOnce) {
    for (int seed = 0; seed < 24; ++seed) {
        std::mt19937 random(seed);
        // Both ends are included. The standard fixes the output of mt19937 but not that of its
        // distributions, so taking the remainder here makes a seed replay the same steps with any
        // standard library.
        const auto between = [&](int low, int high) {
            return low + int(random() % unsigned(high - low + 1));
        };
        auto waiting = std::make_unique<World>(DrawPath::Fastest);
        auto atOnce = std::make_unique<World>(DrawPath::General);
        // Shared by both worlds, so that they always draw into the matching target.
        bool onCanvas = false;
        // Index 0 is the waiting world and index 1 the one that draws at once.
        std::vector<Pixel> lockedPixels[2];
        // Alpha is forced to opaque before comparing, so only the colours of the presented frames
        // count.
        const auto shown = [](const World& world) {
            std::vector<Pixel> pixels = world.window->GetFrame().pixels;
            for (Pixel& pixel : pixels)
                pixel |= kAlphaBits;
            return pixels;
        };

        // Compares with == inside ASSERT_TRUE, so a failure prints the seed and step rather than
        // two whole images. The assertion returns from this lambda only, and the test goes on.
        const auto expectSame = [&](const SurfacePtr& drawn, const SurfacePtr& expected, int step) {
            ASSERT_TRUE(waiting->device->ReadPixels(*drawn) == atOnce->device->ReadPixels(*expected))
                << "seed " << seed << ", step " << step;
        };

        for (int step = 0; step < 400; ++step) {
            // Three steps in four are additive blits, and the rest pick evenly among kinds 1 to
            // 17. Every field is drawn whether or not the kind uses it.
            Step s{};
            // Mostly additive blits, in runs.
            s.kind = between(0, 3) > 0 ? 0 : between(1, 17);
            s.texture = between(0, kTextureCount - 1);
            const SurfaceDesc& size = waiting->Level(s.texture)->GetDesc();
            // The size comes before the source position, whose range depends on it: a sprite 23
            // wide with a width of 20 can start at 0 to 3, so the source never leaves the texture.
            s.width = between(1, size.width);
            s.height = between(1, size.height);
            s.sourceX = between(0, size.width - s.width);
            s.sourceY = between(0, size.height - s.height);
            // Leaves at least one column and one row over the back buffer, while the rest may hang
            // off any edge. On the smaller canvas a blit can miss altogether.
            s.x = between(-s.width + 1, kWidth - 1);
            s.y = between(-s.height + 1, kHeight - 1);
            s.color = between(0, 1) ? kWhite : Pixel(random());
            s.scissor = between(0, 5) == 0;
            // Braced values are evaluated left to right, so the random sequence is fixed. The
            // edges meet at the middle, so left and right can both be 36, which gives an empty
            // rectangle.
            s.rect = {between(0, kWidth / 2), between(0, kHeight / 2), between(kWidth / 2, kWidth),
                      between(kHeight / 2, kHeight)};
            s.which = between(0, 2);
            s.other = between(0, 3);

            for (World* world : {waiting.get(), atOnce.get()}) {
                Device& device = *world->device;
                // Taken before the switch, so it is the target in force when the step begins.
                const SurfacePtr target = onCanvas ? world->Level(4) : world->backBuffer;
                // Sets every state it depends on, because other steps leave the scissor and
                // blending as they like. Unstretched, the quad covers as many pixels as it takes
                // texels, which makes it a one-to-one copy. Stretched, it is half as wide again.
                const auto blit = [&](BlendMode mode, bool stretched) {
                    const SurfaceDesc& desc = world->Level(s.texture)->GetDesc();
                    Quad quad = MakeQuad(float(s.x), float(s.y), float(s.width) * (stretched ? 1.5f : 1.f),
                                         float(s.height), s.color);
                    for (int corner = 0; corner < 4; ++corner) {
                        // Corners follow the order of MakeQuad: corner / 2 picks left or right,
                        // corner % 2 picks top or bottom. With sourceX 4 and width 10, corners 0
                        // and 1 get column 4, and corners 2 and 3 get column 14.
                        quad[corner].tu0 = float(s.sourceX + corner / 2 * s.width) / float(desc.width);
                        quad[corner].tv0 = float(s.sourceY + corner % 2 * s.height) / float(desc.height);
                    }
                    device.SetRenderState(RenderState::ScissorTestEnable, s.scissor);
                    device.SetScissorRect(s.rect);
                    device.SetRenderState(RenderState::AlphaBlendEnable, mode != BlendMode::Copy);
                    device.SetRenderState(BlendState::SrcBlend, FactorsOf(mode).source);
                    device.SetRenderState(BlendState::DestBlend, FactorsOf(mode).dest);
                    device.SetTexture(0, world->textures[s.texture]);
                    EXPECT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad), kOk);
                };
                switch (s.kind) {
                case 0: // The canvas may be drawn into itself, or into the back buffer while it waits for
                        // blits.
                    blit(BlendMode::Add, false);
                    break;
                case 1:
                    // Choice 0 is a plain copy, 1 a stretched blend, and 2 and 3 an unstretched
                    // blend.
                    blit(s.other == 0 ? BlendMode::Copy : BlendMode::Over, s.other == 1);
                    break;
                case 2:
                    // Turned off first, so that a scissor left on by an earlier blit plays no part
                    // in the clear.
                    device.SetRenderState(RenderState::ScissorTestEnable, false);
                    device.Clear(s.rect, s.color);
                    break;
                case 3:
                    device.ColorFill(*world->Pick(s.which % 2), s.color);
                    break;
                case 4: // The canvas is a texture, so this writes to any surface but the plain one.
                    world->Rewrite(s.texture, s.other);
                    break;
                case 5:
                    // Compares once per step. The other world has not taken its turn yet, but this
                    // step only reads, so both have the same steps behind them.
                    if (world == waiting.get())
                        expectSame(waiting->Pick(s.which), atOnce->Pick(s.which), step);
                    break;
                case 6: {
                    // The two picks always differ, so the copy goes from back buffer to canvas or
                    // the other way, never onto itself.
                    const SurfacePtr from = world->Pick(s.which % 2);
                    const SurfacePtr to = world->Pick(1 - s.which % 2);
                    // Clipped to the 40 by 30 canvas, the smaller of the two surfaces: {10, 5, 60,
                    // 40} becomes {10, 5, 40, 30}. The check below skips a part that is empty.
                    const Rect part{s.rect.left, s.rect.top, std::min(s.rect.right, 40),
                                    std::min(s.rect.bottom, 30)};
                    if (part.left < part.right && part.top < part.bottom) {
                        EXPECT_EQ(device.StretchRect(*from, part, *to, part), kOk);
                    }
                    break;
                }
                case 7:
                    EXPECT_EQ(device.GetRenderTargetData(*world->backBuffer, *world->plain), kOk);
                    break;
                case 8:
                    EXPECT_EQ(device.UpdateSurface(*world->plain, *world->backBuffer), kOk);
                    break;
                case 9:
                    // Flipped on the first world's turn only. Flipping it on both would send the
                    // two devices to different targets.
                    onCanvas = world == waiting.get() ? !onCanvas : onCanvas;
                    device.SetRenderTarget(onCanvas ? world->Level(4) : world->backBuffer);
                    break;
                case 10:
                    EXPECT_EQ(device.Present(), kOk);
                    // Waits for the second world's turn, when both have presented.
                    if (world == atOnce.get()) {
                        ASSERT_TRUE(shown(*waiting) == shown(*atOnce))
                            << "seed " << seed << ", step " << step;
                    }
                    break;
                case 11: { // A read of the target as a caller that locks it sees it.
                    LockedRect locked;
                    ASSERT_EQ(target->LockRect(locked, LockMode::ReadOnly), kOk);
                    const SurfaceDesc& desc = target->GetDesc();
                    // Copies all rows as one run up to the start of the row past the last, which
                    // counts on rows lying next to each other without padding.
                    lockedPixels[world == atOnce.get()].assign(locked.Row<Pixel>(0),
                                                               locked.Row<Pixel>(desc.height));
                    ASSERT_EQ(target->UnlockRect(), kOk);
                    if (world == atOnce.get()) {
                        ASSERT_TRUE(lockedPixels[0] == lockedPixels[1])
                            << "seed " << seed << ", step " << step;
                    }
                    break;
                }
                case 12: {
                    Rect changed;
                    const Rect part{s.rect.left, s.rect.top, std::min(s.rect.right, 40),
                                    std::min(s.rect.bottom, 30)};
                    // The plain surface is filled even if the part turns out empty, so later steps
                    // that read it see the new colour.
                    device.ColorFill(*world->plain, s.color | kAlphaBits);
                    if (part.left < part.right && part.top < part.bottom)
                        device.CopyChanges(*world->plain, part, *world->Level(4), part, changed);
                    break;
                }
                case 13: // Let go while blits of it may wait.
                    // The canvas is left out, since it would come back here without its render
                    // target usage.
                    if (s.texture < 4) {
                        // A copy rather than a reference, because the texture it describes is
                        // released on the next line.
                        const SurfaceDesc desc = world->Level(s.texture)->GetDesc();
                        world->textures[s.texture].reset();
                        EXPECT_EQ(device.CreateTexture(desc.width, desc.height, Usage::None, Format::A8R8G8B8,
                                                       world->textures[s.texture]),
                                  kOk);
                        world->Rewrite(s.texture, s.other + 1);
                    }
                    break;
                case 14:
                    // Only the waiting device changes path. The other stays on the general one as
                    // the reference.
                    if (world == waiting.get())
                        device.SetDrawPath(std::array{DrawPath::Fastest, DrawPath::Portable, DrawPath::Sse2,
                                                      DrawPath::General}[s.other]);
                    break;
                case 15: // A frame whose draws are held.
                    device.HoldDraws(target);
                    blit(BlendMode::Add, false);
                    blit(BlendMode::Over, false);
                    device.ReleaseHeldDraws();
                    break;
                default: // Stretched, so not a blit.
                    blit(BlendMode::Add, true);
                    break;
                }
            }
        }
        // The canvas outlives its device, which goes while blits into it wait.
        for (World* world : {waiting.get(), atOnce.get()}) {
            Device& device = *world->device;
            // Undoes any path chosen by the random steps, so the last blit is sure to start on the
            // fastest path in one world and the general path in the other.
            device.SetDrawPath(world == atOnce.get() ? DrawPath::General : DrawPath::Fastest);
            device.SetRenderTarget(world->Level(4));
            device.SetRenderState(RenderState::ScissorTestEnable, false);
            device.SetRenderState(RenderState::AlphaBlendEnable, true);
            device.SetRenderState(BlendState::SrcBlend, Blend::One);
            device.SetRenderState(BlendState::DestBlend, Blend::One);
            device.SetTexture(0, world->textures[0]);
            EXPECT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, MakeQuad(3, 2, 32, 32)), kOk);
        }
        expectSame(waiting->backBuffer, atOnce->backBuffer, -1);
        expectSame(waiting->plain, atOnce->plain, -1);
        // This pointer keeps the surface alive past its world. The canvas is not compared
        // beforehand, so the lock below is the first look at it since the last blit.
        const SurfacePtr canvas = waiting->Level(4);
        const std::vector<Pixel> expected = atOnce->device->ReadPixels(*atOnce->Level(4));
        // Destroys the device and its window. The expected pixels come from the other world, which
        // is still whole.
        waiting.reset();
        LockedRect locked;
        ASSERT_EQ(canvas->LockRect(locked, LockMode::ReadOnly), kOk);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), locked.Row<Pixel>(0))) << "seed " << seed;
        canvas->UnlockRect();
    }
}

} // namespace
} // namespace larkmead::d3d9
