/* Moves and clicks the pointer of an X display, and presses keys, for bench/sample-game-cpu.
 *   fake-input click X Y
 *   fake-input key KEYSYM...      (names as in X: a, A, Return, ...)
 * Built by that script; it declares the XTest calls it needs itself, so that only the library has to be
 * installed, not its headers. */
#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>

int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(Display* display, unsigned int button, Bool press, unsigned long delay);
int XTestFakeKeyEvent(Display* display, unsigned int keycode, Bool press, unsigned long delay);

/* Presses one key, with Shift for a capital letter. */
static int press(Display* display, const char* name) {
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (!code)
        return 0;
    const int shifted = strlen(name) == 1 && name[0] >= 'A' && name[0] <= 'Z';
    const KeyCode shift = XKeysymToKeycode(display, XStringToKeysym("Shift_L"));
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, 0);
    XTestFakeKeyEvent(display, code, True, 30);
    XTestFakeKeyEvent(display, code, False, 30);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, 0);
    XSync(display, False);
    return 1;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 2)
        return 1;
    if (strcmp(argv[1], "click") == 0 && argc == 4) {
        XTestFakeMotionEvent(display, 0, atoi(argv[2]), atoi(argv[3]), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 50);
    } else if (strcmp(argv[1], "key") == 0) {
        for (int i = 2; i < argc; ++i)
            if (!press(display, argv[i]))
                return 1;
    } else {
        return 1;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
