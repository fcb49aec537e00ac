/*
 * Measures the frame rate and paints it into a small image of its own, which DrawOnto copies to
 * the bottom right corner of the screen. The image is repainted only when the text changes.
 */
#include "app/FrameRateOverlay.h"

#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"

namespace larkmead {

namespace {

constexpr int kPointSize = 8;
constexpr int kWidth = 50;
constexpr int kTextInset = 2;
constexpr int kScreenMargin = 10;
constexpr uint32_t kMeasureMilliseconds = 1000;

} // namespace

FrameRateOverlay::FrameRateOverlay(AppBase* app) : mFont(app, "Tahoma", kPointSize) {
    mImage.Create(kWidth, mFont.GetHeight());
}

void FrameRateOverlay::CountFrame() {
    const uint32_t now = os::GetTickCount();
    ++mFrames;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // is 512.
    if (mStartTick && now - *mStartTick < kMeasureMilliseconds)
        return;
    // 61 frames in 1016 ms give 60.04, shown as 60. The frame that starts a measurement shows 0
    // and is not counted.
    const int rate = mStartTick ? static_cast<int>(mFrames * 1000.0 / (now - *mStartTick) + 0.5) : 0;
    SetText(text::Format(L"FPS: %d", rate));
    mStartTick = now;
    mFrames = 0;
}

void FrameRateOverlay::SetText(const std::wstring& text) {
    if (text == mText)
        return;
    mText = text;
    mDirty = true;
    Graphics g(&mImage);
    g.SetColor(kBlack);
    g.FillRect(0, 0, mImage.GetWidth(), mImage.GetHeight());
    g.SetColor(kWhite);
    g.SetFont(&mFont);
    g.DrawString(text, kTextInset, mFont.GetAscent());
}

void FrameRateOverlay::DrawOnto(Image* screen) {
    mDirty = false;
    Graphics(screen).DrawImage(&mImage, screen->GetWidth() - mImage.GetWidth() - kScreenMargin,
                               screen->GetHeight() - mImage.GetHeight() - kScreenMargin);
}

} // namespace larkmead
