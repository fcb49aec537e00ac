/*
 * Keeps a window's state, message queue and newest picture in memory, and works a NativeWindow
 * when the desktop gave one. ShowFrame copies a picture into mFrame under mFrameLock and notes in
 * mNew what is still to be shown; ShowNewestFrame takes that area, uploads it and presents it.
 * PostMessage changes the window's state at once and then queues the message. PeekMessage empties
 * that queue first, and only then polls the desktop, shows a waiting frame, looks for a quit
 * signal or makes a timer message.
 */
#include "platform/os/Window.h"

#include "platform/os/Clock.h"
#include "platform/os/Environment.h"
#include "platform/os/Log.h"
#include "platform/os/NativeWindow.h"
#include "platform/os/RowDifference.h"
#include "platform/os/Signals.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

namespace larkmead::os {

namespace {

/// How often `Wait` looks for a new pointer position.
constexpr std::chrono::milliseconds kPollInterval{8};

std::atomic<WindowId> gLastWindowId = 0;
/// Packed into one word, so that no thread sees the x of one position with the y of another.
std::atomic<uint32_t> gCursorPos = 0;

} // namespace

Window::Window(const WindowOptions& options)
    : mId(++gLastWindowId), mFullScreen(options.fullScreen),
      mClientSize(options.fullScreen ? GetDesktopSize() : options.size), mPosition(options.position) {
    // Leaves mNative null and mError empty: a window in memory only counts as a success.
    if (IsHeadless())
        return;
    mNative = NativeWindow::Create(*this, options);
    // SDL's error text can be empty, but an empty mError means success, so a failure needs some
    // text here.
    if (!mNative)
        mError = *SDL_GetError() ? SDL_GetError() : "unknown error";
}

Window::~Window() {
    DebugPrint("DESTROYED HWND: " + std::to_string(mId) + "\r\n");
}

std::optional<Position> Window::GetNormalPosition() const {
    if (mFullScreen || mSizeKind != SIZE_RESTORED)
        return std::nullopt;
    return mPosition;
}

Size Window::GetOuterSize(Size client) {
    // The border counts left, right and below, and the title bar takes its place on top: a client
    // area of 800 x 600 gives 806 x 632.
    return {client.width + 2 * kBorder, client.height + kTitleBar + kBorder};
}

void Window::Show() {
    mVisible = true;
    if (mNative)
        mNative->Show();
}

void Window::Hide() {
    mVisible = false;
    if (mNative)
        SDL_HideWindow(mNative->GetHandle());
}

void Window::Restore() {
    // Without a desktop nobody would answer, so the message it would send is posted here, and
    // mSizeKind follows.
    if (mNative)
        SDL_RestoreWindow(mNative->GetHandle());
    else
        PostMessage(WM_SIZE, SIZE_RESTORED);
}

void Window::Raise() {
    if (mNative)
        SDL_RaiseWindow(mNative->GetHandle());
    else if (!mActive)
        PostMessage(WM_ACTIVATEAPP, true);
}

void Window::ShowFrame(const uint32_t* pixels, int width, int height, int pitch,
                       const std::optional<Area>& changed) {
    if (width <= 0 || height <= 0)
        return;
    {
        const std::lock_guard lock(mFrameLock);
        ++mFrameCount;
        // The part to look at: the hint within the picture, or all of it.
        int fromX = 0;
        int fromY = 0;
        int toX = width;
        int toY = height;
        // On a change of size the hint is passed over, because the new buffer holds nothing of the
        // last picture to compare with.
        if (mFrame.size != Size{width, height}) {
            mFrame = {{width, height}, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
            mNew = {0, 0, width, height};
        } else if (changed) {
            // Cuts the hint to the picture: x = -10 with a width of 30 becomes columns 0 to 20.
            // With fromX and fromY as the lower bounds, an area wholly outside comes out empty,
            // not negative.
            fromX = std::clamp(changed->x, 0, width);
            fromY = std::clamp(changed->y, 0, height);
            toX = std::clamp(changed->x + std::max(changed->width, 0), fromX, width);
            toY = std::clamp(changed->y + std::max(changed->height, 0), fromY, height);
        }
        const int span = toX - fromX;
        const size_t spanBytes = span * sizeof(uint32_t);
        int left = mNew.x;
        int top = mNew.y;
        int right = mNew.x + mNew.width;
        int bottom = mNew.y + mNew.height;
        // From here on both pointers start at column fromX, which is why the offsets below
        // subtract it.
        pixels += static_cast<ptrdiff_t>(fromY) * pitch + fromX;
        // The test of span comes before the row is indexed: with fromX equal to width, the last
        // row's index would lie past the end of the pixels.
        for (int y = fromY; y < toY && span > 0; ++y, pixels += pitch) {
            uint32_t* const row = &mFrame.pixels[static_cast<size_t>(y) * width + fromX];
            if (std::memcmp(row, pixels, spanBytes) == 0)
                continue;
            // Often only a small part of a row changes; the desktop then has less to scale and show.
            const int first = fromX + FirstDifference(row, pixels, span);
            const int end = fromX + EndOfDifference(row, pixels, span);
            std::memcpy(row + first - fromX, pixels + first - fromX, (end - first) * sizeof(uint32_t));
            const bool none = bottom == 0;
            left = none ? first : std::min(left, first);
            right = none ? end : std::max(right, end);
            top = none ? y : std::min(top, y);
            bottom = y + 1;
        }
        if (bottom != 0)
            mNew = {left, top, right - left, bottom - top};
    }
    // Runs after the lock is released, since ShowNewestFrame takes the same mutex, which cannot be
    // locked twice by one thread.
    if (std::this_thread::get_id() == mThread)
        ShowNewestFrame();
    else
        mFrameArrived.notify_one();
}

void Window::ShowNewestFrame() {
    {
        const std::lock_guard lock(mFrameLock);
        // Taking the area and emptying it is one step under the lock, so a frame that comes later
        // is noted afresh. In headless mode it is emptied as well.
        const Area changed = std::exchange(mNew, {});
        if (changed.height == 0 || !mNative)
            return;
        mNative->Upload(mFrame, changed);
    }
    // Presents without the lock, so that other threads can hand in a frame meanwhile. The upload
    // needs the lock because it reads mFrame.
    mNative->Present();
}

void Window::RepeatFrame() {
    const std::lock_guard lock(mFrameLock);
    // Only marks the picture; the next ShowNewestFrame sends it. Before the first frame the height
    // is 0, which still means nothing to show.
    mNew = {0, 0, mFrame.size.width, mFrame.size.height};
}

Frame Window::GetFrame() const {
    const std::lock_guard lock(mFrameLock);
    return mFrame;
}

int Window::GetFrameCount() const {
    const std::lock_guard lock(mFrameLock);
    return mFrameCount;
}

void Window::SetCursor(SystemCursor cursor) {
    // SetColorCursor leaves mCursor at None, so a later request for None would look like no
    // change. Remembering the colour pointer makes sure that it is replaced.
    const bool wasColor = std::exchange(mShowingColorCursor, false);
    if ((std::exchange(mCursor, cursor) != cursor || wasColor) && mNative)
        mNative->SetCursor(cursor);
}

bool Window::SetColorCursor(const ColorCursor& cursor) {
    // The desktop is asked last, once the sizes are known to agree, and the fields change only if
    // it accepts.
    if (!mNative || cursor.size.width <= 0 || cursor.size.height <= 0 ||
        cursor.pixels.size() != static_cast<size_t>(cursor.size.width) * cursor.size.height ||
        !mNative->SetColorCursor(cursor))
        return false;
    mShowingColorCursor = true;
    mCursor = SystemCursor::None;
    return true;
}

void Window::SetCapture(bool capture) {
    if (std::exchange(mCapture, capture) != capture && mNative)
        SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

Position Window::GetCursorPos() {
    const uint32_t packed = gCursorPos;
    return {LowWord(packed), HighWord(packed)};
}

void Window::SetTimer(int milliseconds) {
    // A period of 0 turns the timer off. The first WM_TIMER is due a whole period from now.
    mTimerPeriod = static_cast<uint32_t>(milliseconds);
    mLastTimerTick = GetTickCount();
}

void Window::PostMessage(MessageId id, uint32_t wParam, uint32_t lParam) {
    // State follows when a message is posted, not when it is taken, so IsActive or IsMinimized can
    // be ahead of what the game has read.
    if (IsMouseMessage(id)) {
        gCursorPos = lParam;
        mUnderCursor = true;
    } else if (id == WM_ACTIVATEAPP) {
        mActive = wParam != 0;
    } else if (id == WM_SIZE) {
        mSizeKind = wParam;
    }

    // A fast mouse reports far more often than the game updates; only its latest position matters.
    if (id == WM_MOUSEMOVE && !mMessages.empty() && mMessages.back().id == WM_MOUSEMOVE)
        mMessages.pop_back();
    mMessages.push_back({mId, id, wParam, lParam});
}

std::optional<Message> Window::PeekMessage() {
    if (mMessages.empty()) {
        if (mNative)
            mNative->Poll();
        ShowNewestFrame();
        // The message posted here is found by the check below, so the same call returns it unless
        // others wait before it.
        if (TakeQuitSignal())
            PostMessage(WM_ENDSESSION);
    }
    if (!mMessages.empty()) {
        const Message message = mMessages.front();
        mMessages.pop_front();
        return message;
    }

    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFFB to 5 is 10
    // milliseconds.
    if (mTimerPeriod == 0 || now - mLastTimerTick < mTimerPeriod)
        return std::nullopt;
    // Counts from now, so a late call gives one WM_TIMER and not one for each period missed.
    mLastTimerTick = now;
    return Message{mId, WM_TIMER};
}

void Window::Wait(int milliseconds) {
    if (!mNative) {
        Sleep(milliseconds);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        {
            std::unique_lock lock(mFrameLock);
            // Sleeps in slices: 20 milliseconds become about 8, 8 and 4. A frame from another
            // thread ends a slice early, and one that came before the wait is seen at once because
            // mNew is tested first.
            mFrameArrived.wait_until(lock, std::min(end, Clock::now() + kPollInterval),
                                     [this] { return mNew.height != 0; });
        }
        if (Clock::now() >= end)
            return;
        // The lock must be gone by now, as ShowNewestFrame takes it again. Messages that Poll
        // brings in stay queued for PeekMessage.
        ShowNewestFrame();
        mNative->Poll();
    }
}

} // namespace larkmead::os
