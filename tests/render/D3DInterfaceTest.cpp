/*
 * Drives the Direct3D layer through device creation, presenting, screen capture and cursor
 * drawing, and checks the pixels that come out. The pixel checks paint the 800x600 screen image,
 * present it, then read the back buffer and compare the area that differs from a known background.
 * Desktop sizes, card profiles and failing calls are arranged through the os and d3d9 helpers, and
 * must be in place before the Init or draw they are meant to affect. The closing tests use an
 * application fixture, because they depend on its window flags and registry.
 */
#include "render/TestPatterns.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <thread>

namespace larkmead::test {
namespace {

using d3d9::Call;

class D3DInterfaceTest : public RenderFixture {
protected:
    // The headless desktop is set outside the fixture, so it is put back here even when an ASSERT
    // has ended the test early.
    ~D3DInterfaceTest() override { os::SetHeadlessDesktop({}); }

    void GoFullScreen(os::Size desktop) {
        // The desktop has to be in place before Init, which picks the screen size from it.
        os::SetHeadlessDesktop({desktop});
        mD3D.ReleaseDeviceObjects();
        ASSERT_EQ(mD3D.Init(nullptr, false), kInitOk);
    }

    void ShowPlainScreen(uint32_t pixel) {
        Graphics g(mD3D.GetScreenImage());
        g.SetColor(Color(pixel));
        g.FillRect(0, 0, 800, 600);
        EXPECT_TRUE(mD3D.Present());
    }

    /// Where the back buffer differs from the colour.
    Rect ShownBounds(uint32_t background) {
        d3d9::SurfacePtr backBuffer;
        mD3D.GetDevice()->GetBackBuffer(backBuffer);
        const auto pixels = mD3D.GetDevice()->ReadPixels(*backBuffer);
        const int width = backBuffer->GetDesc().width;
        // Forcing the top byte to FF leaves only red, green and blue to compare, so the background
        // must be passed as an opaque colour. A back buffer filled with it gives an empty Rect.
        const auto shown = PaintImage(width, backBuffer->GetDesc().height,
                                      [&](int x, int y) { return pixels[y * width + x] | 0xFF000000; });
        return PaintedBounds(*shown, background);
    }
};

TEST_F(D3DInterfaceTest, ThePictureKeepsItsSizeAndTheWindowPillarboxesItOnWiderDesktops) {
    // Wide desktops keep their own mode and centre a 4:3 picture: 1080 * 4 / 3 = 1440, leaving
    // (1920 - 1440) / 2 = 240 at each side. For 800 rows the width 1066.67 is cut to 1066. The 5:4
    // and 4:3 desktops switch to 800x600 instead.
    const struct {
        os::Size desktop;
        os::Size screen;
        Rect shown;
    } cases[] = {
        {{1920, 1080}, {1920, 1080}, {240, 0, 1440, 1080}},
        {{1280, 800}, {1280, 800}, {107, 0, 1066, 800}},
        {{1280, 1024}, {800, 600}, {0, 0, 800, 600}},
        {{1024, 768}, {800, 600}, {0, 0, 800, 600}},
    };
    const auto cursor = SolidImage(8, 8, kBluePixel);
    for (const auto& c : cases) {
        GoFullScreen(c.desktop);
        EXPECT_EQ(mD3D.GetScreenSize(), c.screen);
        EXPECT_EQ(mD3D.GetShownRect(), c.shown);
        EXPECT_EQ(os::Size(mD3D.GetDisplayWidth(), mD3D.GetDisplayHeight()), os::Size(800, 600));
        EXPECT_EQ(mD3D.GetDisplayRect(), Rect(0, 0, 800, 600));

        // A cursor that was at an edge is gone with the next frame.
        mD3D.SetCursorImage(cursor.get());
        // An 8 pixel cursor centred on x = 2 or 798 hangs over the picture's left or right edge.
        for (int x : {2, 798}) {
            mD3D.SetCursorPos(x, 20);
            mD3D.Present();
        }
        mD3D.SetCursorImage(nullptr);
        ShowPlainScreen(kRedPixel);
        EXPECT_EQ(ShownBounds(0xFF000000), Rect(0, 0, 800, 600));
    }
}

TEST_F(D3DInterfaceTest, AWindowOfAnySizeGetsThePictureAtItsOwnSizeAndTheLayoutIsReported) {
    const LogCapture log;
    os::Window window({.size = {400, 400}});
    mD3D.ReleaseDeviceObjects();
    ASSERT_EQ(mD3D.Init(&window, true), kInitOk);
    ShowPlainScreen(kRedPixel);
    EXPECT_EQ(window.GetFrame().size, os::Size(800, 600));
    // The last pixel is the bottom right corner, so the picture reaches the end of the 800x600
    // frame although the window is 400x400.
    EXPECT_EQ(window.GetFrame().pixels.back() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(mD3D.GetShownRect(), Rect(0, 0, 400, 400));
    EXPECT_NE(log.DebugText().find("Hack aspect is                   [ 4: 3]\n"), std::string::npos);
    EXPECT_NE(log.DebugText().find("Window is             400 x  400 [ 1: 1]\n"), std::string::npos);
    // The window is a local that dies before the fixture's mD3D, so the interface lets go of it
    // here.
    mD3D.Cleanup();
}

TEST_F(D3DInterfaceTest, InitNamesWhatFailedAndCanBeTriedAgain) {
    const LogCapture log;
    // A failed Init must leave an object that can still be called: Present returns false and
    // CaptureScreen returns an image of width 0, not null.
    const auto initResult = [&] {
        mD3D.ReleaseDeviceObjects();
        const int result = mD3D.Init(nullptr, true);
        EXPECT_EQ(mD3D.Present(), result == kInitOk);
        EXPECT_EQ(mD3D.CaptureScreen()->GetWidth(), result == kInitOk ? 800 : 0);
        return DescribeInitResult(result);
    };
    const std::pair<Call, const char*> cases[] = {
        {Call::Direct3DCreate9, "RESULT_DIRECTX_CREATE_FAIL"},
        {Call::CreateDevice, "RESULT_DIRECTX_CREATE_FAIL"},
        {Call::CreateRenderTarget, "RESULT_SURFACE_FAIL"},
        {Call::CreateTexture, "RESULT_SURFACE_FAIL"},
        {Call::GetBackBuffer, "RESULT_FAIL"},
    };
    for (const auto& [call, name] : cases) {
        // The failure is used up by one call, so each round starts from a working system and the
        // plain Init after the loop succeeds.
        d3d9::FailNextCall(call);
        EXPECT_EQ(initResult(), name);
    }
    EXPECT_EQ(initResult(), "RESULT_OK");
    d3d9::SetAdapterProfile({.caps = {}, .displayFormats = {}});
    EXPECT_EQ(initResult(), "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(DescribeInitResult(7), "RESULT_UNKNOWN");
}

TEST_F(D3DInterfaceTest, ShowsAndCapturesTheScreenOnOlderCards) {
    const std::vector<d3d9::Format> shortFormat = {d3d9::Format::A4R4G4B4};
    const d3d9::AdapterProfile sixteenBit{{}, {d3d9::Format::R5G6B5}, shortFormat, shortFormat};
    for (const auto& card : {d3d9::AdapterProfile(), PowerOfTwoCard(), PowerOfTwoCard(256), sixteenBit}) {
        RecreateDevice(card);
        // The first area spans 250 to 270 and so crosses 256 both ways; the second runs to the
        // right and bottom edges. The second also covers the first, so nothing has to be cleared
        // between them.
        for (const Rect& rect : {Rect(250, 250, 20, 20), Rect(200, 200, 600, 400)}) {
            Graphics g(mD3D.GetScreenImage());
            g.SetColor(kWhite);
            g.FillArea(rect);
            EXPECT_TRUE(mD3D.Present());
            EXPECT_EQ(ShownBounds(0xFF000000), rect);
            EXPECT_EQ(PaintedBounds(*mD3D.CaptureScreen(), 0xFF000000), rect);
        }
    }
}

TEST_F(D3DInterfaceTest, TheCursorMovesWithoutLeavingATrail) {
    ShowPlainScreen(kRedPixel);
    for (int side : {10, 101}) {
        const auto cursor = SolidImage(side, side, kBluePixel);
        EXPECT_TRUE(mD3D.SetCursorImage(cursor.get()));
        // Setting the same image again reports no change.
        EXPECT_FALSE(mD3D.SetCursorImage(cursor.get()));
        for (const Point at : {Point{400, 300}, {798, 599}, {1, 2}, {-500, 0}, {410, 305}}) {
            mD3D.SetCursorPos(at.x, at.y);
            // Halves round down: side 101 at (400, 300) starts at (350, 250). At (-500, 0) nothing
            // is visible, which shows that the previous cursor was erased.
            const Rect covered(at.x - side / 2, at.y - side / 2, side, side);
            EXPECT_EQ(ShownBounds(kRedPixel), covered.Intersection({0, 0, 800, 600}));
            EXPECT_EQ(mD3D.GetCursorDrawnPos(), at);
        }
    }
    mD3D.SetCursorPos(5, 5); // The image is gone.
    EXPECT_EQ(ShownBounds(kRedPixel), Rect());
}

TEST_F(D3DInterfaceTest, TheCursorWaitsForTheNextFrameWhenItCannotBeDrawn) {
    const LogCapture log;
    const auto cursor = SolidImage(2, 2, kBluePixel);
    ShowPlainScreen(kRedPixel);
    mD3D.SetCursorImage(cursor.get());

    d3d9::FailNextCall(Call::StretchRect);
    mD3D.SetCursorPos(50, 50);
    {
        const auto lock = mD3D.LockDevice();
        // The join happens while this thread holds the device lock, so a SetCursorPos that waited
        // for the lock would hang the test. It has to store the position and leave the drawing to
        // Present.
        std::thread([&] { mD3D.SetCursorPos(100, 100); }).join();
    }
    EXPECT_EQ(ShownBounds(kRedPixel), Rect());
    mD3D.Present();
    EXPECT_EQ(ShownBounds(kRedPixel), Rect(99, 99, 2, 2));
}

using D3DInterfaceAppTest = AppTest;

TEST_F(D3DInterfaceAppTest, HoldsBackWhileMinimisedOrUnderAFullScreenPopup) {
    D3DInterface& d3d = *mApp.mD3DInterface;
    const auto offscreen = SolidImage(1, 1);
    mApp.mMinimized = true;
    // While minimised, drawing to the screen image is dropped but drawing to any other image still
    // works.
    for (Image* image : {d3d.GetScreenImage(), offscreen.get()}) {
        Graphics g(image);
        g.SetColor(Color(kRedPixel));
        g.FillRect(0, 0, 1, 1);
    }
    EXPECT_NE(PixelAt(*d3d.CaptureScreen(), 0, 0), kRedPixel);
    EXPECT_EQ(PixelAt(*offscreen, 0, 0), kRedPixel);

    mApp.mPopupShowing = true;
    // A popup does not stop a windowed Present; after the full-screen Init below it does.
    EXPECT_TRUE(d3d.Present());
    d3d.ReleaseDeviceObjects();
    ASSERT_EQ(d3d.Init(nullptr, false), kInitOk);
    EXPECT_FALSE(d3d.Present());
}

TEST_F(D3DInterfaceAppTest, RecordsTheLastFailedCall) {
    const LogCapture log;
    EXPECT_TRUE(CheckD3DError(d3d9::kErrNotFound, "Earlier"));
    EXPECT_TRUE(CheckD3DError(d3d9::kErrDeviceLost, "SetViewport"));
    // Codes that are not negative count as success and leave the recorded error alone.
    EXPECT_FALSE(CheckD3DError(1, "Fine"));
    const auto recorded = std::get<std::string>(mApp.RegistryRead("Test3D\\RuntimeError").value());
    EXPECT_EQ(recorded, "SetViewport: The device is lost and cannot be restored at the current time, so "
                        "rendering is not possible.");
    EXPECT_EQ(DescribeDirectXError(0), "No error occurred.");
    EXPECT_EQ(DescribeDirectXError(d3d9::HResult(0x8ABC0001)), "8abc0001");
}

} // namespace
} // namespace larkmead::test
