/*
 * Opens a display connection of its own, creates an override-redirect window over the given
 * rectangle and maps it raised; its background is either a pixmap copied from the root at creation
 * or plain grey. Impl owns the connection, window and pixmap and frees them together. poll()
 * raises the window again, drains the connection's event queue and keeps only button presses, in
 * root coordinates.
 */
#include "platform/x11/X11Overlay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zandrel::platform {

struct X11Overlay::Impl {
    Display* dpy = nullptr;
    Window window = 0;
    Pixmap picture = 0;

    // Window and pixmap belong to this connection, so they are freed before it closes; without a
    // display nothing was created.
    ~Impl() {
        if (!dpy) return;
        if (window) XDestroyWindow(dpy, window);
        if (picture) XFreePixmap(dpy, picture);
        XCloseDisplay(dpy);
    }
};

X11Overlay::X11Overlay(const Rect& screen, bool snapshot, const std::string& displayName)
    : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    // Computed in 64 bits so right minus left cannot overflow; {0,0,1920,1080} gives 1920 by 1080,
    // while an empty or oversized rectangle leaves the overlay closed.
    const int64_t w = int64_t(screen.right) - screen.left, h = int64_t(screen.bottom) - screen.top;
    if (w < 1 || h < 1 || w > 32767 || h > 32767) return;
    d.dpy = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!d.dpy) return;
    const int s = DefaultScreen(d.dpy);
    const Window root = RootWindow(d.dpy, s);

    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.event_mask = ButtonPressMask;
    unsigned long mask = CWOverrideRedirect | CWEventMask;
    if (snapshot) {
        // What the screen shows there now, windows included, becomes the background the
        // server paints: the window looks like what it covers.
        d.picture = XCreatePixmap(d.dpy, root, unsigned(w), unsigned(h), unsigned(DefaultDepth(d.dpy, s)));
        XGCValues values{};
        // IncludeInferiors makes the copy take the pixels of windows on the root, not only the
        // root's own.
        values.subwindow_mode = IncludeInferiors;
        GC gc = XCreateGC(d.dpy, root, GCSubwindowMode, &values);
        XCopyArea(d.dpy, root, d.picture, gc, screen.left, screen.top, unsigned(w), unsigned(h), 0, 0);
        XFreeGC(d.dpy, gc);
        a.background_pixmap = d.picture;
        mask |= CWBackPixmap;
    } else {
        a.background_pixel = 0x808080;
        mask |= CWBackPixel;
    }
    d.window = XCreateWindow(d.dpy, root, screen.left, screen.top, unsigned(w), unsigned(h), 0, CopyFromParent,
                             InputOutput, CopyFromParent, mask, &a);
    XClassHint hint{};
    char name[] = "zandrel-cover", cls[] = "ZandrelCover";
    hint.res_name = name;
    hint.res_class = cls;
    XSetClassHint(d.dpy, d.window, &hint);
    XStoreName(d.dpy, d.window, "Cover");
    XMapRaised(d.dpy, d.window);
    // Waits until the server has handled the requests, so the window is mapped when the
    // constructor returns.
    XSync(d.dpy, False);
}

X11Overlay::~X11Overlay() = default;

bool X11Overlay::isOpen() const { return impl_->dpy && impl_->window; }

WindowHandle X11Overlay::handle() const { return impl_->window; }

std::vector<X11Overlay::Press> X11Overlay::poll() {
    std::vector<Press> out;
    if (!isOpen()) return out;
    Impl& d = *impl_;
    XRaiseWindow(d.dpy, d.window);
    XSync(d.dpy, False);
    // Drains without blocking; events other than ButtonPress are dropped.
    while (XPending(d.dpy)) {
        XEvent e;
        XNextEvent(d.dpy, &e);
        if (e.type == ButtonPress) out.push_back(Press{Point{e.xbutton.x_root, e.xbutton.y_root}, e.xbutton.button});
    }
    return out;
}

}  // namespace zandrel::platform
