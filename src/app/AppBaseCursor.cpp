/*
 * Works out which pointer the player sees and keeps a drawn one in place. Changes of kind, image
 * or custom mode are stored first and then go through `ApplyCursor`, which derives the result
 * afresh from that state. It offers an image to the window as a desktop pointer and falls back on
 * having the device draw it. A separate thread moves the drawn pointer between frames, so it uses
 * the device alongside the main thread.
 */
#include "app/AppBase.h"

#include "platform/crash/Crash.h"
#include "platform/os/Window.h"
#include "render/D3DInterface.h"
#include "render/Image.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <span>

namespace larkmead {

namespace {

using os::SystemCursor;

constexpr std::chrono::milliseconds kCursorInterval{10};

// Indexed by cursor kind, so the order must follow the `CursorKind` values.
constexpr std::array<SystemCursor, kCursorKindCount> kSystemCursors = {
    SystemCursor::Arrow,    SystemCursor::Hand,    SystemCursor::Dragging, SystemCursor::IBeam,
    SystemCursor::No,       SystemCursor::SizeAll, SystemCursor::SizeNESW, SystemCursor::SizeNS,
    SystemCursor::SizeNWSE, SystemCursor::SizeWE,  SystemCursor::Wait,     SystemCursor::None,
    SystemCursor::None,
};

bool IsCursorKind(int kind) {
    return kind >= 0 && kind < kCursorKindCount;
}

/// The image as the desktop takes a pointer: straight alpha, pointing with its centre, as the drawn cursor
/// does.
std::optional<os::ColorCursor> ToColorCursor(Image& image) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const std::span<const uint32_t> bits = image.GetPixels();
    if (width <= 0 || height <= 0 || bits.size() < static_cast<size_t>(width) * height)
        return std::nullopt;
    os::ColorCursor cursor{
        {width, height}, {bits.begin(), bits.begin() + width * height}, {width / 2, height / 2}};
    if (image.IsPremultiplied()) {
        for (uint32_t& pixel : cursor.pixels) {
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0 || alpha == 255)
                continue;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with a stored channel
            // of 64 gives (64 * 255 + 64) / 128 = 128. The cap keeps a channel larger than its
            // alpha from spilling into the next one.
            const auto straight = [&](int shift) {
                return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha)
                       << shift;
            };
            pixel = alpha << 24 | straight(16) | straight(8) | straight(0);
        }
    }
    return cursor;
}

} // namespace

void AppBase::SetCursor(int kind) {
    if (mIsScreensaver)
        kind = mHasScreensaverPreview ? kCursorPointer : kCursorNone;
    mCursorKind = kind;
    ApplyCursor();
}

void AppBase::EnableCustomCursors(bool enable) {
    mCustomCursorsEnabled = enable;
    ApplyCursor();
}

void AppBase::SetCursorImage(int kind, Image* image) {
    if (!IsCursorKind(kind))
        return;
    mCursorImages[kind] = image;
    ApplyCursor();
}

void AppBase::ApplyCursor() {
    if (!mD3DInterface || !mWindow)
        return;

    Image* image = nullptr;
    SystemCursor shape = SystemCursor::Arrow;
    // After a crash, or with the pointer outside the window, the plain arrow stays. The kind is
    // checked here because `SetCursor` stores it unchecked and both arrays are indexed by it.
    if (!mCrashed && mMouseIn && IsCursorKind(mCursorKind)) {
        if (mCustomCursorsEnabled || mCursorKind == kCursorCustom)
            image = mCursorImages[mCursorKind];
        shape = image ? SystemCursor::None : kSystemCursors[mCursorKind];
    }

    // The desktop moves a pointer of its own even while this thread is busy; the drawn cursor moves only
    // when there is a frame or the cursor thread finds the device free.
    if (image) {
        const std::optional<os::ColorCursor> picture = ToColorCursor(*image);
        // Once the desktop has taken the picture, the device gets null below; otherwise two
        // pointers would show.
        if (picture && mWindow->SetColorCursor(*picture))
            image = nullptr;
        else
            mWindow->SetCursor(SystemCursor::None);
    } else {
        mWindow->SetCursor(shape);
    }
    // Uses "or" so that a present already owed is not forgotten.
    mPresentOwed |= mD3DInterface->SetCursorImage(image);
}

void AppBase::StartCursorThread() {
    if (!mCursorThread.joinable())
        mCursorThread = std::jthread([this](std::stop_token stop) { CursorThreadProc(stop); });
}

// Keeps the software cursor on the pointer even when no frame is drawn.
void AppBase::CursorThreadProc(std::stop_token stop) {
    crash::PrepareThread();
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any stopped;
    while (!stop.stop_requested() && !mCrashed) {
        const os::Position cursor = os::Window::GetCursorPos();
        if (Point{cursor.x, cursor.y} != mD3DInterface->GetCursorDrawnPos())
            mD3DInterface->SetCursorPos(cursor.x, cursor.y);
        // The mutex guards no data; the wait merely needs one. The predicate is never true, so
        // only the interval or a stop request ends the wait, and a stop ends it early.
        stopped.wait_for(lock, stop, kCursorInterval, [] { return false; });
    }
}

} // namespace larkmead
