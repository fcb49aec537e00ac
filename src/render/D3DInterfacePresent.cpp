// Showing the screen image, and the software cursor over it.

#include "render/AppLink.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <algorithm>
#include <utility>

namespace larkmead {

bool D3DInterface::CanPresent() const {
    return mReady && (mWindowed || !applink::IsPopupShowing(mApp));
}

bool D3DInterface::Present() {
    const auto lock = LockDevice();
    if (!CanPresent())
        return false;

    if (!CopyScreenChanges()) {
        mCursorDrawn = false; // The back buffer is drawn whole.
        Graphics g(mBackBufferImage.get());
        g.SetDrawMode(kDrawModeCopy);
        g.DrawImagePartStretched(mScreenImage.get(), mLayout.displayRect, mLayout.appRect);
    }
    DrawCursor();
    EndScene();
    return d3d9::Succeeded(mDevice->Present());
}

d3d9::SurfacePtr D3DInterface::GetScreenSurface() {
    if (!mScreenImage || !(mScreenImage->GetTextureFlags() & kTextureSurfaceIsTile))
        return nullptr;
    return mScreenImage->GetSurface();
}

void D3DInterface::BeginScreenFrame() {
    const auto lock = LockDevice();
    if (!mReady)
        return;
    if (const d3d9::SurfacePtr screen = GetScreenSurface())
        mDevice->HoldDraws(screen);
}

void D3DInterface::EndScreenFrame() {
    const auto lock = LockDevice();
    if (mDevice)
        mDevice->ReleaseHeldDraws();
}

bool D3DInterface::CopyScreenChanges() {
    // Where the screen image is shown texel for pixel from the surface it is drawn into, the back buffer
    // needs only the pixels that changed; most of a frame is what the last one was.
    const d3d9::SurfacePtr screen = GetScreenSurface();
    const d3d9::SurfacePtr back = mBackBufferImage->GetSurface();
    if (mLayout.displayRect != mLayout.appRect || !screen || !back)
        return false;
    d3d9::Rect area = mDevice->TakeChanges(*screen);
    // The cursor is not in the screen image; where it was drawn, the picture comes back.
    if (std::exchange(mCursorDrawn, false)) {
        const d3d9::Rect& cursor = mCursorSavedBack;
        const bool none = area.left >= area.right || area.top >= area.bottom;
        area = none ? cursor
                    : d3d9::Rect{std::min(area.left, cursor.left), std::min(area.top, cursor.top),
                                 std::max(area.right, cursor.right), std::max(area.bottom, cursor.bottom)};
    }
    const Rect& app = mLayout.appRect;
    area = {std::max(area.left, app.x), std::max(area.top, app.y), std::min(area.right, app.x + app.width),
            std::min(area.bottom, app.y + app.height)};
    if (area.left >= area.right || area.top >= area.bottom)
        return true;
    d3d9::Rect changed;
    return d3d9::Succeeded(mDevice->CopyChanges(*screen, area, *back, area, changed));
}

std::unique_ptr<Image> D3DInterface::CaptureScreen() {
    auto capture = std::make_unique<Image>();
    const auto lock = LockDevice();
    if (!mReady)
        return capture;

    capture->Create(mScreenImage->GetWidth(), mScreenImage->GetHeight());
    capture->SetAlphaFlags(false, false);
    capture->SetTextureFlags(kTextureNever565);
    Graphics g(capture.get());
    g.SetDrawMode(kDrawModeCopy);
    g.DrawImage(mScreenImage.get(), 0, 0);

    // The screen ignores its alpha, so that can be anything. Adding black raises it and changes no colour.
    g.SetDrawMode(kDrawModeAdditive);
    g.SetColor(kBlack);
    g.FillArea(capture->GetRect());
    return capture;
}

bool D3DInterface::SetCursorImage(Image* image) {
    if (image)
        image->JoinDevice();
    const auto lock = LockDevice();
    return std::exchange(mCursorImage, image) != image;
}

void D3DInterface::SetCursorPos(int x, int y) {
    mCursorX = x;
    mCursorY = y;

    // Whoever holds the lock is drawing, and the next frame will show the cursor.
    const std::unique_lock lock(mDeviceLock, std::try_to_lock);
    if (!lock || !CanPresent())
        return;
    const bool erased = RestoreUnderCursor();
    if (DrawCursor() || erased) {
        EndScene();
        mDevice->Present();
    }
}

bool D3DInterface::CreateCursorArea(int width, int height) {
    d3d9::SurfacePtr area;
    if (CheckD3DError(CreateRenderTargetSurface(width, height, mDisplayFormat, area),
                      "CreateSurface mCursorArea"))
        return false;
    mCursorArea = std::move(area);
    return true;
}

bool D3DInterface::DrawCursor() {
    if (mCursorDrawn || !mCursorImage)
        return false;
    const int x = mCursorDrawnX = mCursorX.load();
    const int y = mCursorDrawnY = mCursorY.load();

    // The area grows with the cursor, which would leave a trail otherwise.
    const d3d9::SurfaceDesc present = mCursorArea->GetDesc();
    const int width = std::max(present.width, mCursorImage->GetWidth());
    const int height = std::max(present.height, mCursorImage->GetHeight());
    if ((width > present.width || height > present.height) && !CreateCursorArea(width, height))
        return false;

    const Rect area(x - width / 2, y - height / 2, width, height);
    const Rect saved = area.Intersection(mBackBufferImage->GetRect());
    if (saved.IsEmpty())
        return false;
    mCursorSavedBack = {saved.x, saved.y, saved.x + saved.width, saved.y + saved.height};
    mCursorSavedArea = {saved.x - area.x, saved.y - area.y, mCursorSavedBack.right - area.x,
                        mCursorSavedBack.bottom - area.y};
    if (CheckD3DError(mDevice->StretchRect(*mBackBufferImage->GetSurface(), mCursorSavedBack, *mCursorArea,
                                           mCursorSavedArea),
                      "StretchRect"))
        return false;

    Graphics g(mBackBufferImage.get());
    g.DrawImage(mCursorImage, x - mCursorImage->GetWidth() / 2, y - mCursorImage->GetHeight() / 2);
    mCursorDrawn = true;
    return true;
}

bool D3DInterface::RestoreUnderCursor() {
    if (!mCursorDrawn)
        return false;
    CheckD3DError(mDevice->StretchRect(*mCursorArea, mCursorSavedArea, *mBackBufferImage->GetSurface(),
                                       mCursorSavedBack),
                  "StretchRect");
    mCursorDrawn = false;
    return true;
}

} // namespace larkmead
