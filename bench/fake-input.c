/* Moves and clicks the pointer of an X display, for bench/sample-game-cpu.
 *   fake-input click X Y
 * Built by that script; it declares the two XTest calls it needs itself, so that only the library has to be
 * installed, not its headers. */
#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>

int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(Display* display, unsigned int button, Bool press, unsigned long delay);

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc != 4 || strcmp(argv[1], "click") != 0)
        return 1;
    XTestFakeMotionEvent(display, 0, atoi(argv[2]), atoi(argv[3]), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 50);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
