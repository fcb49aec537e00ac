/*
 * Checks that an image keeps its pixels while they move between bits in memory, a surface that is
 * drawn on and textures that are drawn from. The tests fill or edit an image, make it change its
 * place by drawing, discarding bits or losing the device, and then compare the pixels. Fill goes
 * through the image as a target and DrawnCopy through it as a source, while PixelsOf and PixelAt
 * read the image itself. The last tests cover handles that share an image by a count or by
 * ownership.
 */
#include "render/SharedImageHandle.h"
#include "render/TestPatterns.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <climits>
#include <thread>

namespace larkmead::test {
namespace {

using Pixels = std::vector<uint32_t>;

// With a device the pixels land on the image's surface, and the bits in memory are fetched again
// when they are needed.
void Fill(Image& image, const Rect& rect, uint32_t pixel) {
    Graphics g(&image);
    g.SetColor(Color(pixel));
    g.FillArea(rect);
}

// Makes the image serve as a source, which builds its textures, so the copy shows what the
// textures hold.
std::unique_ptr<Image> DrawnCopy(Image& image) {
    return Render(image.GetWidth(), image.GetHeight(), [&](Graphics& g) { g.DrawImage(&image, 0, 0); });
}

TEST(ImageBitsTest, PremultipliesAndFindsTheAlphaFlags) {
    const uint32_t pixels[] = {0xFF123456, 0x80FF0000, 0x00FFFFFF};
    Image image;
    image.SetBits(pixels, 1, 1);
    EXPECT_TRUE(image.IsOpaque());
    image.SetBits(pixels, 2, 1);
    EXPECT_TRUE(image.HasTranslucentPixels());
    EXPECT_FALSE(image.HasTransparentPixels());
    image.SetBits(pixels, 3, 1);
    EXPECT_TRUE(image.HasTransparentPixels());
    // Red 0xFF at alpha 0x80 becomes 255 * 128 / 255 = 128, or 0x80, and a pixel of alpha 0 loses
    // its color altogether.
    EXPECT_EQ(PixelsOf(image), (Pixels{0xFF123456, 0x80800000, 0}));

    image.SetAlphaFlags(false, false);
    // The fourth argument keeps the alpha flags set before, and the last one leaves the colors
    // unmultiplied. The image therefore counts as opaque although it holds a pixel of alpha 0.
    image.SetBits(pixels, 3, 1, true, false);
    EXPECT_EQ(PixelsOf(image), Pixels(pixels, pixels + 3));
    EXPECT_TRUE(image.IsOpaque());

    image.Create(2, 2);
    EXPECT_EQ(PixelsOf(image), Pixels(4, 0));
}

TEST(ImageBitsTest, RefusesAbsurdSizesAndGrids) {
    const LogCapture log;
    Image image;
    for (const Point size : {Point{-1, 5}, {INT_MAX, INT_MAX}, {20000, 1}, {16000, 16000}}) {
        // Starting from a valid image shows that a refused size empties it instead of leaving the
        // old pixels behind.
        image.Create(4, 4);
        EXPECT_FALSE(image.Create(size.x, size.y));
        EXPECT_EQ(image.GetRect(), Rect());
        EXPECT_EQ(image.GetBits(), nullptr);
    }
    EXPECT_NE(log.Warnings().find("20000 by 1"), std::string::npos);

    image.Create(100, 60);
    image.SetColumns(4);
    image.SetRows(3);
    // Frames are counted row by row: with four columns, frame 5 is the second in the second row.
    // Each is 100 / 4 = 25 by 60 / 3 = 20.
    EXPECT_EQ(image.GetFrameRect(5), Rect(25, 20, 25, 20));
    // No columns count as one, so nothing is divided by zero.
    image.SetColumns(0);
    EXPECT_EQ(image.GetFrameWidth(), 100);
}

TEST(ImageBitsTest, AnImageServesBeforeBetweenAndAfterDeviceWrappers) {
    const auto image = SolidImage(2, 1, kRedPixel);
    // There is no device yet, so this drawing has no effect, and the first check in the loop still
    // finds red.
    Fill(*image, {0, 0, 2, 1}, kBluePixel);
    for (int x : {0, 1}) {
        EXPECT_EQ(PixelAt(*image, x, 0), kRedPixel);
        // Destroyed at the end of each round while the image lives on, so the pixel drawn in that
        // round has to be brought back first.
        D3DInterface d3d(nullptr);
        ASSERT_EQ(d3d.Init(nullptr, true), kInitOk);
        Fill(*image, {x, 0, 1, 1}, kGreenPixel);
    }
    EXPECT_EQ(PixelsOf(*image), Pixels(2, kGreenPixel));
}

using ImageTest = RenderFixture;

TEST_F(ImageTest, DrawingAndEditingTakeTurnsWithoutLosingPixels) {
    const auto a = SolidImage(4, 1, kRedPixel);
    const auto b = SolidImage(4, 1);
    Fill(*a, {0, 0, 1, 1}, kGreenPixel);
    // The surface is now newer than the bits, so those have been let go.
    EXPECT_FALSE(a->HasBits());
    Fill(*b, {0, 0, 1, 1}, kBluePixel);
    // Drawing on another image took the target away from this one, and its pixels were read back
    // at that moment.
    EXPECT_TRUE(a->HasBits());
    EXPECT_EQ(PixelsOf(*DrawnCopy(*a)), (Pixels{kGreenPixel, kRedPixel, kRedPixel, kRedPixel}));

    Fill(*a, {1, 0, 1, 1}, kBluePixel);
    // GetBits has to bring back the blue pixel from the surface before the edit, or marking the
    // bits as changed would lose it.
    a->GetBits()[2] = 0;
    a->MarkBitsChanged();
    Fill(*a, {3, 0, 1, 1}, kGreenPixel);
    // Nothing was edited since the last drawing. The mark must not let older bits replace the
    // green pixel just drawn.
    a->MarkBitsChanged();
    EXPECT_EQ(PixelsOf(*DrawnCopy(*a)), (Pixels{kGreenPixel, kBluePixel, 0, kGreenPixel}));

    Fill(*a, {0, 0, 4, 1}, kRedPixel);
    // The new size drops the old surface with its red pixels, so the untouched pixel reads 0.
    a->Create(2, 1);
    Fill(*a, {1, 0, 1, 1}, kBluePixel);
    EXPECT_EQ(PixelsOf(*a), (Pixels{0, kBluePixel}));
}

TEST_F(ImageTest, DiscardedBitsComeBackFromTheTextures) {
    const auto expected = PaintImage(70, 70, Pattern);
    const auto image = PaintImage(70, 70, Pattern);
    // Merely a request at first: without textures the bits are the sole copy, and they go when
    // drawing has made some.
    image->DiscardBits();
    EXPECT_TRUE(image->HasBits());
    DrawnCopy(*image);
    EXPECT_FALSE(image->HasBits());

    // The textures have to be cut anew into tiles of 64, but the bits are gone, so the pixels must
    // be read from the old textures before those are dropped.
    image->SetTextureFlags(kTextureUse64x64);
    EXPECT_EQ(Difference(*DrawnCopy(*image), *expected), 0);

    // Textures that are out of date are no reason to let go of the bits.
    image->GetBits()[0] = kRedPixel;
    image->MarkBitsChanged();
    image->DiscardBits();
    EXPECT_EQ(PixelAt(*image, 0, 0), kRedPixel);
    EXPECT_EQ(PixelAt(*image, 69, 69), Pattern(69, 69));
}

TEST_F(ImageTest, EveryKindOfImageSurvivesALostDevice) {
    const auto expected = PaintImage(71, 45, Pattern);
    // Pixels held in bits, pixels held by textures alone, and three drawn images, of which two
    // stay render targets and one of these asks for tiles.
    std::vector<std::unique_ptr<Image>> images;
    images.push_back(PaintImage(71, 45, Pattern));
    images.push_back(PaintImage(71, 45, Pattern));
    images.back()->DiscardBits();
    for (uint32_t flags :
         {0u, uint32_t(kTextureRenderTarget), uint32_t(kTextureRenderTarget | kTextureUse64x64)}) {
        images.push_back(DrawnCopy(*expected));
        images.back()->SetTextureFlags(flags);
    }

    for (int round = 0; round < 3; ++round) {
        for (const auto& image : images)
            EXPECT_EQ(Difference(*DrawnCopy(*image), *expected), 0) << "round " << round;
        // Puts the newest pixels of the last image on the device just before it is lost. The
        // pattern is opaque, so the expected result stays the same.
        Graphics(images.back().get()).DrawImage(expected.get(), 0, 0);
        d3d9::FailNextCall(d3d9::Call::Present);
        EXPECT_FALSE(mD3D.Present());
        RecreateDevice();
        EXPECT_TRUE(mD3D.Present());
    }
}

TEST_F(ImageTest, DeviceFailuresCostNeitherPixelsNorTheLock) {
    const LogCapture log;
    using d3d9::Call;
    for (Call call : {Call::CreateRenderTarget, Call::CreateOffscreenPlainSurface, Call::LockRect}) {
        const auto image = SolidImage(2, 1, kRedPixel);
        d3d9::FailNextCall(call);
        // Without a surface the blue is not drawn, but pixel 0 stays red and the next drawing
        // succeeds.
        Fill(*image, {0, 0, 1, 1}, kBluePixel);
        EXPECT_FALSE(image->HasSurface());
        Fill(*image, {1, 0, 1, 1}, kGreenPixel);

        // Reading back does not create a render target, so that case needs another call to fail.
        // The other two calls are used both ways.
        d3d9::FailNextCall(call == Call::CreateRenderTarget ? Call::GetRenderTargetData : call);
        EXPECT_EQ(image->GetBits(), nullptr);
        // Read on another thread, because a lock still held by this one after the failure would
        // block it there.
        std::thread([&] { EXPECT_EQ(PixelsOf(*image), (Pixels{kRedPixel, kGreenPixel})); }).join();
    }
    for (Call call : {Call::CreateTexture, Call::LockRect}) {
        const auto image = SolidImage(2, 1, kRedPixel);
        // The request to let go of the bits must not be honored until textures exist, or the
        // failure would lose the pixels.
        image->DiscardBits();
        d3d9::FailNextCall(call);
        EXPECT_FALSE(mD3D.PrepareTextures(image.get()));
        EXPECT_EQ(PixelsOf(*DrawnCopy(*image)), Pixels(2, kRedPixel));
    }
    EXPECT_NE(log.Warnings().find("GetBits::GetRenderTargetData: "), std::string::npos);
}

TEST_F(ImageTest, AWorkerLoadsImagesWhileTheDeviceComesAndGoes) {
    // Declared before the worker, which refers to it, and set before the join, without which the
    // worker would not stop.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        for (int i = 0; !done; ++i) {
            const auto image = PaintImage(40, 40, Pattern);
            image->DiscardBits();
            // The device may be replaced between this line and the check below, when the textures
            // hold the pixels.
            DrawnCopy(*image);
            mD3D.SetCursorPos(i % 800, 100);
            ASSERT_EQ(PixelAt(*image, 39, 39), Pattern(39, 39));
        }
    });
    const auto cursor = SolidImage(8, 8, kRedPixel);
    mD3D.SetCursorImage(cursor.get());
    for (int i = 0; i < 10; ++i) {
        Graphics(mD3D.GetScreenImage()).DrawImage(cursor.get(), i, i);
        EXPECT_TRUE(mD3D.Present());
        // Takes the device away at an arbitrary point of the worker's loop.
        RecreateDevice();
    }
    done = true;
    worker.join();
}

TEST(SharedImageHandleTest, TheLastHandleAsksForACleanUp) {
    TestApp app;
    SharedImageEntry entry;
    {
        SharedImageHandle first;
        first.SetEntry(&entry);
        // The same entry again must not count twice: the copy below brings the count to 2, not 3.
        first.SetEntry(&entry);
        SharedImageHandle second = first;
        EXPECT_EQ(entry.refCount, 2);
        first.Release();
        // One handle is left, so the clean-up has to wait until the block ends and the count falls
        // to 0.
        EXPECT_FALSE(app.mCleanupSharedImages);
    }
    EXPECT_EQ(entry.refCount, 0);
    EXPECT_TRUE(app.mCleanupSharedImages);
}

TEST(SharedImageHandleTest, ACopyKeepsAnUnsharedImageAlive) {
    // No entry is involved here: the handles own the image together, and the copy alone keeps it
    // after the release.
    SharedImageHandle owner(SolidImage(1, 1, kRedPixel));
    const SharedImageHandle copy = owner;
    owner.Release();
    EXPECT_EQ(PixelAt(*copy.GetImage(), 0, 0), kRedPixel);
}

} // namespace
} // namespace larkmead::test
