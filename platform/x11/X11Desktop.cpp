#include "platform/x11/X11Desktop.h"

#include "platform/MonitorLayout.h"
#include "platform/x11/ShmFrames.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#ifdef ZANDREL_HAVE_XRANDR
#include <X11/extensions/Xrandr.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>

namespace zandrel::platform {

namespace {

// Windows vanish between two calls as a matter of course: a request about a window
// that is gone must fail that call, not end the program (Xlib's default handler exits).
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The key symbol of a key the program sends.
KeySym KeySymOf(Key key) {
    if (key >= Key::Digit0 && key <= Key::Digit9) return XK_0 + (int(key) - int(Key::Digit0));
    switch (key) {
    case Key::Control: return XK_Control_L;
    case Key::Plus: return XK_equal;  // the key that bears "+" above "="
    case Key::Minus: return XK_minus;
    default: return 0;
    }
}

// The logical button of a role: X numbers the pointer's buttons 1 (primary), 2
// (middle) and 3 (secondary) after the pointer mapping.
unsigned LogicalButton(MouseButton button) {
    switch (button) {
    case MouseButton::Primary: return Button1;
    case MouseButton::Middle: return Button2;
    case MouseButton::Secondary: return Button3;
    }
    return Button1;
}

// A window property as one request reads it: its type (None when the window has no
// such property, or not of the type asked for), its format and its items, freed with it.
class Property {
public:
    Property(Display* dpy, Window w, Atom property, Atom wanted, long maxItems32) {
        unsigned long after = 0;
        if (XGetWindowProperty(dpy, w, property, 0, maxItems32, False, wanted, &type_, &format_, &items_, &after,
                               &data_) != Success) {
            type_ = None;
            data_ = nullptr;
        }
    }
    ~Property() {
        if (data_) XFree(data_);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    Atom type() const { return type_; }
    // The items of a property of 8-bit format and the type; nothing otherwise.
    std::optional<std::string_view> text(Atom wanted) const {
        if (!data_ || format_ != 8 || type_ != wanted) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(data_), items_);
    }
    // The items of a property of 32-bit format, which Xlib hands over as longs.
    std::vector<unsigned long> longs() const {
        if (!data_ || format_ != 32) return {};
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data_);
        return std::vector<unsigned long>(values, values + items_);
    }

private:
    Atom type_ = None;
    int format_ = 0;
    unsigned long items_ = 0;
    unsigned char* data_ = nullptr;
};

}  // namespace

struct X11Desktop::Impl {
    Display* dpy = nullptr;
    int screen = 0;
    Window root = 0;
    XErrorHandler previousHandler = nullptr;
    Atom wmState = 0, netWmName = 0, utf8String = 0, netActiveWindow = 0, netWmState = 0, netWmStateHidden = 0,
         netSupportingWmCheck = 0;

    // Shared-memory frames the screen is read into; none when the server cannot share.
    std::shared_ptr<ShmFrames> frames;

    ~Impl() {
        if (frames) frames->close();
        if (dpy) XCloseDisplay(dpy);
        if (previousHandler) XSetErrorHandler(previousHandler);
    }

    bool attributes(Window w, XWindowAttributes& a) const {
        if (!dpy || w == 0) return false;
        return XGetWindowAttributes(dpy, w, &a) != 0;
    }

    // Children bottom to top, as the server keeps the stacking order; the parent too.
    std::vector<Window> children(Window w, Window* parent = nullptr) const {
        std::vector<Window> out;
        Window rootReturn = 0, parentReturn = 0;
        Window* list = nullptr;
        unsigned int n = 0;
        if (dpy && XQueryTree(dpy, w, &rootReturn, &parentReturn, &list, &n)) {
            out.assign(list, list + n);
            if (list) XFree(list);
        }
        if (parent) *parent = parentReturn;
        return out;
    }

    bool hasProperty(Window w, Atom property) const {
        return Property(dpy, w, property, AnyPropertyType, 0).type() != None;
    }

    // The 32-bit values of a property, at most `max`.
    std::vector<unsigned long> cardinals(Window w, Atom property, Atom type, long max = 64) const {
        return Property(dpy, w, property, type, max).longs();
    }

    // The client window in a root child: the one holding WM_STATE (depth first), or the
    // child itself when no window manager has marked any.
    Window clientOf(Window frame) const {
        if (hasProperty(frame, wmState)) return frame;
        std::vector<Window> stack = children(frame);
        std::reverse(stack.begin(), stack.end());
        size_t visited = 0;
        while (!stack.empty() && visited++ < 4096) {
            const Window w = stack.back();
            stack.pop_back();
            if (hasProperty(w, wmState)) return w;
            std::vector<Window> inner = children(w);
            stack.insert(stack.end(), inner.rbegin(), inner.rend());
        }
        return frame;
    }

    // The root child that holds the window; 0 for the root or an unknown window.
    Window frameOf(Window w) const {
        for (int depth = 0; depth < 64 && w != 0 && w != root; ++depth) {
            Window parent = 0;
            children(w, &parent);
            if (parent == 0) return 0;
            if (parent == root) return w;
            w = parent;
        }
        return 0;
    }

    bool isTopLevel(Window w) const {
        const Window frame = frameOf(w);
        return frame != 0 && clientOf(frame) == w;
    }

    // The window's outer rectangle in root coordinates, right and bottom one past.
    bool outerRect(Window w, Rect& out) const {
        if (w == root) {
            out = Rect{0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)};
            return true;
        }
        if (w == 0) return false;
        // Few round trips: every capture asks this first. A window that is a child of
        // the root (no window manager) is its own frame and needs no more questions.
        const Window frame = frameOf(w);
        const Window outer = frame != 0 && (frame == w || clientOf(frame) == w) ? frame : w;
        Window unusedRoot = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // The outer corner, border included, in the parent's coordinates.
        if (!XGetGeometry(dpy, outer, &unusedRoot, &x, &y, &width, &height, &border, &depth)) return false;
        if (outer != frame) {
            if (!XTranslateCoordinates(dpy, outer, root, 0, 0, &x, &y, &child)) return false;
            x -= int(border);
            y -= int(border);
        }
        out = Rect{x, y, x + int(width + 2 * border), y + int(height + 2 * border)};
        return true;
    }

    // The outer corner of a window in root coordinates with one round trip: which
    // window holds it (its frame or itself) and that window's border are kept for a
    // second, so a capture asks the server only where that window is now. A frame the
    // window manager replaced in the meantime is gone, and the question fails over to
    // outerRect's full path.
    struct Placement {
        Window outer = 0;
        int border = 0;
        std::chrono::steady_clock::time_point found;
    };
    static constexpr std::chrono::seconds PlacementLife{1};
    static constexpr size_t MaxPlacements = 64;
    mutable std::unordered_map<Window, Placement> placements;

    bool outerCorner(Window w, int& x, int& y) const {
        if (w == root) {
            x = y = 0;
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        auto it = placements.find(w);
        if (it != placements.end() && now - it->second.found < PlacementLife) {
            Window child = 0;
            if (XTranslateCoordinates(dpy, it->second.outer, root, 0, 0, &x, &y, &child)) {
                x -= it->second.border;
                y -= it->second.border;
                return true;
            }
        }
        if (it != placements.end()) placements.erase(it);
        Rect r;
        if (!outerRect(w, r)) return false;
        x = r.left;
        y = r.top;
        const Window frame = frameOf(w);
        const Window outer = frame != 0 && (frame == w || clientOf(frame) == w) ? frame : w;
        Window unusedRoot = 0;
        int ox = 0, oy = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(dpy, outer, &unusedRoot, &ox, &oy, &width, &height, &border, &depth)) return true;
        if (placements.size() >= MaxPlacements) placements.clear();
        placements[w] = Placement{outer, int(border), now};
        return true;
    }

    // The monitors as RandR 1.5 reports them (the active ones); none without it.
    bool hasMonitors = false;
    std::vector<Rect> monitors() const {
        std::vector<Rect> out;
#ifdef ZANDREL_HAVE_XRANDR
        if (!hasMonitors) return out;
        int n = 0;
        XRRMonitorInfo* list = XRRGetMonitors(dpy, root, True, &n);
        for (int i = 0; list && i < n; ++i) {
            const XRRMonitorInfo& m = list[i];
            if (m.width > 0 && m.height > 0) out.push_back(Rect{m.x, m.y, m.x + m.width - 1, m.y + m.height - 1});
        }
        if (list) XRRFreeMonitors(list);
#endif
        return out;
    }

    unsigned long pixelOf(ColorRef c) const {
        const Visual* v = DefaultVisual(dpy, screen);
        const auto place = [](unsigned long mask, uint8_t value) -> unsigned long {
            if (mask == 0) return 0;
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            int bits = 0;
            while ((mask >> (shift + bits)) & 1) ++bits;
            const unsigned long scaled = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
            return (scaled << shift) & mask;
        };
        return place(v->red_mask, RedOf(c)) | place(v->green_mask, GreenOf(c)) | place(v->blue_mask, BlueOf(c));
    }
};

X11Desktop::X11Desktop(const std::string& displayName) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.dpy = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!d.dpy) return;
    d.previousHandler = XSetErrorHandler(IgnoreXErrors);
    d.screen = DefaultScreen(d.dpy);
    d.root = RootWindow(d.dpy, d.screen);
    d.wmState = XInternAtom(d.dpy, "WM_STATE", False);
    d.netWmName = XInternAtom(d.dpy, "_NET_WM_NAME", False);
    d.utf8String = XInternAtom(d.dpy, "UTF8_STRING", False);
    d.netActiveWindow = XInternAtom(d.dpy, "_NET_ACTIVE_WINDOW", False);
    d.netWmState = XInternAtom(d.dpy, "_NET_WM_STATE", False);
    d.netWmStateHidden = XInternAtom(d.dpy, "_NET_WM_STATE_HIDDEN", False);
    d.netSupportingWmCheck = XInternAtom(d.dpy, "_NET_SUPPORTING_WM_CHECK", False);
    d.frames = ShmFrames::open(d.dpy, d.screen);
#ifdef ZANDREL_HAVE_XRANDR
    int event = 0, error = 0, major = 0, minor = 0;
    d.hasMonitors = XRRQueryExtension(d.dpy, &event, &error) && XRRQueryVersion(d.dpy, &major, &minor) &&
                    (major > 1 || (major == 1 && minor >= 5));
#endif
}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isOpen() const { return impl_->dpy != nullptr; }

bool X11Desktop::hasWindowManager() const {
    if (!isOpen()) return false;
    const std::vector<unsigned long> check = impl_->cardinals(impl_->root, impl_->netSupportingWmCheck, XA_WINDOW, 1);
    return !check.empty() && check[0] != 0;
}

WindowHandle X11Desktop::desktopWindow() const { return impl_->root; }

bool X11Desktop::windowRect(WindowHandle window, Rect& out) const {
    return isOpen() && impl_->outerRect(Window(window), out);
}

Picture X11Desktop::captureArea(WindowHandle window, const Rect& area) {
    if (!isOpen() || area.empty() || area.width() > 16384 || area.height() > 16384) return {};
    Impl& d = *impl_;
    int cornerX = 0, cornerY = 0;
    if (!d.outerCorner(Window(window), cornerX, cornerY)) return {};
    const int64_t left = int64_t(cornerX) + area.left;
    const int64_t top = int64_t(cornerY) + area.top;
    // The part that lies on the screen.
    const int64_t sw = DisplayWidth(d.dpy, d.screen), sh = DisplayHeight(d.dpy, d.screen);
    const int64_t x1 = std::max<int64_t>(left, 0), y1 = std::max<int64_t>(top, 0);
    const int64_t x2 = std::min<int64_t>(left + area.width(), sw), y2 = std::min<int64_t>(top + area.height(), sh);
    const bool onScreen = x1 < x2 && y1 < y2;
    const bool whole = onScreen && x1 == left && y1 == top && x2 - x1 == area.width() && y2 - y1 == area.height();

    ShmFrames::Frame* frame = onScreen && d.frames ? d.frames->grab(d.root, int(x1), int(y1), unsigned(x2 - x1),
                                                                   unsigned(y2 - y1))
                                                   : nullptr;
    XImage* image = frame ? nullptr
                    : onScreen ? XGetImage(d.dpy, d.root, int(x1), int(y1), unsigned(x2 - x1), unsigned(y2 - y1),
                                           AllPlanes, ZPixmap)
                               : nullptr;
    const XImage* shown = frame ? &ShmFrames::image(*frame) : image;
    const bool direct = shown && shown->bits_per_pixel == 32 && shown->byte_order == LSBFirst &&
                        shown->red_mask == 0xFF0000 && shown->green_mask == 0xFF00 && shown->blue_mask == 0xFF;
    // The screen's own pixels in the picture's layout, all of the area: the frame the
    // server wrote them into becomes the picture.
    if (frame && direct && whole) return d.frames->lend(*frame);

    Picture picture = Picture::create(int32_t(area.width()), int32_t(area.height()), 32);  // black
    if (picture && shown) {
        const int32_t dx = int32_t(x1 - left), dy = int32_t(y1 - top);
        for (int32_t y = 0; y < int32_t(y2 - y1); ++y) {
            uint8_t* row = picture.row(dy + y);
            if (direct) {
                std::memcpy(row + size_t(dx) * 4, shown->data + size_t(y) * size_t(shown->bytes_per_line),
                            size_t(x2 - x1) * 4);
                continue;
            }
            for (int32_t x = 0; x < int32_t(x2 - x1); ++x) {
                const unsigned long p = XGetPixel(const_cast<XImage*>(shown), x, y);
                const auto channel = [p](unsigned long mask) -> uint8_t {
                    if (mask == 0) return 0;
                    int shift = 0;
                    while (!((mask >> shift) & 1)) ++shift;
                    const unsigned long max = mask >> shift;
                    return uint8_t(((p & mask) >> shift) * 255 / max);
                };
                picture.setPixel(dx + x, dy + y,
                                 Rgb(channel(shown->red_mask), channel(shown->green_mask), channel(shown->blue_mask)));
            }
        }
    }
    if (image) XDestroyImage(image);
    return picture;
}

void X11Desktop::drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) {
    if (!isOpen() || frame.empty()) return;
    Impl& d = *impl_;
    Rect placed;
    if (!d.outerRect(Window(window), placed)) return;
    const bool onRoot = Window(window) == d.root;
    XGCValues values{};
    values.foreground = d.pixelOf(pen);
    values.subwindow_mode = IncludeInferiors;  // over whatever windows show there
    GC gc = XCreateGC(d.dpy, d.root, GCForeground | GCSubwindowMode, &values);
    XDrawRectangle(d.dpy, d.root, gc, (onRoot ? 0 : placed.left) + frame.left, (onRoot ? 0 : placed.top) + frame.top,
                   unsigned(frame.width() - 1), unsigned(frame.height() - 1));
    XFreeGC(d.dpy, gc);
    XFlush(d.dpy);
}

std::vector<WindowHandle> X11Desktop::topLevelWindows() const {
    std::vector<WindowHandle> out;
    if (!isOpen()) return out;
    std::vector<Window> frames = impl_->children(impl_->root);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {  // front to back
        XWindowAttributes a;
        if (!impl_->attributes(*it, a) || a.c_class == InputOnly) continue;
        out.push_back(impl_->clientOf(*it));
    }
    return out;
}

std::vector<WindowHandle> X11Desktop::descendants(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    if (!isOpen()) return out;
    // Each child before its own descendants, siblings front to back.
    std::vector<Window> stack = impl_->children(Window(parent));  // bottom to top: the front is last
    while (!stack.empty() && out.size() < 65536) {
        const Window w = stack.back();
        stack.pop_back();
        out.push_back(w);
        std::vector<Window> inner = impl_->children(w);
        stack.insert(stack.end(), inner.begin(), inner.end());
    }
    return out;
}

bool X11Desktop::isWindow(WindowHandle window) const {
    XWindowAttributes a;
    return isOpen() && impl_->attributes(Window(window), a);
}

bool X11Desktop::isVisible(WindowHandle window) const {
    XWindowAttributes a;
    if (!isOpen() || !impl_->attributes(Window(window), a)) return false;
    // A window manager unmaps the windows it iconifies; they stay "shown", minimised.
    return a.map_state != IsUnmapped || isMinimized(window);
}

bool X11Desktop::isMinimized(WindowHandle window) const {
    if (!isOpen()) return false;
    const Impl& d = *impl_;
    const std::vector<unsigned long> state = d.cardinals(Window(window), d.wmState, d.wmState, 2);
    if (!state.empty() && state[0] == IconicState) return true;
    for (unsigned long atom : d.cardinals(Window(window), d.netWmState, XA_ATOM))
        if (atom == d.netWmStateHidden) return true;
    return false;
}

std::string X11Desktop::className(WindowHandle window) const {
    if (!isOpen()) return {};
    XClassHint hint{};
    if (!XGetClassHint(impl_->dpy, Window(window), &hint)) return {};
    std::string name = hint.res_class && *hint.res_class ? hint.res_class : hint.res_name ? hint.res_name : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

bool X11Desktop::setWindowClass(WindowHandle window, const std::string& name) {
    if (!isOpen() || window == 0) return false;
    std::string resName = name, resClass = name;
    XClassHint hint{resName.data(), resClass.data()};
    XSetClassHint(impl_->dpy, Window(window), &hint);
    XFlush(impl_->dpy);
    return true;
}

std::string X11Desktop::windowTitle(WindowHandle window) const {
    if (!isOpen()) return {};
    const Impl& d = *impl_;
    {
        // In a block: the property's data is freed before the fallback's request.
        const Property name(d.dpy, Window(window), d.netWmName, d.utf8String, 16384);
        if (const auto title = name.text(d.utf8String)) return std::string(*title);
    }
    XTextProperty text{};
    if (!XGetWMName(d.dpy, Window(window), &text) || !text.value) return {};
    std::string title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(d.dpy, &text, &list, &count) >= Success && list && count > 0) title = list[0];
    if (list) XFreeStringList(list);
    XFree(text.value);
    return title;
}

WindowHandle X11Desktop::parentWindow(WindowHandle window) const {
    if (!isOpen() || Window(window) == impl_->root || impl_->isTopLevel(Window(window))) return 0;
    Window parent = 0;
    impl_->children(Window(window), &parent);
    return parent == impl_->root ? 0 : parent;
}

WindowHandle X11Desktop::windowFromPoint(Point screen) const {
    if (!isOpen()) return 0;
    const Impl& d = *impl_;
    Window current = d.root;
    for (int depth = 0; depth < 64; ++depth) {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d.dpy, d.root, current, screen.x, screen.y, &x, &y, &child) || child == None) break;
        current = child;
    }
    if (current == d.root) return d.root;
    // On a window manager's decoration the window is the client it frames; inside the
    // client, the deepest window there.
    const Window frame = d.frameOf(current);
    const Window client = frame ? d.clientOf(frame) : current;
    for (Window w = current; w != 0;) {
        if (w == client) return current;
        if (w == frame) break;
        Window parent = 0;
        d.children(w, &parent);
        w = parent;
    }
    return client;
}

WindowHandle X11Desktop::foregroundWindow() const {
    if (!isOpen()) return 0;
    const Impl& d = *impl_;
    if (hasWindowManager()) {
        const std::vector<unsigned long> active = d.cardinals(d.root, d.netActiveWindow, XA_WINDOW, 1);
        if (!active.empty()) return active[0];
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d.dpy, &focus, &revert);
    if (focus == None) return 0;
    if (focus == PointerRoot) {
        // The keyboard follows the pointer: the top-level window under it has the keys.
        Window rootReturn = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (!XQueryPointer(d.dpy, d.root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask) || child == None) return 0;
        return d.clientOf(child);
    }
    const Window frame = d.frameOf(focus);
    return frame ? d.clientOf(frame) : 0;
}

bool X11Desktop::setForegroundWindow(WindowHandle window) {
    if (!isWindow(window)) return false;
    Impl& d = *impl_;
    const Window w = Window(window);
    if (hasWindowManager()) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = d.netActiveWindow;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // asked for by a tool acting for the user
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d.dpy, d.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        const Window frame = d.frameOf(w);
        XRaiseWindow(d.dpy, frame ? frame : w);
        XSetInputFocus(d.dpy, w, RevertToParent, CurrentTime);
    }
    XSync(d.dpy, False);
    return true;
}

bool X11Desktop::resizeWindow(WindowHandle window, int32_t width, int32_t height) {
    if (!isOpen()) return false;
    Impl& d = *impl_;
    Rect outer;
    XWindowAttributes a;
    if (!d.outerRect(Window(window), outer) || !d.attributes(Window(window), a)) return false;
    // The frame keeps its own size around the client.
    const int64_t extraW = (outer.right - outer.left) - a.width, extraH = (outer.bottom - outer.top) - a.height;
    const int64_t w = int64_t(width) - extraW, h = int64_t(height) - extraH;
    if (w < 1 || h < 1 || w > 32767 || h > 32767) return false;
    XResizeWindow(d.dpy, Window(window), unsigned(w), unsigned(h));
    XSync(d.dpy, False);
    return true;
}

int32_t DisplayScaleFromResources(std::string_view resources) {
    constexpr std::string_view Key = "Xft.dpi:";
    constexpr double UnscaledDpi = 96;
    size_t line = 0;
    while (line < resources.size()) {
        size_t end = resources.find('\n', line);
        if (end == std::string_view::npos) end = resources.size();
        std::string_view text = resources.substr(line, end - line);
        line = end + 1;
        if (text.substr(0, Key.size()) != Key) continue;
        text.remove_prefix(Key.size());
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        const std::string number(text.substr(0, std::min<size_t>(text.size(), 32)));
        char* after = nullptr;
        const double dpi = std::strtod(number.c_str(), &after);
        if (after == number.c_str() || !std::isfinite(dpi) || dpi <= 0 || dpi > 96 * 10) return 100;
        return int32_t(std::lround(dpi * 100 / UnscaledDpi));
    }
    return 100;
}

bool X11Desktop::seesOnlyX11Windows() const {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland;
}

int32_t X11Desktop::displayScalePercent(WindowHandle) const {
    if (!isOpen()) return 100;
    const Impl& d = *impl_;
    // Read from the server each time: XResourceManagerString keeps the value the
    // display was opened with.
    const Property resources(d.dpy, d.root, XA_RESOURCE_MANAGER, XA_STRING, 65536);
    const auto text = resources.text(XA_STRING);
    return text ? DisplayScaleFromResources(*text) : 100;
}

unsigned PhysicalButton(unsigned logical, std::span<const unsigned char> mapping) {
    for (size_t i = 0; i < mapping.size(); ++i)
        if (mapping[i] == logical) return unsigned(i + 1);
    return logical > mapping.size() ? logical : 0;
}

void X11Desktop::movePointerTo(Point screen) {
    if (!isOpen()) return;
    const Point to = KeptInside(screen, monitorAt(screen));
    XTestFakeMotionEvent(impl_->dpy, impl_->screen, to.x, to.y, CurrentTime);
    // Processed before the next event or query: a click is never overtaken by the
    // pointer query that follows it.
    XSync(impl_->dpy, False);
}

void X11Desktop::sendButton(MouseButton button, Press press) {
    if (!isOpen()) return;
    Display* dpy = impl_->dpy;
    // XTest presses physical buttons, which the pointer mapping gives their roles (swapped
    // for a left hand), as it does for the mouse's.
    unsigned char map[256] = {};
    const int n = XGetPointerMapping(dpy, map, int(sizeof map));
    const unsigned physical = PhysicalButton(LogicalButton(button), std::span(map, size_t(std::clamp(n, 0, 256))));
    if (physical) XTestFakeButtonEvent(dpy, physical, press == Press::Down ? True : False, CurrentTime);
    XSync(dpy, False);
}

void X11Desktop::sendKey(Key key, Press press) {
    if (!isOpen()) return;
    Display* dpy = impl_->dpy;
    const KeySym sym = KeySymOf(key);
    const KeyCode code = sym ? XKeysymToKeycode(dpy, sym) : 0;
    if (code) XTestFakeKeyEvent(dpy, code, press == Press::Down ? True : False, CurrentTime);
    XSync(dpy, False);
}

Point X11Desktop::cursorPosition() const {
    if (!isOpen()) return {};
    Window rootReturn = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(impl_->dpy, impl_->root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
    return Point{rx, ry};
}

bool X11Desktop::isButtonDown(MouseButton button) const {
    if (!isOpen()) return false;
    // The state mask holds logical buttons, the roles.
    Window rootReturn = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(impl_->dpy, impl_->root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
    return (mask & (Button1Mask << (LogicalButton(button) - Button1))) != 0;
}

bool X11Desktop::isKeyDown(Key key) const {
    if (!isOpen()) return false;
    Display* dpy = impl_->dpy;
    const KeySym sym = KeySymOf(key);
    const KeyCode code = sym ? XKeysymToKeycode(dpy, sym) : 0;
    if (!code) return false;
    char keys[32] = {};
    XQueryKeymap(dpy, keys);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

Rect X11Desktop::virtualDesktop() const {
    if (!isOpen()) return Rect{0, 0, -1, -1};
    return Rect{0, 0, DisplayWidth(impl_->dpy, impl_->screen) - 1, DisplayHeight(impl_->dpy, impl_->screen) - 1};
}

Rect X11Desktop::monitorAt(Point screen) const {
    if (!isOpen()) return Rect{0, 0, -1, -1};
    std::vector<Rect> monitors = impl_->monitors();
    if (monitors.empty()) monitors.push_back(virtualDesktop());
    return MonitorHolding(monitors, screen);
}

}  // namespace zandrel::platform
