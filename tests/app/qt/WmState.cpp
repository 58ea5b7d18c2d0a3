// Does to a top-level window what a window manager does when its user minimises it
// ("iconic": the window is unmapped and its WM_STATE says iconic) or when the window
// shows again ("normal": WM_STATE says normal). Tests on a bare Xvfb have no window
// manager, and a program learns of its window's minimising only from that property.
// Usage: zandrel-test-wm-state WINDOW-ID iconic|normal
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool iconic = argc == 3 && std::strcmp(argv[2], "iconic") == 0;
    if (argc != 3 || (!iconic && std::strcmp(argv[2], "normal") != 0)) {
        std::fprintf(stderr, "usage: %s WINDOW-ID iconic|normal\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (!end || *end || window == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    const long state[2] = {iconic ? 3L /* IconicState */ : 1L /* NormalState */, 0 /* no icon window */};
    if (iconic) XUnmapWindow(dpy, Window(window));
    XChangeProperty(dpy, Window(window), wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}
