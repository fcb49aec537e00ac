/*
 * Drives a device with random but repeatable drawing and compares pixels. The main test plays the
 * same frames into two worlds, one drawn at once and one between HoldDraws and ReleaseHeldDraws,
 * and wants equal targets after each frame. It also checks that the rectangle from TakeChanges
 * covers whatever differs since the last take. A second test pins down how tight that rectangle
 * is, and a third presents a back buffer to a window and compares the two. Both worlds share one
 * device, so render state set for one carries over to the other.
 */
#include "platform/d3d9/DeviceFixture.h"
#include "platform/d3d9/TestHooks.h"
#include "platform/os/Window.h"

#include <random>

namespace larkmead::d3d9 {
namespace {

// A pure function of the coordinates, so two textures made with it hold the same texels. The
// products wrap as unsigned numbers, and the added 1 keeps column 0 and row 0 from multiplying to
// zero. Alpha is as random as the colours.
Pixel Noise(int x, int y) {
    return Pixel(x + 1) * 2654435761u ^ Pixel(y + 1) * 2246822519u;
}

/// What a frame draws on: a target and its textures. Two worlds made alike are drawn alike, one at once and
/// one held, so that anything a frame does to its textures happens in both.
struct World {
    TexturePtr screen;
    SurfacePtr target; ///< The screen's surface.
    // Indexed by Sprite::texture: 0 has empty, opaque and mixed columns, 1 is plain noise, 2 is
    // the background at the target's size, and 3 is a render target that frames clear.
    std::vector<TexturePtr> textures;
};

class DeviceHeldDraws : public DeviceFixture {
protected:
    // Both ends are included, so Between(-1, 1) gives -1, 0 or 1. High must not be below low: at
    // low - 1 the modulus would be zero.
    int Between(int low, int high) { return low + int(mRandom() % unsigned(high - low + 1)); }
    bool OneIn(int chances) { return Between(1, chances) == 1; }

    // Draws nothing from mRandom, so two calls in a row give worlds with the same texels. The
    // checks are EXPECT, not ASSERT, because a fatal check cannot return from a function that has
    // a result.
    World MakeWorld() {
        World world;
        EXPECT_EQ(
            mDevice->CreateTexture(kWidth, kHeight, Usage::RenderTarget, Format::A8R8G8B8, world.screen),
            kOk);
        world.target = world.screen->GetSurfaceLevel();
        // Columns 0 to 4 are wholly empty, 5 to 13 have their alpha bits set, and from 14 on the
        // mask keeps each channel at 127 or less. A later test relies on the five empty columns.
        const auto sprite = [](int x, int y) {
            return x < 5 ? 0 : x < 14 ? Noise(x, y) | kAlphaBits : Noise(x, y) & 0x7F7F7F7F;
        };
        world.textures = {MakeTexture(23, 19, sprite), MakeTexture(16, 16, Noise),
                          MakeTexture(kWidth, kHeight, Noise), nullptr};
        // One that is drawn into, too.
        EXPECT_EQ(mDevice->CreateTexture(12, 12, Usage::RenderTarget, Format::A8R8G8B8, world.textures[3]),
                  kOk);
        mDevice->ColorFill(*world.textures[3]->GetSurfaceLevel(), 0x80FF8040);
        return world;
    }

    /// Changes a texture as an image upload does, through a lock.
    static void Rewrite(const TexturePtr& texture, Pixel seed) {
        LockedRect locked;
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_EQ(texture->LockRect(locked), kOk);
        const SurfaceDesc& desc = texture->GetSurfaceLevel()->GetDesc();
        for (int y = 0; y < desc.height; ++y)
            for (int x = 0; x < desc.width; ++x)
                locked.Row<Pixel>(y)[x] = Noise(x + int(seed), y) | (x % 3 == 0 ? kAlphaBits : 0);
        ASSERT_EQ(texture->UnlockRect(), kOk);
    }

    static constexpr int kWidth = 71;
    static constexpr int kHeight = 53;
    std::mt19937 mRandom;
};

/// A scene of sprites that mostly stay where they are, as in a menu; the frames draw it in both worlds.
TEST_F(DeviceHeldDraws, GiveThePixelsOfDrawsMadeAtOnceAndTellWhatChanged) {
    struct Sprite {
        // Index into World::textures, or -1 for none; 2 is left to the background.
        int texture;
        float x, y, width, height;
        Pixel color;
        BlendMode blend;
        PrimitiveType type;
    };
    // The seed in a failure message picks out one whole sequence of random choices.
    for (int seed = 0; seed < 10; ++seed) {
        mRandom.seed(seed);
        World worlds[2] = {MakeWorld(), MakeWorld()};
        World& atOnce = worlds[0];
        World& held = worlds[1];
        std::vector<Sprite> sprites;
        const auto randomSprite = [&] {
            // One place in three falls on a quarter pixel: with low -10 the draw starts at -40,
            // and -39 becomes -9.75.
            const auto place = [&](int low, int high) {
                return OneIn(3) ? float(Between(low * 4, high * 4)) / 4 : float(Between(low, high));
            };
            return Sprite{OneIn(4) ? 3 : Between(-1, 1),
                          place(-10, kWidth),
                          place(-10, kHeight),
                          place(1, 40),
                          place(1, 40),
                          OneIn(2) ? kWhite : Pixel(mRandom()),
                          BlendMode(Between(0, 3)),
                          OneIn(5) ? PrimitiveType::LineStrip : PrimitiveType::TriangleStrip};
        };
        for (int i = 0; i < 10; ++i)
            sprites.push_back(randomSprite());
        // The held target as it was when changes were last taken. It must be replaced only
        // together with a take, or the comparison below would span other frames than the rectangle
        // does.
        std::vector<Pixel> shown = mDevice->ReadPixels(*held.target);
        bool firstTake = true;
        bool clearBackground = false;
        bool background = true;

        for (int frame = 0; frame < 80; ++frame) {
            // What changes from frame to frame.
            for (Sprite& sprite : sprites) {
                if (OneIn(15))
                    sprite.x += float(Between(-12, 12)) / (OneIn(2) ? 1 : 4);
                if (OneIn(40))
                    sprite = randomSprite();
            }
            // Comparing with != flips the flag when OneIn is true, so a background stays for about
            // ten frames before it comes or goes.
            background = background != OneIn(10);
            clearBackground = clearBackground != OneIn(20);
            const bool empty = OneIn(15);
            // The touch comes before the sprite of this index. The sprite count itself means after
            // the last sprite but before the release, and -1 matches no index.
            const int touchAt = OneIn(3) ? Between(0, int(sprites.size())) : -1;
            const int touchKind = Between(0, 3);
            const int rewritten = Between(0, 1);
            const Pixel rewriteSeed = mRandom() % 100;
            const bool outside = OneIn(8);
            const bool rewriteFirst = OneIn(8);
            const bool lockScreen = OneIn(25);
            // Left and right can both be 30, as can top and bottom, which makes an empty scissor.
            const Rect scissor{Between(0, 30), Between(0, 30), Between(30, kWidth), Between(30, kHeight)};

            std::vector<Pixel> readBacks[2];
            // The frame's random choices are all made above this loop. Drawing a number inside it
            // would give the two worlds different frames.
            for (World* world : {&atOnce, &held}) {
                mDevice->SetRenderTarget(world->target);
                if (rewriteFirst) // Between frames.
                    Rewrite(world->textures[rewritten], rewriteSeed);
                // Writes the target itself behind the frame's back. A held frame equal to the one
                // before must still be drawn over these pixels, so comparing the draws of two
                // frames is not enough.
                if (lockScreen)
                    Rewrite(world->screen, rewriteSeed);
                if (outside) { // Between frames, not held.
                    mDevice->SetRenderState(RenderState::ScissorTestEnable, false);
                    mDevice->Clear({3, 4, 20, 9}, 0x80402010 + rewriteSeed);
                }
                // Begins only after the target is set and the changes between frames are made, so
                // those happen at once in both worlds.
                if (world == &held)
                    mDevice->HoldDraws(held.target);
                std::vector<Pixel>& readBack = readBacks[world == &held];
                readBack.clear();
                // Runs one step past the last sprite to give a touch at the end its turn. An empty
                // frame skips the touches as well, leaving a hold and a release with nothing
                // between them.
                for (std::size_t i = 0; !empty && i <= sprites.size(); ++i) {
                    if (int(i) == touchAt) {
                        // Each kind makes the order of held draws matter. After a rewrite, earlier
                        // sprites must keep the old texels and later ones take the new; a
                        // read-back must include what was drawn so far; the screen as a texture is
                        // read while it is drawn into; and a detour clears another target that
                        // sprites sample.
                        if (touchKind == 0)
                            Rewrite(world->textures[rewritten], rewriteSeed);
                        else if (touchKind == 1)
                            readBack = mDevice->ReadPixels(*world->target);
                        else if (touchKind == 2)
                            mDevice->SetTexture(0, world->screen);
                        else {
                            mDevice->SetRenderTarget(world->textures[3]->GetSurfaceLevel());
                            mDevice->Clear(0x40102030 * rewriteSeed);
                            // The remaining sprites belong on the world's own target, so it has to
                            // be put back before the loop goes on.
                            mDevice->SetRenderTarget(world->target);
                        }
                    }
                    if (i == sprites.size())
                        break;
                    if (i == 0 && background) {
                        mDevice->SetRenderState(RenderState::ScissorTestEnable, false);
                        if (clearBackground)
                            mDevice->Clear(0xFF203040);
                        else {
                            mDevice->SetTexture(0, world->textures[2]);
                            SetBlend(BlendMode::Copy);
                            DrawQuad(MakeQuad(0, 0, kWidth, kHeight));
                        }
                    }
                    const Sprite& sprite = sprites[i];
                    // Leaves stage 0 alone for the sprite at a touch of kind 2, as setting its own
                    // texture would undo the touch before anything was drawn with it.
                    if (!(int(i) == touchAt && touchKind == 2))
                        mDevice->SetTexture(0,
                                            sprite.texture < 0 ? nullptr : world->textures[sprite.texture]);
                    // Sprites 3 and 7 are scissored. The scissor changes with the frame, so even a
                    // sprite that has not moved may cover other pixels than before.
                    mDevice->SetRenderState(RenderState::ScissorTestEnable, i % 4 == 3);
                    mDevice->SetScissorRect(scissor);
                    mDevice->SetRenderState(RenderState::AntialiasedLineEnable, i % 2 == 1);
                    SetBlend(sprite.blend);
                    const Quad quad = MakeQuad(sprite.x, sprite.y, sprite.width, sprite.height, sprite.color);
                    if (sprite.type == PrimitiveType::LineStrip) {
                        // Three lines need four points: one diagonal of the quad, an edge, then
                        // the other diagonal.
                        const std::uint16_t order[] = {0, 3, 1, 2};
                        mDevice->DrawIndexedPrimitiveUP(PrimitiveType::LineStrip, 3, order, quad);
                    } else {
                        DrawQuad(quad);
                    }
                }
                if (world == &held)
                    mDevice->ReleaseHeldDraws();
            }

            // Both are empty unless the touch read the target. Comparing inside ASSERT_TRUE keeps
            // a mismatch from printing thousands of pixels.
            ASSERT_TRUE(readBacks[0] == readBacks[1]) << "seed " << seed << ", frame " << frame;
            const std::vector<Pixel> expected = mDevice->ReadPixels(*atOnce.target);
            const std::vector<Pixel> drawn = mDevice->ReadPixels(*held.target);
            ASSERT_TRUE(drawn == expected) << "seed " << seed << ", frame " << frame;

            // Skipping about half the takes makes the changes of several frames add up in one
            // rectangle. The last frame always takes, so no change goes unchecked.
            if (OneIn(2) || frame == 79) {
                const Rect changed = mDevice->TakeChanges(*held.target);
                if (firstTake) {
                    EXPECT_EQ(changed, (Rect{0, 0, kWidth, kHeight}));
                }
                firstTake = false;
                const auto inside = [&](int x, int y) {
                    return x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
                };
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const std::size_t at = std::size_t(y) * kWidth + x;
                        // Checks one direction only: a pixel that differs must lie inside, but the
                        // rectangle may also cover pixels that stayed the same.
                        ASSERT_TRUE(shown[at] == drawn[at] || inside(x, y))
                            << "seed " << seed << ", frame " << frame << ": " << x << ", " << y;
                    }
                }
                shown = drawn;
            }
        }
    }
}

TEST_F(DeviceHeldDraws, DrawOnlyWhereTheFrameDiffersFromTheLast) {
    World world = MakeWorld();
    mDevice->SetRenderTarget(world.target);
    // Draws a full frame in which only the first sprite's place depends on x. Each call also takes
    // the changes, so a result compares one frame with the frame before.
    const auto frame = [&](float x) {
        mDevice->HoldDraws(world.target);
        mDevice->SetTexture(0, world.textures[2]);
        SetBlend(BlendMode::Copy);
        DrawQuad(MakeQuad(0, 0, kWidth, kHeight));
        SetBlend(BlendMode::Over);
        mDevice->SetTexture(0, world.textures[0]);
        DrawQuad(MakeQuad(x, 10, 23, 19));
        DrawQuad(MakeQuad(40, 30, 23, 19));
        mDevice->ReleaseHeldDraws();
        return mDevice->TakeChanges(*world.target);
    };
    EXPECT_EQ(frame(5), (Rect{0, 0, kWidth, kHeight}));
    // The same frame again changes nothing, though its background covers the whole target.
    EXPECT_EQ(frame(5), Rect{});
    // The sprite's texels left of x 5 are empty, so the change starts there.
    const Rect moved = frame(7);
    // The sprite's ink moves from columns 10 to 27 to columns 12 to 29, so the change lies within
    // 10 to 30. The sprite at 40, 30 stays put and must not widen it, while the width check below
    // rules out a rectangle too small to hold the move.
    EXPECT_GE(moved.left, 5 + 5);
    EXPECT_GE(moved.top, 10);
    EXPECT_LE(moved.right, 7 + 23);
    EXPECT_LE(moved.bottom, 10 + 19);
    EXPECT_GT(moved.right - moved.left, 10);
    EXPECT_EQ(frame(7), Rect{});
}

TEST(DeviceBackBuffer, TheWindowGetsEveryChangeOfTheBackBuffer) {
    const ScopedAdapterProfile hooks;
    os::Window window;
    DevicePtr device;
    ASSERT_EQ(Direct3DCreate9()->CreateDevice(0, {40, 30, Format::X8R8G8B8, &window}, device), kOk);
    std::mt19937 random(7);
    const auto between = [&](int low, int high) { return low + int(random() % unsigned(high - low + 1)); };
    SurfacePtr backBuffer;
    ASSERT_EQ(device->GetBackBuffer(backBuffer), kOk);
    SurfacePtr other;
    ASSERT_EQ(device->CreateRenderTarget(40, 30, Format::X8R8G8B8, other), kOk);
    // Drawn texel for pixel, it is blitted, and the blit tells what it wrote.
    TexturePtr texture;
    ASSERT_EQ(device->CreateTexture(16, 16, Usage::None, Format::A8R8G8B8, texture), kOk);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(locked), kOk);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            locked.Row<Pixel>(y)[x] = Noise(x, y) | (x % 3 == 0 ? kAlphaBits : 0);
    ASSERT_EQ(texture->UnlockRect(), kOk);
    for (int round = 0; round < 400; ++round) {
        // May be empty or inverted, such as {30, 5, 12, 20}. Clear gets it as it is; the
        // StretchRect case passes over it.
        const Rect rect{between(0, 39), between(0, 29), between(0, 40), between(0, 30)};
        switch (between(0, 3)) {
        case 0:
            device->Clear(rect, Pixel(random()));
            break;
        case 1: {
            const bool textured = between(0, 1) == 1;
            const int width = between(1, 16);
            const int height = between(1, 16);
            Quad quad = MakeQuad(float(between(-5, 40)), float(between(-5, 30)), float(width), float(height),
                                 textured && between(0, 1) == 1 ? kWhite : Pixel(random()));
            // Scales the coordinates to the quad's size: at width 4 they end at 0.25, which is 4
            // of the 16 texels, so one texel falls on one pixel.
            for (Vertex& vertex : quad) {
                vertex.tu0 *= float(width) / 16;
                vertex.tv0 *= float(height) / 16;
            }
            // Now and then no rectangle, or one that is not drawn texel for pixel.
            if (between(0, 5) == 0)
                quad[3].x += float(between(1, 8)) / 4;
            // Shifts one corner by 4 texels, which skews the mapping across the quad.
            if (between(0, 5) == 0)
                quad[between(0, 3)].tu0 += 0.25f;
            device->SetTexture(0, textured ? texture : nullptr);
            device->SetRenderState(RenderState::AlphaBlendEnable, between(0, 1) == 1);
            device->SetRenderState(BlendState::DestBlend, between(0, 1) == 1 ? Blend::InvSrcAlpha : Blend::One);
            device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad);
            break;
        }
        case 2:
            device->ColorFill(*other, Pixel(random()));
            if (rect.left < rect.right && rect.top < rect.bottom)
                device->StretchRect(*other, rect, *backBuffer, rect);
            break;
        default: {
            Rect changed;
            device->ColorFill(*other, Pixel(random()) | kAlphaBits);
            device->CopyChanges(*other, {0, 0, 40, 30}, *backBuffer, {0, 0, 40, 30}, changed);
        }
        }
        // Presenting in about one round of three lets several changes gather before the window
        // must show them all.
        if (between(0, 2) == 0) {
            ASSERT_EQ(device->Present(), kOk);
            // The back buffer's spare byte may hold anything.
            std::vector<Pixel> shown = window.GetFrame().pixels;
            for (Pixel& pixel : shown)
                pixel |= kAlphaBits;
            ASSERT_EQ(shown, device->ReadPixels(*backBuffer)) << "round " << round;
        }
    }
}

} // namespace
} // namespace larkmead::d3d9
