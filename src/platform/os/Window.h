#pragma once

#include "platform/os/Desktop.h"
#include "platform/os/Messages.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace larkmead::os {

class NativeWindow;

enum class SystemCursor {
    None,
    Arrow,
    Hand,
    Dragging,
    IBeam,
    No,
    SizeAll,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    Wait,
};

struct WindowOptions {
    std::string title{};
    /// The client area; a full-screen window takes the desktop's size instead.
    Size size{800, 600};
    bool fullScreen = false;
    /// The top-left corner of the window's frame.
    Position position{};
};

/// A picture of 32-bit xRGB pixels without gaps between its rows.
struct Frame {
    Size size;
    std::vector<uint32_t> pixels;
};

/// A pointer picture in 32-bit ARGB pixels (not premultiplied), in pixels of the frame: the desktop shows it
/// at the frame's scale.
struct ColorCursor {
    Size size;
    std::vector<uint32_t> pixels;
    /// The pixel that points.
    Position hotSpot;

    bool operator==(const ColorCursor&) const = default;
};

/// The game's window and its message queue. In headless mode it exists in memory only and otherwise behaves
/// the same. All calls belong to the thread that made it, except where noted.
///
/// A frame whose size is not the window's is scaled to fit, keeping its shape; "client pixels" in mouse
/// messages are always pixels of the frame.
class Window {
public:
    /// The window starts hidden. See `GetError`.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Why the desktop gave no window; empty when it did.
    const std::string& GetError() const { return mError; }

    WindowId GetId() const { return mId; }
    Size GetClientSize() const { return mClientSize; }
    bool IsFullScreen() const { return mFullScreen; }
    bool IsVisible() const { return mVisible; }
    bool IsActive() const { return mActive; }
    bool IsMinimized() const { return mSizeKind == SIZE_MINIMIZED; }

    /// The top-left corner of the window's frame; nothing while minimised, maximised or full screen.
    std::optional<Position> GetNormalPosition() const;

    /// The size of a window with its frame around a client area. The desktop does not tell how thick a frame
    /// is before it has shown the window, so sizes and positions assume a usual one.
    static Size GetOuterSize(Size client);

    void Show();
    void Hide();
    /// Undoes minimising.
    void Restore();
    /// Brings the window to the front and gives it the keyboard.
    void Raise();

    /// Any thread. Copies a picture of 32-bit xRGB pixels, `pitch` pixels from row to row. The window's own
    /// thread shows it at once; from another thread it is shown at the next `PeekMessage` or `Wait`, unless a
    /// newer one has come by then. Only the rows that changed are passed on. A caller that knows where the
    /// picture can differ from the one it gave last says so in `changed`; the rest is then not looked at. A
    /// picture of another size is taken whole.
    void ShowFrame(const uint32_t* pixels, int width, int height, int pitch,
                   const std::optional<Area>& changed = std::nullopt);

    /// Any thread. The newest frame, and how many there have been.
    Frame GetFrame() const;
    int GetFrameCount() const;

    /// Shows one of the desktop's own pointers in place of any colour pointer.
    void SetCursor(SystemCursor cursor);
    SystemCursor GetCursor() const { return mCursor; }

    /// Has the desktop show the picture as its pointer, which then moves with the mouse even while this
    /// thread is busy. False, and no change, where that cannot be done: without a desktop, or with one that
    /// has no colour pointers.
    bool SetColorCursor(const ColorCursor& cursor);
    bool IsShowingColorCursor() const { return mShowingColorCursor; }

    /// While the mouse is captured its messages come even from outside the window.
    void SetCapture(bool capture);
    bool HasCapture() const { return mCapture; }

    /// False once the pointer has left the window or another window has come between them.
    bool IsUnderCursor() const { return mUnderCursor; }

    /// Any thread. Where the pointer was last seen, in client pixels of the window it was seen in.
    static Position GetCursorPos();

    /// Has a WM_TIMER made at that period, whenever no other message waits.
    void SetTimer(int milliseconds);

    /// Adds a message as if the desktop had sent it; the window's state follows it.
    void PostMessage(MessageId id, uint32_t wParam = 0, uint32_t lParam = 0);

    /// Takes the next message, if there is one.
    std::optional<Message> PeekMessage();

    /// Sleeps, but keeps following the pointer and showing the frames of other threads.
    void Wait(int milliseconds);

private:
    friend class NativeWindow;

    static constexpr int kBorder = 3;
    static constexpr int kTitleBar = 29;

    void ShowNewestFrame();
    /// Has the whole frame shown again, because the desktop has lost it.
    void RepeatFrame();

    const WindowId mId;
    const std::thread::id mThread = std::this_thread::get_id();
    const bool mFullScreen;
    Size mClientSize;
    Position mPosition;
    std::string mError;

    bool mVisible = false;
    bool mActive = true;
    bool mCapture = false;
    bool mUnderCursor = false;
    uint32_t mSizeKind = SIZE_RESTORED;
    SystemCursor mCursor = SystemCursor::Arrow;
    bool mShowingColorCursor = false;

    std::deque<Message> mMessages;
    uint32_t mTimerPeriod = 0;
    uint32_t mLastTimerTick = 0;

    mutable std::mutex mFrameLock;
    std::condition_variable mFrameArrived;
    Frame mFrame;
    int mFrameCount = 0;
    /// The part of `mFrame` that the desktop has not seen; empty when it has seen all.
    Area mNew{};

    /// Null in headless mode.
    std::unique_ptr<NativeWindow> mNative;
};

} // namespace larkmead::os
