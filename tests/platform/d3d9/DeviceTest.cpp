/*
 * Checks the device's calls one at a time: how formats store and sample pixels, what viewport,
 * scissor and copies touch, which texture a draw uses, and which arguments are refused. The
 * DeviceCalls tests draw on the fixture's target and read it back, often as a sketch with one
 * character for each pixel and a dot for zero. The last two tests make their own devices under a
 * ScopedAdapterProfile to check presenting, device loss and the adapter's answers.
 */
#include "platform/d3d9/DeviceFixture.h"
#include "platform/d3d9/TestHooks.h"
#include "platform/os/Window.h"

#include <thread>

namespace larkmead::d3d9 {
namespace {

using DeviceCalls = DeviceFixture;

// Narrow channels widen by repeating their high bits, so the largest value becomes 255. In 0xFC01
// the fields are 31, 32 and 1: 31 gives 0xFF, 32 gives 128 + 2 = 0x82, and 1 gives 8. The X8
// format samples as opaque whatever its top byte holds.
TEST_F(DeviceCalls, NarrowFormatsLockPackedAndSampleAtFullRange) {
    const struct {
        Format format;
        std::uint32_t stored;
        Pixel sampled;
    } cases[] = {
        {Format::R5G6B5, 0xFC01, 0xFFFF8208},
        {Format::A4R4G4B4, 0xF81C, 0xFF8811CC},
        {Format::X8R8G8B8, 0x00123456, 0xFF123456},
    };
    for (const auto& [format, stored, sampled] : cases) {
        TexturePtr texture;
        LockedRect locked;
        ASSERT_EQ(mDevice->CreateTexture(3, 2, Usage::None, format, texture), kOk);
        ASSERT_EQ(texture->LockRect(locked), kOk);
        // A texel must be written at its stored width, 32 bits here and 16 bits for the other two
        // formats.
        if (format == Format::X8R8G8B8)
            locked.Row<std::uint32_t>(1)[2] = stored;
        else
            locked.Row<std::uint16_t>(1)[2] = std::uint16_t(stored);
        ASSERT_EQ(texture->UnlockRect(), kOk);
        mDevice->SetTexture(0, texture);
        DrawQuad(MakeQuad(0, 0, 3, 2));
        EXPECT_EQ(At(2, 1), sampled);
    }
}

TEST_F(DeviceCalls, ASixteenBitTargetKeepsOnlyItsOwnPrecision) {
    UseTarget(2, 1, Format::A4R4G4B4);
    // Each channel keeps its high four bits and reads back with them repeated, so 0x12345678
    // becomes 0x11335577.
    mDevice->Clear(0x12345678);
    DrawQuad(MakeQuad(1, 0, 1, 1, 0xF7E6D5C4));
    EXPECT_EQ(Pixels(), (std::vector<Pixel>{0x11335577, 0xFFEEDDCC}));

    SurfacePtr copy;
    LockedRect locked;
    ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(2, 1, Format::A4R4G4B4, copy), kOk);
    // Copies between equal formats, so the lock below sees the packed word 0xFEDC rather than the
    // widened pixel.
    ASSERT_EQ(mDevice->GetRenderTargetData(*mTarget, *copy), kOk);
    ASSERT_EQ(copy->LockRect(locked, LockMode::ReadOnly), kOk);
    EXPECT_EQ(locked.Row<std::uint16_t>(0)[1], 0xFEDC);
}

TEST_F(DeviceCalls, ANewTargetResetsTheViewportButNotTheScissorWhichClearIgnores) {
    UseTarget(5, 2);
    SetScissor({1, 0, 4, 1});
    ASSERT_EQ(mDevice->SetViewport({0, 0, 3, 2}), kOk);
    // Fills columns 0 to 2, the viewport, in both rows, though the scissor covers only part of the
    // first. The quad after it is cut by both and reaches only columns 1 and 2 of row 0.
    mDevice->Clear(1);
    DrawQuad(MakeQuad(0, 0, 5, 2, 2));
    EXPECT_EQ(Sketch(), "122.. 111..");

    // Setting even the same target again opens the viewport to all 5 columns. The scissor stays,
    // so the 3s end at column 3.
    mDevice->SetRenderTarget(mTarget);
    DrawQuad(MakeQuad(0, 0, 5, 2, 3));
    mDevice->Clear({4, 1, 99, 99}, 4);
    EXPECT_EQ(Sketch(), "1333. 111.4");
}

TEST_F(DeviceCalls, StretchRectCopiesOneToOneOrNotAtAll) {
    // The texels count from 1 to 9 by rows, so the square from 1, 1 to 3, 3 holds 5, 6, 8 and 9.
    // The texture is a temporary; afterwards only its surface is held.
    const auto source =
        MakeTexture(3, 3, [](int x, int y) { return Pixel(1 + x + 3 * y); })->GetSurfaceLevel();
    UseTarget(4, 3);
    mDevice->ColorFill(*mTarget, 1);
    EXPECT_EQ(mDevice->StretchRect(*source, {1, 1, 3, 3}, *mTarget, {2, 0, 4, 2}), kOk);

    // In turn: sizes that differ, a source past its surface, a destination left of the target, and
    // inverted rectangles. The sketch at the end shows that none of them wrote a pixel.
    const std::pair<Rect, Rect> refused[] = {{{0, 0, 2, 2}, {0, 0, 3, 3}},
                                             {{2, 2, 4, 4}, {0, 0, 2, 2}},
                                             {{0, 0, 2, 2}, {-1, 0, 1, 2}},
                                             {{2, 2, 0, 0}, {2, 2, 0, 0}}};
    for (const auto& [from, to] : refused)
        EXPECT_EQ(mDevice->StretchRect(*source, from, *mTarget, to), kErrInvalidCall);
    EXPECT_EQ(mDevice->UpdateSurface(*source, *mTarget), kErrInvalidCall);
    EXPECT_EQ(Sketch(), "1156 1189 1111");
}

TEST_F(DeviceCalls, EveryTextureSetIsTheOneDrawnWhateverWasSetOrAppliedBefore) {
    const auto plain = [this](Pixel color) { return MakeTexture(1, 1, [color](int, int) { return color; }); };
    const TexturePtr red = plain(0xffff0000);
    const TexturePtr blue = plain(0xff0000ff);
    const auto drawn = [this] {
        DrawQuad(MakeQuad(0, 0, 4, 4));
        return At(1, 1);
    };
    mDevice->SetTexture(0, red);
    // Holds red as the texture of stage 0, to be put back after blue has been set.
    const DeviceState withRed = mDevice->CaptureState();
    mDevice->SetTexture(0, blue);
    mDevice->SetTexture(0, blue);
    EXPECT_EQ(drawn(), 0xff0000ffu) << "set twice";
    mDevice->ApplyState(withRed);
    EXPECT_EQ(drawn(), 0xffff0000u) << "applied";
    // Blue was also the last texture given to SetTexture, but ApplyState has since put red back. A
    // check for repeated textures must not skip this call.
    mDevice->SetTexture(0, blue);
    EXPECT_EQ(drawn(), 0xff0000ffu) << "set after a state was applied";
    mDevice->SetTexture(0, nullptr);
    EXPECT_EQ(drawn(), kWhite) << "none";
    {
        TexturePtr green = plain(0xff00ff00);
        mDevice->SetTexture(0, green);
        // Drops the test's own pointer, so the draw works only if the device shares ownership of
        // the texture it was given.
        green.reset();
        EXPECT_EQ(drawn(), 0xff00ff00u) << "kept by the device alone";
    }
    mDevice->SetTexture(0, red);
    EXPECT_EQ(drawn(), 0xffff0000u) << "after the one kept alone was let go";
}

TEST_F(DeviceCalls, BadArgumentsFailAndDrawNothing) {
    const Quad quad = MakeQuad(0, 0, 64, 64);
    // Index 4 is one past the quad's four vertices.
    const std::uint16_t indices[] = {0, 1, 2, 1, 2, 4};
    VertexBufferPtr buffer;
    mDevice->CreateVertexBuffer(6, buffer);
    // Fills vertices 2 to 5 of the 6. With the stream starting at 2, a strip of two triangles from
    // vertex 1 would need buffer vertices 3 to 6, one too many.
    buffer->Write(2, quad);
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kErrInvalidCall) << "no stream";
    mDevice->SetStreamSource(buffer, 2);
    // Starts out non-null so that the check below shows a failed creation clearing the pointer.
    SurfacePtr surface = mTarget;
    const TexturePtr plain = MakeTexture(1, 1, [](int, int) { return kWhite; });

    const HResult results[] = {
        mDevice->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 3, quad),
        mDevice->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad),
        mDevice->DrawPrimitiveUP(PrimitiveType::TriangleFan, -1, quad),
        mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 4, quad),
        mDevice->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 2, indices, quad),
        mDevice->DrawPrimitive(PrimitiveType::TriangleStrip, 1, 2),
        mDevice->SetStreamSource(buffer, 7),
        buffer->Write(3, quad),
        mDevice->SetTexture(2, plain),
        mDevice->SetRenderTarget(nullptr),
        mDevice->SetRenderTarget(plain->GetSurfaceLevel()),
        mDevice->SetViewport({1, 0, 64, 64}),
        mDevice->CreateRenderTarget(0, 4, Format::A8R8G8B8, surface),
        mDevice->CreateRenderTarget(1 << 20, 1 << 20, Format::A8R8G8B8, surface),
        mDevice->CreateRenderTarget(4, 4, Format::R8G8B8, surface),
        plain->UnlockRect(),
    };
    for (const HResult& result : results)
        EXPECT_EQ(result, kErrInvalidCall) << "call " << &result - results;
    EXPECT_EQ(surface, nullptr);
    EXPECT_TRUE(Pixels() == std::vector<Pixel>(64 * 64, 0));
}

TEST_F(DeviceCalls, ThreadsMayMakeTexturesDrawAndPresentAtOnce) {
    constexpr int kThreads = 4;
    // Four threads of 60 draws add up to 240 in each channel. The product must stay below 256, or
    // saturation would hide lost or doubled draws.
    constexpr int kDraws = 60;
    SetBlend(BlendMode::Add);
    {
        // Leaving this block joins the threads, so the pixels are read only after the last draw.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([this] {
                for (int draw = 0; draw < kDraws; ++draw) {
                    // Another thread may replace this texture before the draw. All of them hold
                    // the same texels, so the sum does not depend on which one is used.
                    mDevice->SetTexture(0, MakeTexture(9, 9, [](int, int) { return Splat(1); }));
                    DrawQuad(MakeQuad(0, 0, 64, 64));
                    EXPECT_EQ(mDevice->Present(), kOk);
                }
            });
    }
    EXPECT_TRUE(Pixels() == std::vector<Pixel>(64 * 64, Splat(kThreads * kDraws)));
}

TEST(DeviceAdapter, PresentShowsTheBackBufferUntilTheDeviceIsLost) {
    const ScopedAdapterProfile hooks;
    os::Window window;
    DevicePtr device;
    const PresentParameters parameters{2, 1, Format::X8R8G8B8, &window};
    ASSERT_EQ(Direct3DCreate9()->CreateDevice(0, parameters, device), kOk);
    device->Clear(0xFF000001);
    EXPECT_EQ(device->Present(), kOk);
    // Covers only the right pixel; the left one must come through the first Present unchanged.
    device->Clear({1, 0, 2, 1}, 0xFF000002);
    EXPECT_EQ(device->Present(), kOk);
    EXPECT_EQ(window.GetFrame().pixels, (std::vector<Pixel>{0xFF000001, 0xFF000002}));

    // Only one failure is injected, yet the second Present fails too: a lost device stays lost.
    // Neither reaches the window, whose frame count stays at 2, and a new device on the same
    // window presents again.
    FailNextCall(Call::Present);
    EXPECT_EQ(device->Present(), kErrDeviceLost);
    EXPECT_EQ(device->Present(), kErrDeviceLost);
    EXPECT_EQ(window.GetFrameCount(), 2);
    ASSERT_EQ(Direct3DCreate9()->CreateDevice(0, parameters, device), kOk);
    EXPECT_EQ(device->Present(), kOk);
}

TEST(DeviceAdapter, AnswersFromTheProfileATestInjects) {
    {
        // Holds for this block only; the last check, after it, finds A4R4G4B4 textures unavailable
        // again.
        const ScopedAdapterProfile oldCard({.caps = {.maxTextureWidth = 256},
                                            .displayFormats = {Format::R5G6B5},
                                            .textureFormats = {Format::A4R4G4B4}});
        const auto d3d = Direct3DCreate9();
        Caps caps;
        DevicePtr device;
        EXPECT_EQ(d3d->GetDeviceCaps(0, caps), kOk);
        EXPECT_EQ(caps.maxTextureWidth, 256);
        // The list of texture formats limits textures alone, so the same format still passes as a
        // surface.
        EXPECT_EQ(d3d->CheckDeviceFormat(0, ResourceType::Texture, Format::A8R8G8B8), kErrNotAvailable);
        EXPECT_EQ(d3d->CheckDeviceFormat(0, ResourceType::Surface, Format::A8R8G8B8), kOk);
        EXPECT_EQ(d3d->CreateDevice(0, {8, 8, Format::X8R8G8B8}, device), kErrNotAvailable);
        EXPECT_EQ(d3d->CreateDevice(0, {8, 8, Format::R5G6B5}, device), kOk);
    }
    EXPECT_EQ(Direct3DCreate9()->CheckDeviceFormat(0, ResourceType::Texture, Format::A4R4G4B4),
              kErrNotAvailable);
}

} // namespace
} // namespace larkmead::d3d9
