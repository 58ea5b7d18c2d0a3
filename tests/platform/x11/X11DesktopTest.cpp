// The X11 desktop against a real X server (Xvfb, started by with-xvfb.sh): windows
// made by this test as another program would make them, then seen, captured and
// clicked through the backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/ClickReach.h"
#include "desktop/InputDriver.h"
#include "platform/x11/X11Desktop.h"

// Xlib's macros last: they name things gtest names too.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace zandrel::platform {
namespace {

// Another client of the display: makes windows and watches what reaches them.
class OtherProgram {
public:
    OtherProgram() : dpy_(XOpenDisplay(nullptr)) {}
    ~OtherProgram() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool ok() const { return dpy_ != nullptr; }

    // A top-level window of one colour (0xRRGGBB), mapped and drawn.
    Window window(const char* cls, const char* title, int x, int y, int w, int h, unsigned long rgb) {
        const int s = DefaultScreen(dpy_);
        XSetWindowAttributes a{};
        a.background_pixel = rgb;
        a.override_redirect = False;
        a.event_mask = ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask | ExposureMask;
        Window win = XCreateWindow(dpy_, RootWindow(dpy_, s), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        XClassHint hint{};
        std::string name = std::string(cls) + "-name";
        hint.res_name = name.data();
        hint.res_class = const_cast<char*>(cls);
        XSetClassHint(dpy_, win, &hint);
        // The title as browsers set it: UTF-8 in _NET_WM_NAME, and WM_NAME beside it.
        XStoreName(dpy_, win, "untitled");
        const Atom netWmName = XInternAtom(dpy_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
        XChangeProperty(dpy_, win, netWmName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(title),
                        int(std::strlen(title)));
        XMapWindow(dpy_, win);
        sync();
        return win;
    }
    Window child(Window parent, int x, int y, int w, int h, unsigned long rgb) {
        Window c = XCreateSimpleWindow(dpy_, parent, x, y, unsigned(w), unsigned(h), 0, 0, rgb);
        XClassHint hint{};
        char name[] = "page", cls[] = "PageArea";
        hint.res_name = name;
        hint.res_class = cls;
        XSetClassHint(dpy_, c, &hint);
        XSelectInput(dpy_, c, ButtonPressMask | ButtonReleaseMask);
        XMapWindow(dpy_, c);
        sync();
        return c;
    }
    // A window the window manager leaves alone (a menu, a tooltip, a notification), or
    // one that only takes input and shows nothing; mapped at once.
    Window popup(int x, int y, int w, int h, bool inputOnly = false) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0xFFFF00;
        Window win = inputOnly ? XCreateWindow(dpy_, DefaultRootWindow(dpy_), x, y, unsigned(w), unsigned(h), 0, 0,
                                               InputOnly, CopyFromParent, CWOverrideRedirect, &a)
                               : XCreateWindow(dpy_, DefaultRootWindow(dpy_), x, y, unsigned(w), unsigned(h), 0,
                                               CopyFromParent, InputOutput, CopyFromParent,
                                               CWOverrideRedirect | CWBackPixel, &a);
        XMapWindow(dpy_, win);
        sync();
        return win;
    }
    // A client in a frame as a window manager puts it: the frame a child of the root,
    // the client inside it with WM_STATE. Returns the frame.
    Window frame(Window client, int x, int y, int w, int h) {
        const Window f = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), x, y, unsigned(w), unsigned(h), 0, 0, 0x808080);
        XMapWindow(dpy_, f);
        XReparentWindow(dpy_, client, f, 4, 24);
        const Atom wmState = XInternAtom(dpy_, "WM_STATE", False);
        const long normal[2] = {1, 0};
        XChangeProperty(dpy_, client, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(normal), 2);
        XMapWindow(dpy_, client);
        sync();
        return f;
    }
    void sync() {
        XSync(dpy_, False);
        // Let the server paint backgrounds before anyone captures.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The events that reached this program's windows since the last call.
    std::vector<XEvent> events() {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        XSync(dpy_, False);
        std::vector<XEvent> out;
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type != Expose && e.type != MappingNotify) out.push_back(e);
        }
        return out;
    }
    Display* display() { return dpy_; }

private:
    Display* dpy_;
};

class X11DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run through with-xvfb.sh)";
        ASSERT_TRUE(desktop.isOpen());
        ASSERT_TRUE(other.ok());
    }

    X11Desktop desktop;
    OtherProgram other;
};

TEST_F(X11DesktopTest, TopLevelWindowsInStackingOrderWithClassesAndTitles) {
    const Window back = other.window("Backmost", "Back window", 10, 10, 300, 200, 0x0000FF);
    const Window front = other.window("Chromium", "Zandrel — the game", 100, 50, 500, 420, 0x00FF00);
    const std::vector<WindowHandle> all = desktop.topLevelWindows();
    const auto at = [&](Window w) { return std::find(all.begin(), all.end(), WindowHandle(w)) - all.begin(); };
    ASSERT_LT(size_t(at(front)), all.size());
    ASSERT_LT(size_t(at(back)), all.size());
    EXPECT_LT(at(front), at(back)) << "front to back";

    EXPECT_EQ(desktop.className(front), "Chromium");
    EXPECT_EQ(desktop.windowTitle(front), "Zandrel — the game");
    // The program names a window's class as the play cycle will look for it.
    ASSERT_TRUE(desktop.setWindowClass(back, "libBRDlg"));
    EXPECT_EQ(desktop.className(back), "libBRDlg");
    EXPECT_TRUE(desktop.isWindow(front));
    EXPECT_TRUE(desktop.isVisible(front));
    EXPECT_FALSE(desktop.isMinimized(front));
    EXPECT_EQ(desktop.parentWindow(front), 0u);
    Rect r;
    ASSERT_TRUE(desktop.windowRect(front, r));
    EXPECT_EQ(r, (Rect{100, 50, 600, 470}));

    XUnmapWindow(other.display(), back);
    other.sync();
    EXPECT_FALSE(desktop.isVisible(back));
    XDestroyWindow(other.display(), back);
    other.sync();
    EXPECT_FALSE(desktop.isWindow(back));
    EXPECT_EQ(desktop.className(back), "");
    EXPECT_FALSE(desktop.windowRect(back, r));
    XDestroyWindow(other.display(), front);
    other.sync();
}

TEST_F(X11DesktopTest, DescendantsAndTheWindowUnderAPoint) {
    const Window browser = other.window("Chromium", "Browser", 50, 60, 400, 300, 0xFFFFFF);
    const Window page = other.child(browser, 10, 40, 380, 250, 0xEEEEEE);
    const Window cover = other.window("Other", "Covering", 300, 250, 300, 200, 0xFF0000);

    const std::vector<WindowHandle> inside = desktop.descendants(browser);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], WindowHandle(page));
    EXPECT_EQ(desktop.className(page), "PageArea");
    EXPECT_EQ(desktop.parentWindow(page), WindowHandle(browser));

    EXPECT_EQ(desktop.windowFromPoint({55, 65}), WindowHandle(browser)) << "on the browser, outside its page";
    EXPECT_EQ(desktop.windowFromPoint({100, 150}), WindowHandle(page));
    EXPECT_EQ(desktop.windowFromPoint({320, 280}), WindowHandle(cover)) << "covered there";
    EXPECT_EQ(desktop.windowFromPoint({5, 5}), desktop.desktopWindow());
    XDestroyWindow(other.display(), cover);
    XDestroyWindow(other.display(), browser);
    other.sync();
}

// A click goes to the topmost mapped window at its point: the window found there must
// follow every change of the stacking order, with and without a window manager's
// frames, and count windows that take input without showing anything.
TEST_F(X11DesktopTest, TheWindowUnderAPointIsTheTopmostOneAsTheStackingChanges) {
    Display* dpy = other.display();
    for (const bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "in window manager frames" : "without a window manager");
        const Window browser = other.window("Chromium", "Browser", 50, 60, 400, 300, 0xFFFFFF);
        const Window page = other.child(browser, 10, 40, 380, 250, 0xEEEEEE);
        const Window cover = other.window("Other", "Covering", 100, 120, 200, 150, 0xFF0000);
        // What the stacking requests act on: the frames, when there are.
        const Window browserTop = framed ? other.frame(browser, 50, 60, 408, 328) : browser;
        const Window coverTop = framed ? other.frame(cover, 100, 120, 208, 178) : cover;
        const Point p{190, 230};  // on the page, under the cover's client
        Window popup = 0, inputOnly = 0;
        const struct {
            const char* what;
            std::function<void()> change;
            std::function<WindowHandle()> expected;
        } steps[] = {
            {"the later window on top", [] {}, [&] { return WindowHandle(cover); }},
            {"the browser raised", [&] { XRaiseWindow(dpy, browserTop); }, [&] { return WindowHandle(page); }},
            {"the cover raised again", [&] { XRaiseWindow(dpy, coverTop); }, [&] { return WindowHandle(cover); }},
            {"the cover lowered to the bottom", [&] { XLowerWindow(dpy, coverTop); }, [&] { return WindowHandle(page); }},
            {"a popup over the page", [&] { popup = other.popup(180, 220, 40, 30); }, [&] { return WindowHandle(popup); }},
            {"the popup unmapped", [&] { XUnmapWindow(dpy, popup); }, [&] { return WindowHandle(page); }},
            {"an input-only window over the page", [&] { inputOnly = other.popup(150, 200, 100, 100, true); },
             [&] { return WindowHandle(inputOnly); }},
            {"the input-only window destroyed", [&] { XDestroyWindow(dpy, inputOnly); }, [&] { return WindowHandle(page); }},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            other.sync();
            const WindowHandle expected = step.expected();
            EXPECT_EQ(desktop.windowFromPoint(p), expected);
            EXPECT_EQ(ClickReaches(desktop, browser, p), expected == WindowHandle(page));
        }
        if (framed) {
            // On the frame's title bar, the window is the client it frames.
            XRaiseWindow(dpy, coverTop);
            other.sync();
            EXPECT_EQ(desktop.windowFromPoint({150, 130}), WindowHandle(cover));
            EXPECT_FALSE(ClickReaches(desktop, browser, {150, 130}));
        }
        XDestroyWindow(dpy, popup);
        XDestroyWindow(dpy, browserTop);
        XDestroyWindow(dpy, coverTop);
        other.sync();
    }
}

TEST_F(X11DesktopTest, CapturesReadTheScreenAndBlackOutsideIt) {
    const struct {
        int32_t width, height;
    } s{int32_t(desktop.virtualDesktop().width()), int32_t(desktop.virtualDesktop().height())};
    const Window w = other.window("Paint", "Colours", s.width - 100, 20, 100, 60, 0x3366CC);
    const Window over = other.window("Over", "Over", s.width - 40, 30, 30, 20, 0xFFCC00);
    Picture p = desktop.captureArea(w, Rect{-5, 0, 109, 59});
    ASSERT_TRUE(p);
    EXPECT_EQ(p.width(), 115);
    EXPECT_EQ(p.pixel(5 + 10, 10), Rgb(0x33, 0x66, 0xCC));
    EXPECT_EQ(p.pixel(5 + 70, 15), Rgb(0xFF, 0xCC, 0x00)) << "what covers the window is what shows";
    EXPECT_EQ(p.pixel(5 + 99, 10), Rgb(0x33, 0x66, 0xCC)) << "the last column on the screen";
    EXPECT_EQ(p.pixel(5 + 100, 10), Rgb(0, 0, 0)) << "past the screen's right edge";
    Picture screen = desktop.captureArea(desktop.desktopWindow(), Rect{s.width - 90, 25, s.width - 90, 25});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen.pixel(0, 0), Rgb(0x33, 0x66, 0xCC));
    EXPECT_FALSE(desktop.captureArea(w, Rect{10, 10, 5, 5})) << "an empty rectangle";
    XDestroyWindow(other.display(), over);
    XDestroyWindow(other.display(), w);
    other.sync();
}

// A window manager's frame around a client, and a bare window with a border: the
// outer rectangle is the frame's, border included, and captures start at its corner.
TEST_F(X11DesktopTest, OuterRectanglesAreTheFramesWithTheirBorders) {
    Display* dpy = other.display();
    const Window root = DefaultRootWindow(dpy);
    const Window frame = XCreateSimpleWindow(dpy, root, 200, 150, 300, 220, 2, 0xFF0000, 0x00FF00);
    XMapWindow(dpy, frame);
    const Window client = other.window("Chromium", "Framed", 0, 0, 280, 190, 0x0000FF);
    XReparentWindow(dpy, client, frame, 10, 25);
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    const long normal[2] = {1, 0};
    XChangeProperty(dpy, client, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal),
                    2);
    XMapWindow(dpy, client);
    const Window bare = other.window("Bare", "Bordered", 600, 100, 100, 80, 0xFFFFFF);
    XSetWindowBorderWidth(dpy, bare, 3);
    XSetWindowBorder(dpy, bare, 0x000000);
    other.sync();

    const std::vector<WindowHandle> tops = desktop.topLevelWindows();
    EXPECT_NE(std::find(tops.begin(), tops.end(), WindowHandle(client)), tops.end()) << "the client stands for its frame";
    EXPECT_EQ(std::find(tops.begin(), tops.end(), WindowHandle(frame)), tops.end());
    const struct {
        Window window;
        Rect expected;
        const char* what;
    } cases[] = {
        {client, Rect{200, 150, 504, 374}, "a framed client: the frame, its border included"},
        {bare, Rect{600, 100, 706, 186}, "a bare window: its own border included"},
    };
    for (const auto& c : cases) {
        Rect r;
        ASSERT_TRUE(desktop.windowRect(c.window, r)) << c.what;
        EXPECT_EQ(r, c.expected) << c.what;
    }
    const Picture p = desktop.captureArea(client, Rect{0, 0, 59, 59});
    ASSERT_TRUE(p);
    EXPECT_EQ(p.pixel(0, 0), Rgb(0xFF, 0, 0)) << "the frame's border";
    EXPECT_EQ(p.pixel(5, 5), Rgb(0, 0xFF, 0)) << "the frame";
    EXPECT_EQ(p.pixel(2 + 10 + 5, 2 + 25 + 5), Rgb(0, 0, 0xFF)) << "the client inside it";
    // Moved at once after a capture: the next capture starts at the new corner.
    for (const Window moved : {frame, bare}) {
        XMoveWindow(dpy, moved, 250, 300);
        other.sync();
        const Window shown = moved == frame ? client : bare;
        const Picture q = desktop.captureArea(shown, Rect{0, 0, 9, 9});
        ASSERT_TRUE(q);
        EXPECT_EQ(q.pixel(0, 0), moved == frame ? Rgb(0xFF, 0, 0) : Rgb(0, 0, 0)) << "the border at the new corner";
        EXPECT_EQ(q.pixel(5, 5), moved == frame ? Rgb(0, 0xFF, 0) : Rgb(0xFF, 0xFF, 0xFF)) << "inside";
        XMoveWindow(dpy, moved, moved == frame ? 200 : 600, moved == frame ? 150 : 100);
    }
    XDestroyWindow(dpy, bare);
    XDestroyWindow(dpy, frame);
    other.sync();
}

// Captures lend the shared frames the server wrote into: each picture must keep what
// the screen showed when it was taken, however many are alive, and outlive the desktop.
TEST_F(X11DesktopTest, EveryCaptureKeepsWhatTheScreenShowedThen) {
    const unsigned long colours[] = {0xCC2211, 0x11CC22, 0x2211CC, 0x777777, 0xABCDEF, 0x102030, 0xFEDCBA};
    static_assert(std::size(colours) > 4, "more pictures alive than frames to lend");
    const Window w = other.window("Paint", "Colours", 30, 40, 320, 240, colours[0]);  // big enough for a frame
    std::vector<Picture> taken;
    for (unsigned long c : colours) {
        XSetWindowBackground(other.display(), w, c);
        XClearWindow(other.display(), w);
        other.sync();
        taken.push_back(desktop.captureArea(w, Rect{0, 0, 319, 239}));
        ASSERT_TRUE(taken.back());
    }
    {
        X11Desktop second;  // a desktop whose pictures outlive it
        XSetWindowBackground(other.display(), w, 0x445566);
        XClearWindow(other.display(), w);
        other.sync();
        taken.push_back(second.captureArea(w, Rect{0, 0, 319, 239}));
        ASSERT_TRUE(taken.back());
    }
    const auto rgb = [](unsigned long c) { return Rgb(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)); };
    for (size_t k = 0; k < std::size(colours); ++k) {
        EXPECT_EQ(taken[k].pixel(0, 0), rgb(colours[k])) << "capture " << k;
        EXPECT_EQ(taken[k].pixel(319, 239), rgb(colours[k])) << "capture " << k;
    }
    EXPECT_EQ(taken.back().pixel(60, 40), rgb(0x445566)) << "after its desktop went";
    // Frames given back are used again, and still read right.
    taken.clear();
    for (unsigned long c : {0x010203ul, 0x040506ul}) {
        XSetWindowBackground(other.display(), w, c);
        XClearWindow(other.display(), w);
        other.sync();
        const Picture p = desktop.captureArea(w, Rect{0, 0, 319, 239});
        EXPECT_EQ(p.pixel(5, 5), rgb(c));
    }
    XDestroyWindow(other.display(), w);
    other.sync();
}

TEST_F(X11DesktopTest, ClicksLandWhereTheDriverAimsAndButtonsFollowTheMapping) {
    const Window target = other.window("Target", "Target", 200, 100, 200, 150, 0x808080);
    other.events();
    SetCurrentDesktop(&desktop);
    SetCurrentInput(&desktop);
    // A click of each role is that logical button for the program under the pointer,
    // whichever physical button the mapping gives the role.
    const auto setMapping = [&](bool leftHanded) {
        unsigned char map[32] = {};
        const int n = XGetPointerMapping(other.display(), map, 32);
        ASSERT_GE(n, 3);
        map[0] = leftHanded ? 3 : 1;
        map[2] = leftHanded ? 1 : 3;
        ASSERT_EQ(XSetPointerMapping(other.display(), map, n), MappingSuccess);
        other.sync();
    };
    struct Case {
        bool leftHanded;
        MouseButton button;
        unsigned expected;  // the X button the window receives
    } cases[] = {
        {false, MouseButton::Primary, Button1},   {true, MouseButton::Primary, Button1},
        {false, MouseButton::Secondary, Button3}, {true, MouseButton::Secondary, Button3},
        {true, MouseButton::Middle, Button2},
    };
    for (const Case& c : cases) {
        setMapping(c.leftHanded);
        ASSERT_TRUE(clickInRect(target, 50, 40, 51, 41, c.button, false, 0, 0));
        const std::vector<XEvent> events = other.events();
        ASSERT_EQ(events.size(), 2u) << c.leftHanded << int(c.button);
        EXPECT_EQ(events[0].type, ButtonPress);
        EXPECT_EQ(events[0].xbutton.button, c.expected) << c.leftHanded << int(c.button);
        EXPECT_EQ(events[0].xbutton.x, 50);
        EXPECT_EQ(events[0].xbutton.y, 40);
        EXPECT_EQ(events[1].type, ButtonRelease);
        EXPECT_EQ(events[1].xbutton.button, c.expected);
        EXPECT_EQ(desktop.cursorPosition(), (Point{250, 140}));
    }
    setMapping(false);
    SetCurrentDesktop(nullptr);
    SetCurrentInput(nullptr);
    XDestroyWindow(other.display(), target);
    other.sync();
}

TEST(PhysicalButton, TheFirstButtonThatTheMappingGivesTheRole) {
    const unsigned char usual[] = {1, 2, 3, 4, 5};
    const unsigned char leftHanded[] = {3, 2, 1, 4, 5};
    const unsigned char firstOff[] = {0, 2, 3};  // the left button disabled
    const unsigned char twice[] = {2, 2, 1};
    struct Case {
        std::span<const unsigned char> mapping;
        unsigned logical, physical;
    } cases[] = {
        {usual, Button1, 1},      {usual, Button3, 3},      {leftHanded, Button1, 3}, {leftHanded, Button3, 1},
        {leftHanded, Button2, 2}, {firstOff, Button1, 0},   {twice, Button2, 1},      {twice, Button3, 0},
        {usual, 7, 7},  // past the mapping: unmapped
        {{}, Button1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PhysicalButton(c.logical, c.mapping), c.physical) << c.logical;
}

// The monitors the display shows: the root as one on Xvfb; on the display of
// with-two-monitors.sh (which says their size), two side by side.
std::vector<Rect> ExpectedMonitors(const Rect& root) {
    const char* two = std::getenv("ZANDREL_TWO_MONITORS");
    int w = 0, h = 0;
    if (!two || std::sscanf(two, "%dx%d", &w, &h) != 2) return {root};
    return {Rect{0, 0, w - 1, h - 1}, Rect{w, 0, 2 * w - 1, h - 1}};
}

TEST_F(X11DesktopTest, TheMonitorsAreTheServersAndThePointerStaysOnThem) {
    const Rect root = desktop.virtualDesktop();
    EXPECT_EQ(root.left, 0);
    EXPECT_EQ(root.top, 0);
    EXPECT_EQ(root.width(), DisplayWidth(other.display(), DefaultScreen(other.display())));
    EXPECT_EQ(root.height(), DisplayHeight(other.display(), DefaultScreen(other.display())));
    const std::vector<Rect> monitors = ExpectedMonitors(root);
    SetCurrentInput(&desktop);
    for (const Rect& m : monitors) {
        SCOPED_TRACE(::testing::Message() << "monitor at " << m.left << "," << m.top);
        for (const Point p : {Point{m.left, m.top}, Point{m.right, m.bottom}, Point{(m.left + m.right) / 2, 300}})
            EXPECT_EQ(desktop.monitorAt(p), m) << p.x << "," << p.y;
        // The lift stops at the top of the monitor the pointer is on.
        desktop.movePointerTo(Point{m.left + 10, m.top + 40});
        liftPointer(25);
        EXPECT_EQ(desktop.cursorPosition(), (Point{m.left + 10, m.top + 15}));
        liftPointer(25);
        EXPECT_EQ(desktop.cursorPosition(), (Point{m.left + 10, m.top}));
    }
    SetCurrentInput(nullptr);
    EXPECT_EQ(desktop.monitorAt(Point{-500, 99999}), monitors.front()) << "the nearest";
    EXPECT_EQ(desktop.monitorAt(Point{root.right + 500, 10}), monitors.back()) << "the nearest";
    // A point off the root goes to its nearest pixel.
    struct Case {
        Point to, reached;
    } cases[] = {{{300, 200}, {300, 200}}, {{-40, 200}, {0, 200}}, {{root.right + 9, -3}, {root.right, 0}}};
    for (const Case& c : cases) {
        desktop.movePointerTo(c.to);
        EXPECT_EQ(desktop.cursorPosition(), c.reached) << c.to.x << "," << c.to.y;
    }
}

TEST_F(X11DesktopTest, TheZoomKeysReachTheForegroundWindow) {
    const Window browser = other.window("Chromium", "Browser", 100, 100, 300, 200, 0xFFFFFF);
    ASSERT_TRUE(desktop.setForegroundWindow(browser));
    other.sync();
    EXPECT_EQ(desktop.foregroundWindow(), WindowHandle(browser));
    other.events();
    SetCurrentInput(&desktop);
    sendZoomResetKeys();
    SetCurrentInput(nullptr);
    const std::vector<XEvent> events = other.events();
    ASSERT_EQ(events.size(), 4u);
    const int types[] = {KeyPress, KeyPress, KeyRelease, KeyRelease};
    const KeySym syms[] = {XK_Control_L, XK_0, XK_0, XK_Control_L};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].type, types[i]) << i;
        EXPECT_EQ(XLookupKeysym(const_cast<XKeyEvent*>(&events[i].xkey), 0), syms[i]) << i;
    }
    XDestroyWindow(other.display(), browser);
    other.sync();
}

TEST_F(X11DesktopTest, TheZoomStepKeysAreMinusAndPlus) {
    const Window browser = other.window("Chromium", "Browser", 100, 100, 300, 200, 0xFFFFFF);
    ASSERT_TRUE(desktop.setForegroundWindow(browser));
    other.sync();
    other.events();
    SetCurrentInput(&desktop);
    sendZoomStepKeys(-1);
    sendZoomStepKeys(1);
    SetCurrentInput(nullptr);
    const std::vector<XEvent> events = other.events();
    ASSERT_EQ(events.size(), 8u);
    const KeySym syms[] = {XK_Control_L, XK_minus, XK_minus, XK_Control_L, XK_Control_L, XK_equal, XK_equal, XK_Control_L};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(XLookupKeysym(const_cast<XKeyEvent*>(&events[i].xkey), 0), syms[i]) << i;
    XDestroyWindow(other.display(), browser);
    other.sync();
}

TEST_F(X11DesktopTest, EveryKeyOfTheProgramReachesTheForegroundWindow) {
    const Window browser = other.window("Chromium", "Browser", 100, 100, 300, 200, 0xFFFFFF);
    ASSERT_TRUE(desktop.setForegroundWindow(browser));
    other.sync();
    other.events();
    const KeySym syms[] = {XK_Control_L, XK_0, XK_1, XK_2, XK_3, XK_4,     XK_5,
                           XK_6,         XK_7, XK_8, XK_9, XK_equal, XK_minus};
    static_assert(std::size(syms) == std::size(AllKeys));
    for (size_t i = 0; i < std::size(AllKeys); ++i) {
        desktop.sendKey(AllKeys[i], Press::Down);
        desktop.sendKey(AllKeys[i], Press::Up);
        const std::vector<XEvent> events = other.events();
        ASSERT_EQ(events.size(), 2u) << i;
        EXPECT_EQ(events[0].type, KeyPress) << i;
        EXPECT_EQ(events[1].type, KeyRelease) << i;
        EXPECT_EQ(XLookupKeysym(const_cast<XKeyEvent*>(&events[0].xkey), 0), syms[i]) << i;
    }
    XDestroyWindow(other.display(), browser);
    other.sync();
}

TEST_F(X11DesktopTest, WithTheFocusFollowingThePointerTheWindowUnderItHasTheKeys) {
    const Window left = other.window("Firefox", "Left", 20, 20, 200, 150, 0xFFFFFF);
    const Window right = other.window("Chromium", "Right", 400, 20, 200, 150, 0xFFFFFF);
    XSetInputFocus(other.display(), PointerRoot, RevertToPointerRoot, CurrentTime);
    other.sync();
    SetCurrentInput(&desktop);
    moveMouseTo(100, 100);
    other.sync();
    EXPECT_EQ(desktop.foregroundWindow(), WindowHandle(left));
    moveMouseTo(500, 100);
    other.sync();
    EXPECT_EQ(desktop.foregroundWindow(), WindowHandle(right));
    moveMouseTo(1000, 700);  // over no window
    other.sync();
    EXPECT_EQ(desktop.foregroundWindow(), 0u);
    SetCurrentInput(nullptr);
    XDestroyWindow(other.display(), left);
    XDestroyWindow(other.display(), right);
    other.sync();
}

TEST(DisplayScaleFromResources, ReadsTheXftDpiLine) {
    struct Case {
        const char* text;
        int32_t percent;
    } cases[] = {
        {"", 100},
        {"Xft.dpi:\t96\n", 100},
        {"Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 125},
        {"Xft.dpi: 144.0", 150},
        {"Xft.dpi:\t168\n", 175},
        {"Xft.dpi:\t192\n", 200},
        {"Xft.dpi:\tlots\n", 100},
        {"Xft.dpi:\t-96\n", 100},
        {"Xft.dpi:\t1e300\n", 100},
        {"MyXft.dpi:\t192\n", 100},  // another resource whose name ends alike
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayScaleFromResources(c.text), c.percent) << c.text;
}

TEST_F(X11DesktopTest, TheDisplayScaleFollowsTheResourceDatabaseAsItChanges) {
    Display* dpy = other.display();
    const Window root = DefaultRootWindow(dpy);
    const auto setResources = [&](const std::string& text) {
        XChangeProperty(dpy, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        other.sync();
    };
    setResources("Xft.dpi:\t120\n");
    EXPECT_EQ(desktop.displayScalePercent(0), 125);
    setResources("Xft.dpi:\t192\n");
    EXPECT_EQ(desktop.displayScalePercent(0), 200);
    XDeleteProperty(dpy, root, XA_RESOURCE_MANAGER);
    other.sync();
    EXPECT_EQ(desktop.displayScalePercent(0), 100);
}

TEST_F(X11DesktopTest, AHeldButtonIsSeenAndResizingKeepsThePosition) {
    const Window w = other.window("Chromium", "Browser", 40, 40, 300, 200, 0xFFFFFF);
    // Held until released: a button by its role, and a key.
    for (const MouseButton b : {MouseButton::Primary, MouseButton::Secondary}) {
        EXPECT_FALSE(desktop.isButtonDown(b));
        desktop.sendButton(b, Press::Down);
        XSync(other.display(), False);
        EXPECT_TRUE(desktop.isButtonDown(b));
        EXPECT_NE(desktop.isButtonDown(MouseButton::Primary), desktop.isButtonDown(MouseButton::Secondary));
        desktop.sendButton(b, Press::Up);
        XSync(other.display(), False);
        EXPECT_FALSE(desktop.isButtonDown(b));
    }
    EXPECT_FALSE(desktop.isKeyDown(Key::Control));
    desktop.sendKey(Key::Control, Press::Down);
    EXPECT_TRUE(desktop.isKeyDown(Key::Control));
    EXPECT_FALSE(desktop.isKeyDown(Key::Digit0));
    desktop.sendKey(Key::Control, Press::Up);
    EXPECT_FALSE(desktop.isKeyDown(Key::Control));

    ASSERT_TRUE(desktop.resizeWindow(w, 353, 250));
    other.sync();
    Rect r;
    ASSERT_TRUE(desktop.windowRect(w, r));
    EXPECT_EQ(r, (Rect{40, 40, 393, 290}));
    XDestroyWindow(other.display(), w);
    other.sync();
}

TEST_F(X11DesktopTest, InAWaylandSessionOnlyX11WindowsAreSeen) {
    const char* before = std::getenv("WAYLAND_DISPLAY");
    const std::string saved = before ? before : "";
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_TRUE(desktop.seesOnlyX11Windows());
    setenv("WAYLAND_DISPLAY", "", 1);
    EXPECT_FALSE(desktop.seesOnlyX11Windows());
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(desktop.seesOnlyX11Windows());
    if (before) setenv("WAYLAND_DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace zandrel::platform
