#include "app/AppBase.h"

#include "platform/crash/Crash.h"
#include "platform/os/Window.h"
#include "render/D3DInterface.h"

#include <chrono>
#include <condition_variable>

namespace larkmead {

namespace {

using os::SystemCursor;

constexpr std::chrono::milliseconds kCursorInterval{10};

constexpr std::array<SystemCursor, kCursorKindCount> kSystemCursors = {
    SystemCursor::Arrow,    SystemCursor::Hand,    SystemCursor::Dragging, SystemCursor::IBeam,
    SystemCursor::No,       SystemCursor::SizeAll, SystemCursor::SizeNESW, SystemCursor::SizeNS,
    SystemCursor::SizeNWSE, SystemCursor::SizeWE,  SystemCursor::Wait,     SystemCursor::None,
    SystemCursor::None,
};

bool IsCursorKind(int kind) {
    return kind >= 0 && kind < kCursorKindCount;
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
    if (!mCrashed && mMouseIn && IsCursorKind(mCursorKind)) {
        if (mCustomCursorsEnabled || mCursorKind == kCursorCustom)
            image = mCursorImages[mCursorKind];
        shape = image ? SystemCursor::None : kSystemCursors[mCursorKind];
    }
    mWindow->SetCursor(shape);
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
        stopped.wait_for(lock, stop, kCursorInterval, [] { return false; });
    }
}

} // namespace larkmead
