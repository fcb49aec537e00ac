// The developer keys and the tools behind them.
#include "app/AppBase.h"

#include "app/ImageReports.h"
#include "platform/audio/SoundManager.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Folders.h"
#include "platform/os/Keys.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace larkmead {

namespace {

constexpr double kSlowMotion = 0.25;

/// One more than the highest number among the folder's screenshots.
std::int64_t GetNextScreenshotNumber(const std::string& folder) {
    constexpr std::string_view kPrefix = "image";
    std::uint32_t highest = 0;
    // "image12.png" counts as 12. A name without digits, or with a number too large for 32 bits,
    // leaves 0, so a folder without numbered screenshots gives 1.
    for (const std::string& name : os::ListFolder(folder)) {
        std::uint32_t number = 0;
        if (name.starts_with(kPrefix) && name.ends_with(".png"))
            std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), number);
        highest = std::max(highest, number);
    }
    // Widened before adding, so that 4294967295 is followed by 4294967296 and not by 0.
    return std::int64_t(highest) + 1;
}

} // namespace

// F2 and F3 do their work and still return false, so the widgets see those keys too; the other
// keys handled here are used up.
bool AppBase::HandleDebugKey(int key) {
    if (!mDeveloperMode)
        return false;
    const bool shift = mWidgetManager->IsKeyDown(os::VK_SHIFT);
    switch (key) {
    case os::VK_F2:
        ToggleProfiler();
        return false;
    case os::VK_F3:
        // Shift always shows the overlay and switches its kind, even when it was hidden; F3 alone
        // turns it on or off and keeps the kind.
        mShowOverlay = shift || !mShowOverlay;
        if (shift) {
            const bool showsRate = mOverlayKind == OverlayKind::FrameRate;
            mOverlayKind = showsRate ? OverlayKind::MousePosition : OverlayKind::FrameRate;
        }
        mWidgetManager->MarkAllDirty();
        if (mShowOverlay)
            ResetFpsOverlay();
        return false;
    case os::VK_F8:
        ShowVideoStats();
        return true;
    case os::VK_F10:
        // Control is tested before Shift, so with both held the key changes the speed and leaves
        // the step mode alone.
        if (mWidgetManager->IsKeyDown(os::VK_CONTROL)) {
            mUpdateMultiplier = mUpdateMultiplier == kSlowMotion ? 1.0 : kSlowMotion;
        } else if (shift) {
            mStepMode = StepMode::Normal;
            // The time spent stepping must not be caught up as a burst of updates.
            ResetFrameTiming();
        } else {
            mStepMode = StepMode::OneStep;
        }
        return true;
    case os::VK_F11:
        if (shift)
            DumpImages();
        else
            TakeScreenshot();
        return true;
    default:
        return false;
    }
}

void AppBase::ToggleProfiler() {
    // Sampled before the box opens, so the time the result is on screen is not measured.
    const ProfileSample now{os::GetTickCount(), std::clock(), mUpdateCount, mDrawCount, mTotalDrawTime};
    // The exchange takes the start and clears it in one go, so the next press begins a new
    // measurement. Unsigned tick differences stay right when the counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    if (const std::optional<ProfileSample> start = std::exchange(mProfileStart, std::nullopt)) {
        ShowMessageBoxA(text::Format("Time: %u ms\r\nProcessor Time: %d ms\r\nUpdates: %d\r\nDraws: %d\r\n"
                                     "Draw Time: %u ms\r\n",
                                     now.tick - start->tick,
                                     (now.processorTime - start->processorTime) * 1000 / CLOCKS_PER_SEC,
                                     now.updates - start->updates, now.draws - start->draws,
                                     now.drawTime - start->drawTime),
                        "Perf Results");
    } else {
        mProfileStart = now;
    }
    // The time the result box was open is not made up for by extra updates.
    ResetFrameTiming();
}

void AppBase::TakeScreenshot() {
    if (!mD3DInterface)
        return;
    const std::string folder = os::GetAppDataFolder() + "_screenshots/";
    os::CreateFolderTree(folder);
    const std::string path = folder + text::Format("image%d.png", GetNextScreenshotNumber(folder));
    // Without a captured picture no file is written, and the number stays free for the next
    // attempt.
    if (const std::unique_ptr<Image> screen = mD3DInterface->CaptureScreen())
        images::WritePng(path, screen->GetPixels(), screen->GetWidth(), screen->GetHeight());
    // Capturing and writing the picture can take longer than several updates, and that time is
    // dropped.
    ResetFrameTiming();
}

void AppBase::DumpImages() {
    if (IsLoadingThreadRunning()) {
        os::LogWarning("The images cannot be dumped while they are being loaded.");
        return;
    }
    const std::string folder = os::GetAppDataFolder() + "_dump";
    // Clears the previous dump, so that pictures of images that are gone do not mix with the new
    // ones.
    os::DeleteFolderTree(folder);
    os::CreateFolderTree(folder);

    // The set must not change while the dump walks through it. The lock is given up before the
    // page is opened, so that other threads needing the images do not wait for that.
    std::unique_lock lock(mImageLock);
    const std::string page = WriteImageDump(mLiveImages, folder + "/");
    lock.unlock();
    // An empty result means there is no page to open.
    if (!page.empty())
        OpenUrl(page);
}

void AppBase::ShowVideoStats() {
    if (!mD3DInterface)
        return;
    std::string stats;
    {
        // The image lock is taken before the device lock; code that needs both must keep this
        // order, or two threads could wait for each other. The block ends before the message box,
        // so neither lock is held while the box waits for the user.
        const std::lock_guard imageLock(mImageLock);
        const auto deviceLock = mD3DInterface->LockDevice();
        // The device keeps its textures in main memory.
        stats = text::Format("Num Images: %d\r\nNum Sounds: %d\r\nAvailable Texture Memory: %s KB\r\n",
                             mLiveImages.size(), mSoundManager ? mSoundManager->GetSoundCount() : 0,
                             FormatThousands(os::GetFreeMemory() / 1024));
        stats +=
            DescribeImageMemory(mLiveImages, mD3DInterface->GetTextureFormat() == d3d9::Format::A8R8G8B8);
    }
    ShowMessageBoxA(stats, "Video Stats");
    // Keeps the time the box was open from counting as time since the last draw.
    mLastDrawTick = os::GetTickCount();
}

} // namespace larkmead
