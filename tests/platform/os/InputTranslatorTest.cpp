/*
 * Feeds hand-made SDL events to an InputTranslator and compares the window messages that come
 * back. Small helpers build the events from zeroed structures, so a field that a helper doesn't
 * set is 0. Where cases must not influence each other, each gets a translator of its own. Where
 * the result depends on earlier events, as with double clicks, Alt shortcuts and frame sizes, one
 * translator takes the events in order.
 */
#include "platform/os/InputTranslator.h"

#include "platform/os/Keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace larkmead::os {
namespace {

using Messages = std::vector<Message>;

SDL_Event Key(SDL_Keycode sym, Uint16 mod = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array. A longer text is cut to fit and still ends with a
    // zero.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

// The time is in milliseconds. SDL's own click count stays 0, so a double click in these tests can
// come only from the times, positions and buttons of the presses.
SDL_Event Press(Uint8 button, Uint32 time, int x, int y = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.timestamp = time;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Release(Uint8 button, int x, int y) {
    SDL_Event event = Press(button, 0, x, y);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    return event;
}

SDL_Event Motion(int x, int y, Uint32 held) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = held;
    return event;
}

// A positive y is a turn away from the user, as SDL counts it, and x is a sideways tilt.
SDL_Event Wheel(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    return event;
}

TEST(OsInputTranslator, EachMouseEventGivesItsMessageAtItsPosition) {
    struct Case {
        const char* what;
        SDL_Event event;
        Messages expected;
    };
    const uint32_t at = PackWords(31, 47);
    // The turn travels in the second word of the third field, and the position stays 0. The table
    // expects 5000 notches to come out as 100, so large turns are capped before they are packed
    // into a word.
    const auto wheel = [](int delta) { return Messages{{0, WM_MOUSEWHEEL, PackWords(0, delta), 0}}; };
    // An empty list means that the event gives no message at all. Motion looks the same whether or
    // not buttons are held. Alt alone makes a key message a WM_SYSKEY one, while Ctrl and Alt
    // together leave it a plain WM_KEYUP. Without SetSizes, positions pass through unchanged, even
    // negative ones.
    const Case cases[] = {
        {"left press", Press(SDL_BUTTON_LEFT, 0, 31, 47), {{0, WM_LBUTTONDOWN, 0, at}}},
        {"left release", Release(SDL_BUTTON_LEFT, 31, 47), {{0, WM_LBUTTONUP, 0, at}}},
        {"right press", Press(SDL_BUTTON_RIGHT, 0, 31, 47), {{0, WM_RBUTTONDOWN, 0, at}}},
        {"right release", Release(SDL_BUTTON_RIGHT, 31, 47), {{0, WM_RBUTTONUP, 0, at}}},
        {"middle press", Press(SDL_BUTTON_MIDDLE, 0, 31, 47), {{0, WM_MBUTTONDOWN, 0, at}}},
        {"middle release", Release(SDL_BUTTON_MIDDLE, 31, 47), {{0, WM_MBUTTONUP, 0, at}}},
        {"side button press", Press(SDL_BUTTON_X1, 0, 31, 47), {}},
        {"side button release", Release(SDL_BUTTON_X2, 31, 47), {}},
        {"motion", Motion(31, 47, 0), {{0, WM_MOUSEMOVE, 0, at}}},
        {"motion, left held", Motion(31, 47, SDL_BUTTON_LMASK), {{0, WM_MOUSEMOVE, 0, at}}},
        {"motion, right held", Motion(31, 47, SDL_BUTTON_RMASK), {{0, WM_MOUSEMOVE, 0, at}}},
        {"motion, both held",
         Motion(31, 47, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK),
         {{0, WM_MOUSEMOVE, 0, at}}},
        {"motion off the left edge", Motion(-3, 5, 0), {{0, WM_MOUSEMOVE, 0, PackWords(-3, 5)}}},
        {"wheel away", Wheel(0, 1), wheel(kWheelDelta)},
        {"wheel towards", Wheel(0, -2), wheel(-2 * kWheelDelta)},
        {"wheel spun hard", Wheel(0, 5000), wheel(100 * kWheelDelta)},
        {"wheel tilted sideways", Wheel(3, 0), {}},
        {"key up with Alt", Key(SDLK_F4, KMOD_LALT, SDL_KEYUP), {{0, WM_SYSKEYUP, VK_F1 + 3, 0}}},
        {"key up with Ctrl and Alt", Key(SDLK_e, KMOD_LCTRL | KMOD_RALT, SDL_KEYUP), {{0, WM_KEYUP, 'E', 0}}},
        {"key without a code", Key(SDLK_AUDIOPLAY), {}},
        {"window event", SDL_Event{.type = SDL_WINDOWEVENT}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputTranslator().Translate(c.event), c.expected) << c.what;
}

TEST(OsInputTranslator, AClickIsAPressAndAReleaseOfOneButtonAndTheSecondClickIsADoubleClick) {
    // The left press at 1200 comes 200 ms and one pixel after the one at 1000, so it is a double
    // click in spite of the small motion between them. The right press at 1300 is just as near but
    // of another button, and so counts as a first press. The left press at 1600 follows the left
    // one at 1500 closely, yet the right one at 1550 breaks the pair.
    const std::pair<SDL_Event, MessageId> events[] = {
        {Press(SDL_BUTTON_LEFT, 1000, 10, 10), WM_LBUTTONDOWN},
        {Motion(11, 10, SDL_BUTTON_LMASK), WM_MOUSEMOVE},
        {Release(SDL_BUTTON_LEFT, 11, 10), WM_LBUTTONUP},
        {Press(SDL_BUTTON_LEFT, 1200, 11, 11), WM_LBUTTONDBLCLK},
        {Release(SDL_BUTTON_LEFT, 11, 11), WM_LBUTTONUP},
        {Press(SDL_BUTTON_RIGHT, 1300, 11, 11), WM_RBUTTONDOWN},
        {Release(SDL_BUTTON_RIGHT, 11, 11), WM_RBUTTONUP},
        {Press(SDL_BUTTON_RIGHT, 1400, 11, 11), WM_RBUTTONDBLCLK},
        {Release(SDL_BUTTON_RIGHT, 11, 11), WM_RBUTTONUP},
        // A press of another button in between is no part of a double click.
        {Press(SDL_BUTTON_LEFT, 1500, 11, 11), WM_LBUTTONDOWN},
        {Press(SDL_BUTTON_RIGHT, 1550, 11, 11), WM_RBUTTONDOWN},
        {Press(SDL_BUTTON_LEFT, 1600, 11, 11), WM_LBUTTONDOWN},
    };
    InputTranslator translator;
    int index = 0;
    for (const auto& [event, id] : events) {
        const Messages messages = translator.Translate(event);
        // The list must hold exactly one message before its first element is read below.
        ASSERT_EQ(messages.size(), 1u) << index;
        EXPECT_EQ(messages[0].id, id) << index++;
    }
}

TEST(OsInputTranslator, KeysGiveTheirCodeAndControlCharacter) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        MessageId id;
        uint32_t key;
        // 0 where no WM_CHAR may follow the key message.
        uint32_t character;
    };
    // Ctrl with a letter types the letter's place in the alphabet, 3 for C and 26 for Z. With Alt
    // held, Return types nothing, and neither does Ctrl+Alt+D, which is how AltGr can arrive. The
    // keypad's 7 is a digit with Num Lock, VK_NUMPAD0 + 7, and Home without it. Left and right
    // modifier keys share one code.
    const Case cases[] = {
        {SDLK_a, 0, WM_KEYDOWN, 65, 0},
        {SDLK_9, 0, WM_KEYDOWN, 57, 0},
        {SDLK_F1, 0, WM_KEYDOWN, 112, 0},
        {SDLK_F12, 0, WM_KEYDOWN, 123, 0},
        {SDLK_LEFT, 0, WM_KEYDOWN, 37, 0},
        {SDLK_DOWN, 0, WM_KEYDOWN, 40, 0},
        {SDLK_DELETE, 0, WM_KEYDOWN, 46, 0},
        {SDLK_RSHIFT, KMOD_RSHIFT, WM_KEYDOWN, 16, 0},
        {SDLK_LCTRL, KMOD_LCTRL, WM_KEYDOWN, 17, 0},
        {SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, 18, 0},
        {SDLK_BACKSPACE, 0, WM_KEYDOWN, 8, 8},
        {SDLK_TAB, 0, WM_KEYDOWN, 9, 9},
        {SDLK_KP_ENTER, 0, WM_KEYDOWN, 13, 13},
        {SDLK_ESCAPE, 0, WM_KEYDOWN, 27, 27},
        {SDLK_c, KMOD_LCTRL, WM_KEYDOWN, 'C', 3},
        {SDLK_z, KMOD_RCTRL, WM_KEYDOWN, 'Z', 26},
        {SDLK_RETURN, KMOD_LALT, WM_SYSKEYDOWN, 13, 0},
        {SDLK_d, KMOD_LCTRL | KMOD_LALT, WM_KEYDOWN, 'D', 0},
        {SDLK_KP_7, KMOD_NUM, WM_KEYDOWN, VK_NUMPAD0 + 7, 0},
        {SDLK_KP_7, 0, WM_KEYDOWN, VK_HOME, 0},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so a missing, additional or misplaced WM_CHAR fails the
        // case.
        Messages expected{{0, c.id, c.key}};
        if (c.character != 0)
            expected.push_back({0, WM_CHAR, c.character});
        EXPECT_EQ(InputTranslator().Translate(Key(c.sym, c.mod)), expected) << SDL_GetKeyName(c.sym);
    }
    // Tab types its character 9 when it goes down, and the release must not type it again.
    EXPECT_EQ(InputTranslator().Translate(Key(SDLK_TAB, 0, SDL_KEYUP)), (Messages{{0, WM_KEYUP, 9}}));
}

TEST(OsInputTranslator, TextIsTypedUnlessItBelongsToAnAltShortcut) {
    InputTranslator translator;
    // The two UTF-8 bytes of é become one character message, 0xE9.
    EXPECT_EQ(translator.Translate(Text("aé")), (Messages{{0, WM_CHAR, 'a'}, {0, WM_CHAR, 0xE9}}));
    // A text event carries no modifiers, so the translator has to remember from the key press
    // before it that the left Alt was held.
    translator.Translate(Key(SDLK_r, KMOD_LALT));
    EXPECT_EQ(translator.Translate(Text("r")), Messages{});
    // The right Alt is AltGr on many layouts, where it types characters such as @, so its text
    // must come through.
    translator.Translate(Key(SDLK_q, KMOD_RALT));
    EXPECT_EQ(translator.Translate(Text("@")), (Messages{{0, WM_CHAR, '@'}}));
}

TEST(OsInputTranslator, ASecondPressNearbyAndSoonIsADoubleClick) {
    // 400 ms and 3 pixels still make a double click, while 550 ms (1450 to 2000) or 17 pixels (13
    // to 30) don't. The press at 1450 is near enough to the one at 1400, but that one has already
    // completed a pair. The middle button has no double click: both of its presses are plain.
    const std::pair<SDL_Event, MessageId> presses[] = {
        {Press(SDL_BUTTON_LEFT, 1000, 10), WM_LBUTTONDOWN},
        {Press(SDL_BUTTON_LEFT, 1400, 13), WM_LBUTTONDBLCLK},
        {Press(SDL_BUTTON_LEFT, 1450, 13), WM_LBUTTONDOWN}, // a third starts afresh
        {Press(SDL_BUTTON_LEFT, 2000, 13), WM_LBUTTONDOWN}, // too late
        {Press(SDL_BUTTON_LEFT, 2050, 30), WM_LBUTTONDOWN}, // too far
        {Press(SDL_BUTTON_RIGHT, 2100, 30), WM_RBUTTONDOWN},
        {Press(SDL_BUTTON_RIGHT, 2150, 30), WM_RBUTTONDBLCLK},
        {Press(SDL_BUTTON_MIDDLE, 2200, 30), WM_MBUTTONDOWN},
        {Press(SDL_BUTTON_MIDDLE, 2250, 30), WM_MBUTTONDOWN},
    };
    InputTranslator translator;
    for (const auto& [event, id] : presses)
        EXPECT_EQ(translator.Translate(event).at(0).id, id) << event.button.timestamp;
}

TEST(OsInputTranslator, PositionsArePixelsOfALetterboxedFrame) {
    InputTranslator translator;
    // The frame grows by 1.6 to 1280x960, which leaves bars of 32 rows above and below. Window row
    // 991 is therefore (991 - 32) / 1.6 = 599.4, the frame's last row 599.
    translator.SetSizes({800, 600}, {1280, 1024});
    const auto positionOf = [&](int x, int y) {
        return translator.Translate(Press(SDL_BUTTON_LEFT, 0, x, y))[0].lParam;
    };
    EXPECT_EQ(positionOf(0, 32), PackWords(0, 0));
    EXPECT_EQ(positionOf(1279, 991), PackWords(799, 599));
    // One row above the picture is -1 / 1.6 = -0.6, which must round down to -1. Rounding towards
    // zero would turn a click on the bar into one on the first row.
    EXPECT_EQ(positionOf(640, 31), PackWords(400, -1));
}

} // namespace
} // namespace larkmead::os
