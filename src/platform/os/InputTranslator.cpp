/*
 * Turns each SDL key, text or mouse event into zero, one or two messages. Translate hands keys and
 * buttons to their own methods and deals with text, motion and the wheel itself; mouse positions
 * pass through PackPosition, which uses the sizes last given to SetSizes. Events must arrive in
 * their real order, because TranslateKey leaves mSystemKey for the text that follows a key, and
 * TranslateButton leaves mFirstPress for the next press.
 */
#include "platform/os/InputTranslator.h"

#include "platform/os/Keys.h"
#include "platform/text/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace larkmead::os {

namespace {

constexpr uint32_t kDoubleClickMilliseconds = 500;
constexpr int kDoubleClickPixels = 4;
/// Keeps the wheel delta within its 16 bits.
constexpr int kMaxWheelNotches = 100;

// Searched only after the ranges in ToVirtualKey. Left and right modifiers share one code, as do
// both Enter keys. The keypad's 0 and point get here only while Num Lock is on.
constexpr std::pair<SDL_Keycode, VirtualKey> kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_SEMICOLON},
    {SDLK_EQUALS, VK_EQUALS},
    {SDLK_COMMA, VK_COMMA},
    {SDLK_MINUS, VK_MINUS},
    {SDLK_PERIOD, VK_PERIOD},
    {SDLK_SLASH, VK_SLASH},
    {SDLK_BACKQUOTE, VK_BACKQUOTE},
    {SDLK_LEFTBRACKET, VK_LEFTBRACKET},
    {SDLK_BACKSLASH, VK_BACKSLASH},
    {SDLK_RIGHTBRACKET, VK_RIGHTBRACKET},
    {SDLK_QUOTE, VK_QUOTE},
};

/// What the keypad's 1 to 9, 0 and point do while Num Lock is off.
constexpr int kKeypadNavigation[] = {VK_END,  VK_DOWN, VK_NEXT,  VK_LEFT,   0,        VK_RIGHT,
                                     VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT, VK_DELETE};

/// 0 for a key without a code.
int ToVirtualKey(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return key.sym;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return VK_F1 + (key.sym - SDLK_F1);
    // Must come before the digits below, which would otherwise win with Num Lock off. SDL numbers
    // these keys 1 to 9, 0, point: 7 has index 6 and gives VK_HOME, while 5 gives 0, no code.
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_PERIOD && !(key.mod & KMOD_NUM))
        return kKeypadNavigation[key.sym - SDLK_KP_1];
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + (key.sym - SDLK_KP_1);
    for (const auto& [sym, code] : kKeys)
        if (sym == key.sym)
            return code;
    // A layout without Latin letters still has its shortcuts, on the keys where those letters would be.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return 'A' + (key.scancode - SDL_SCANCODE_A);
    return 0;
}

/// The character of a key that SDL makes no text for; 0 when it has none.
uint32_t ToControlCharacter(int key, bool ctrl) {
    // Ctrl+C gives 67 - 65 + 1 = 3. With Ctrl held, keys other than letters give nothing, not even
    // Enter or Tab.
    if (ctrl)
        return key >= 'A' && key <= 'Z' ? key - 'A' + 1 : 0;
    return key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE ? key : 0;
}

} // namespace

Area FitFrame(Size frame, Size window) {
    if (frame.width <= 0 || frame.height <= 0)
        return {0, 0, window.width, window.height};
    // The tighter side decides. A frame of 800 x 600 in a window of 1920 x 1080 gets width
    // min(1920, 1440) and height min(1080, 1440), so 1440 x 1080, placed at x = 240, y = 0.
    const int width = std::min(window.width, frame.width * window.height / frame.height);
    const int height = std::min(window.height, frame.height * window.width / frame.width);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

void InputTranslator::SetSizes(Size frame, Size window) {
    mFrame = frame;
    mView = FitFrame(frame, window);
}

std::vector<Message> InputTranslator::Translate(const SDL_Event& event) {
    std::vector<Message> messages;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event);
    case SDL_TEXTINPUT:
        // SDL sends the text after its key press, so mSystemKey already tells about that key.
        if (!mSystemKey)
            for (const wchar_t character : text::ToWide(event.text.text))
                messages.push_back({.id = WM_CHAR, .wParam = static_cast<uint32_t>(character)});
        break;
    case SDL_MOUSEMOTION:
        messages.push_back({.id = WM_MOUSEMOVE, .lParam = PackPosition(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEWHEEL:
        // At most 100 * 120 = 12000, which fits a signed word. A purely sideways scroll has y = 0
        // and makes no message.
        if (const int notches = std::clamp(event.wheel.y, -kMaxWheelNotches, kMaxWheelNotches))
            messages.push_back({.id = WM_MOUSEWHEEL, .wParam = PackWords(0, notches * kWheelDelta)});
        break;
    }
    return messages;
}

std::vector<Message> InputTranslator::TranslateKey(const SDL_Event& event) {
    const SDL_Keysym& keysym = event.key.keysym;
    const bool ctrl = keysym.mod & KMOD_CTRL;
    const bool alt = keysym.mod & KMOD_ALT;
    const bool system = alt && !ctrl;
    // On many layouts the right Alt key is the one that types further characters.
    mSystemKey = system && (keysym.mod & KMOD_LALT);

    const int key = ToVirtualKey(keysym);
    // Tested after mSystemKey is set, so that a key without a code still updates it.
    if (key == 0)
        return {};
    if (event.type == SDL_KEYUP)
        return {{.id = system ? WM_SYSKEYUP : WM_KEYUP, .wParam = static_cast<uint32_t>(key)}};

    std::vector<Message> messages{
        {.id = system ? WM_SYSKEYDOWN : WM_KEYDOWN, .wParam = static_cast<uint32_t>(key)}};
    // Ctrl+C thus sends WM_KEYDOWN with 67 and then WM_CHAR with 3; with Alt held as well, only
    // the key message goes out.
    if (const uint32_t character = ToControlCharacter(key, ctrl); character != 0 && !alt)
        messages.push_back({.id = WM_CHAR, .wParam = character});
    return messages;
}

std::vector<Message> InputTranslator::TranslateButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& mouse = event.button;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    bool second = false;
    if (down) {
        // Distances are in window pixels, before scaling. The unsigned subtraction stays right
        // when the timestamp wraps round.
        second = mFirstPress && mFirstPress->button == mouse.button &&
                 mouse.timestamp - mFirstPress->time <= kDoubleClickMilliseconds &&
                 std::abs(mouse.x - mFirstPress->position.x) <= kDoubleClickPixels &&
                 std::abs(mouse.y - mFirstPress->position.y) <= kDoubleClickPixels;
        mFirstPress = Press{mouse.button, mouse.timestamp, {mouse.x, mouse.y}};
        // Forgetting the pair makes a quick third press a plain one again, not another double
        // click.
        if (second)
            mFirstPress.reset();
    }

    Message message{.lParam = PackPosition(mouse.x, mouse.y)};
    if (mouse.button == SDL_BUTTON_LEFT)
        message.id = !down ? WM_LBUTTONUP : second ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    else if (mouse.button == SDL_BUTTON_RIGHT)
        message.id = !down ? WM_RBUTTONUP : second ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    else if (mouse.button == SDL_BUTTON_MIDDLE)
        message.id = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    else
        return {};
    return {message};
}

uint32_t InputTranslator::PackPosition(int x, int y) const {
    // Without a frame or view size there is nothing to scale by, so window coordinates go out
    // unchanged.
    if (mFrame.width <= 0 || mView.width <= 0 || mView.height <= 0)
        return PackWords(x, y);
    const auto scale = [](int offset, int to, int from) {
        // Rounding down keeps points just left of or above the view negative: at 800 to 1440,
        // offset -1 gives -0.56 and so -1, where truncation would give 0, inside the frame.
        // Positions outside are not clamped.
        return static_cast<int>(std::floor(static_cast<double>(offset) * to / from));
    };
    return PackWords(scale(x - mView.x, mFrame.width, mView.width),
                     scale(y - mView.y, mFrame.height, mView.height));
}

} // namespace larkmead::os
