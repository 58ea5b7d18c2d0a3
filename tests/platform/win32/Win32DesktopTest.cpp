// The Win32 desktop against the system's own windows: windows made by this test as
// another program would make them, then seen, captured and clicked through the
// backend. Under Wine the run needs an X display, which with-xvfb-wine.sh gives it,
// and expects a desktop with no other windows on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "desktop/ClickReach.h"
#include "desktop/InputDriver.h"
#include "platform/win32/DibFrames.h"
#include "platform/win32/InputRecords.h"
#include "platform/win32/Win32Desktop.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the MinGW C++ headers may have set it
#define NOMINMAX
#endif
#include <windows.h>

namespace zandrel::platform {
namespace {

WindowHandle H(HWND w) { return WindowHandle(reinterpret_cast<uintptr_t>(w)); }

// A button or key message that reached a test window.
struct Received {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

std::vector<Received>& Inbox() {
    static std::vector<Received> inbox;
    return inbox;
}

LRESULT CALLBACK RecordingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
        Inbox().push_back({w, message, wParam, lParam});
        return 0;
    default:
        return DefWindowProcA(w, message, wParam, lParam);
    }
}

// The kinds of window the tests make: a class each, painted in one colour by its
// background brush.
struct Kind {
    const char* className;
    ColorRef colour;
};
constexpr Kind Browser{"ZandrelTestBrowser", Rgb(0x33, 0x66, 0xCC)};
constexpr Kind Cover{"ZandrelTestCover", Rgb(0xFF, 0xCC, 0x00)};
constexpr Kind Page{"ZandrelTestPage", Rgb(0x20, 0xA0, 0x40)};
constexpr Kind Paint{"ZandrelTestPaint", Rgb(0, 0, 0)};  // repainted by the test that makes it

bool Register(const Kind& kind) {
    WNDCLASSA c{};
    c.lpfnWndProc = RecordingProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.hbrBackground = CreateSolidBrush(kind.colour);  // ColorRef is a COLORREF
    c.lpszClassName = kind.className;
    return RegisterClassA(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Dispatches this thread's messages for a while: the windows are this thread's, and
// they paint, move and receive input only while it does.
void Pump(DWORD milliseconds = 60) {
    const DWORD start = GetTickCount();
    do {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

class Win32DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Kind* kind : {&Browser, &Cover, &Page, &Paint}) ASSERT_TRUE(Register(*kind)) << kind->className;
        HWND probe = CreateWindowExA(0, Browser.className, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        if (!probe) {
            const char* display = std::getenv("DISPLAY");
            if (UnderWine() && (!display || !*display))
                GTEST_SKIP() << "Wine creates no window without an X display (run through with-xvfb-wine.sh)";
            FAIL() << "CreateWindowExA failed: " << GetLastError();
        }
        DestroyWindow(probe);
        swappedBefore = GetSystemMetrics(SM_SWAPBUTTON) != 0;
        screen = ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        Inbox().clear();
    }

    void TearDown() override {
        SetCurrentInput(nullptr);
        SetCurrentDesktop(nullptr);
        SwapMouseButton(swappedBefore);
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (IsWindow(*it)) DestroyWindow(*it);
        Pump();
    }

    // A top-level window without frame or caption, so that its whole rectangle shows
    // its colour; shown, painted and in front.
    HWND window(const Kind& kind, const char* title, int x, int y, int w, int h, HWND owner = nullptr) {
        HWND created = CreateWindowExA(0, kind.className, title, WS_POPUP | WS_VISIBLE, x, y, w, h, owner, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        if (created) made.push_back(created);
        Pump();
        return created;
    }
    // A child at (x, y) of the parent's client area, which for these frameless windows
    // is the whole window.
    HWND child(const Kind& kind, HWND parent, int x, int y, int w, int h) {
        HWND created = CreateWindowExA(0, kind.className, "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        if (created) made.push_back(created);
        Pump();
        return created;
    }
    // Input goes to the window once the system has done with its change of
    // foreground and pointer: under Wine the X server's focus and pointer events for it
    // come a little later and set Wine's modifier keys back to the X keyboard's state,
    // which would undo a Ctrl pressed before them.
    static void settle() { Pump(250); }
    // Where the window stands in the front-to-back list of top-level windows; -1 when
    // it is not there.
    ptrdiff_t placeOf(HWND w) const {
        const std::vector<WindowHandle> all = desktop.topLevelWindows();
        const auto it = std::find(all.begin(), all.end(), H(w));
        return it == all.end() ? -1 : it - all.begin();
    }
    // The messages received since the last call.
    static std::vector<Received> received() {
        Pump();
        std::vector<Received> out;
        out.swap(Inbox());
        return out;
    }

    struct ScreenSize {
        int32_t width = 0, height = 0;  // the primary monitor's
    };

    Win32Desktop desktop;
    ScreenSize screen;
    bool swappedBefore = false;  // the user's setting, which a test may change
    std::vector<HWND> made;
};

TEST_F(Win32DesktopTest, TopLevelWindowsComeFrontToBackWithClassesTitlesAndRectangles) {
    HWND back = window(Cover, "Back window", 10, 10, 300, 200);
    HWND front = window(Browser, "Zandrel - the game", 100, 50, 500, 420);
    ASSERT_TRUE(back && front);

    ASSERT_TRUE(desktop.setForegroundWindow(H(front)));
    Pump();
    EXPECT_EQ(desktop.foregroundWindow(), H(front));
    ASSERT_GE(placeOf(back), 0);
    ASSERT_GE(placeOf(front), 0);
    EXPECT_LT(placeOf(front), placeOf(back));

    // Bringing the other one forward reverses the order.
    ASSERT_TRUE(desktop.setForegroundWindow(H(back)));
    Pump();
    EXPECT_EQ(desktop.foregroundWindow(), H(back));
    EXPECT_LT(placeOf(back), placeOf(front));

    EXPECT_EQ(desktop.className(H(front)), "ZandrelTestBrowser");
    EXPECT_EQ(desktop.windowTitle(H(front)), "Zandrel - the game");
    EXPECT_TRUE(desktop.isWindow(H(front)));
    EXPECT_TRUE(desktop.isVisible(H(front)));
    EXPECT_FALSE(desktop.isMinimized(H(front)));
    EXPECT_EQ(desktop.parentWindow(H(front)), 0u);
    Rect r;
    ASSERT_TRUE(desktop.windowRect(H(front), r));
    EXPECT_EQ(r, (Rect{100, 50, 600, 470})) << "right and bottom one past the last pixel";
    EXPECT_TRUE(desktop.windowRect(desktop.desktopWindow(), r));
    EXPECT_EQ(r, (Rect{0, 0, screen.width, screen.height}));

    // Browsers' titles run long; none of it is cut.
    const std::string longTitle = std::string(300, 'x') + " - Pogo";
    SetWindowTextA(front, longTitle.c_str());
    EXPECT_EQ(desktop.windowTitle(H(front)), longTitle);

    DestroyWindow(back);
    Pump();
    EXPECT_FALSE(desktop.isWindow(H(back)));
    EXPECT_FALSE(desktop.isVisible(H(back)));
    EXPECT_EQ(desktop.className(H(back)), "");
    EXPECT_EQ(desktop.windowTitle(H(back)), "");
    EXPECT_FALSE(desktop.windowRect(H(back), r));
    EXPECT_EQ(placeOf(back), -1);
    EXPECT_TRUE(desktop.descendants(H(back)).empty());
    EXPECT_FALSE(desktop.captureArea(H(back), Rect{0, 0, 9, 9}));
    EXPECT_FALSE(desktop.setForegroundWindow(H(back)));
    EXPECT_FALSE(desktop.isWindow(0));
}

TEST_F(Win32DesktopTest, VisibleAndMinimisedFollowTheWindowsState) {
    HWND w = window(Browser, "Browser", 60, 60, 500, 420);
    HWND page = child(Page, w, 0, 0, 100, 100);
    ASSERT_TRUE(w && page);
    struct Case {
        int show;
        bool visible;
        bool minimized;
        bool childVisible;  // a child shows only while its parent does
    } cases[] = {
        {SW_MINIMIZE, true, true, true},          {SW_RESTORE, true, false, true},
        {SW_HIDE, false, false, false},           {SW_SHOWNORMAL, true, false, true},
        {SW_SHOWMINNOACTIVE, true, true, true},   {SW_SHOWNOACTIVATE, true, false, true},
    };
    for (const Case& c : cases) {
        ShowWindow(w, c.show);
        Pump();
        EXPECT_EQ(desktop.isVisible(H(w)), c.visible) << c.show;
        EXPECT_EQ(desktop.isMinimized(H(w)), c.minimized) << c.show;
        EXPECT_EQ(desktop.isVisible(H(page)), c.childVisible) << c.show;
        EXPECT_FALSE(desktop.isMinimized(H(page))) << c.show;
    }
}

TEST_F(Win32DesktopTest, DescendantsEachBeforeItsOwnSiblingsFrontToBack) {
    HWND browser = window(Browser, "Browser", 50, 60, 400, 300);
    HWND a = child(Page, browser, 10, 40, 200, 200);
    HWND a1 = child(Page, a, 5, 5, 50, 50);
    HWND b = child(Cover, browser, 220, 40, 100, 100);
    // A window the browser owns is a top-level window of its own, not a descendant.
    HWND owned = window(Cover, "Owned popup", 500, 500, 100, 100, browser);
    ASSERT_TRUE(browser && a && a1 && b && owned);
    const auto raise = [](HWND w) { SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };

    raise(a);
    EXPECT_EQ(desktop.descendants(H(browser)), (std::vector<WindowHandle>{H(a), H(a1), H(b)}));
    raise(b);
    EXPECT_EQ(desktop.descendants(H(browser)), (std::vector<WindowHandle>{H(b), H(a), H(a1)}));
    EXPECT_EQ(desktop.descendants(H(a)), (std::vector<WindowHandle>{H(a1)}));
    EXPECT_TRUE(desktop.descendants(H(a1)).empty());
    EXPECT_TRUE(desktop.descendants(0).empty()) << "no parent is not the whole desktop";

    EXPECT_EQ(desktop.parentWindow(H(a)), H(browser));
    EXPECT_EQ(desktop.parentWindow(H(a1)), H(a));
    EXPECT_EQ(desktop.parentWindow(H(owned)), 0u) << "an owner is no parent";
    EXPECT_EQ(desktop.parentWindow(0), 0u);
    EXPECT_EQ(desktop.className(H(a1)), "ZandrelTestPage");
    EXPECT_EQ(desktop.windowTitle(H(a1)), "");
    Rect r;
    ASSERT_TRUE(desktop.windowRect(H(a1), r));
    EXPECT_EQ(r, (Rect{50 + 10 + 5, 60 + 40 + 5, 50 + 10 + 5 + 50, 60 + 40 + 5 + 50})) << "in screen coordinates";
}

TEST_F(Win32DesktopTest, TheWindowUnderAPointIsTheDeepestOne) {
    HWND browser = window(Browser, "Browser", 50, 60, 400, 300);
    HWND page = child(Page, browser, 10, 40, 380, 250);
    HWND cover = window(Cover, "Covering", 300, 250, 300, 200);
    ASSERT_TRUE(browser && page && cover);
    ASSERT_TRUE(desktop.setForegroundWindow(H(cover)));
    Pump();
    struct Case {
        Point at;
        WindowHandle expected;
        const char* what;
    } cases[] = {
        {{55, 65}, H(browser), "on the browser, outside its page"},
        {{100, 150}, H(page), "on the page"},
        {{320, 280}, H(cover), "where another window covers the page"},
        {{5, 5}, desktop.desktopWindow(), "where no window is"},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop.windowFromPoint(c.at), c.expected) << c.what;
}

// A click goes to the topmost visible window at its point: the window found there must
// follow every change of the z-order, and an always-on-top window stays over the
// window in front.
TEST_F(Win32DesktopTest, TheWindowUnderAPointIsTheTopmostOneAsTheZOrderChanges) {
    HWND browser = window(Browser, "Browser", 50, 60, 400, 300);
    HWND page = child(Page, browser, 10, 40, 380, 250);
    HWND cover = window(Cover, "Covering", 100, 120, 200, 150);
    ASSERT_TRUE(browser && page && cover);
    const Point p{190, 230};  // on the page, under the cover
    const auto place = [](HWND w, HWND after) {
        SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    HWND tool = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<HWND()> expected;
        bool browserInFront;
    } steps[] = {
        {"the later window on top", [] {}, [&] { return cover; }, false},
        {"the browser brought forward", [&] { place(browser, HWND_TOP); }, [&] { return page; }, false},
        {"the cover always on top, the browser in front",
         [&] {
             place(cover, HWND_TOPMOST);
             desktop.setForegroundWindow(H(browser));
         },
         [&] { return cover; }, true},
        {"the cover no longer always on top, the browser brought forward",
         [&] {
             place(cover, HWND_NOTOPMOST);
             place(browser, HWND_TOP);
         },
         [&] { return page; }, false},
        {"a tool window that never takes the front, over the page",
         [&] {
             tool = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, Cover.className, "Tip",
                                    WS_POPUP | WS_VISIBLE, 180, 220, 40, 30, nullptr, nullptr, GetModuleHandleA(nullptr),
                                    nullptr);
             made.push_back(tool);
         },
         [&] { return tool; }, false},
        {"the tool window hidden", [&] { ShowWindow(tool, SW_HIDE); }, [&] { return page; }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Pump();
        const WindowHandle expected = H(step.expected());
        EXPECT_EQ(desktop.windowFromPoint(p), expected);
        EXPECT_EQ(ClickReaches(desktop, H(browser), p), expected == H(page));
        if (step.browserInFront) {
            EXPECT_EQ(desktop.foregroundWindow(), H(browser));
        }
    }
}

TEST_F(Win32DesktopTest, ResizingKeepsThePositionThePlaceAndTheForeground) {
    HWND back = window(Browser, "Browser", 40, 40, 300, 200);
    HWND front = window(Cover, "Front", 600, 40, 200, 200);
    ASSERT_TRUE(back && front);
    ASSERT_TRUE(desktop.setForegroundWindow(H(front)));
    Pump();
    ASSERT_LT(placeOf(front), placeOf(back));

    ASSERT_TRUE(desktop.resizeWindow(H(back), 353, 250));
    Pump();
    Rect r;
    ASSERT_TRUE(desktop.windowRect(H(back), r));
    EXPECT_EQ(r, (Rect{40, 40, 393, 290}));
    EXPECT_LT(placeOf(front), placeOf(back)) << "still behind";
    EXPECT_EQ(desktop.foregroundWindow(), H(front)) << "not activated";

    EXPECT_FALSE(desktop.resizeWindow(H(back), 0, 250));
    EXPECT_FALSE(desktop.resizeWindow(H(back), 353, -1));
    EXPECT_FALSE(desktop.resizeWindow(0, 353, 250));
}

TEST_F(Win32DesktopTest, CapturesReadTheScreenExactlyAndBlackOutsideIt) {
    // A window at the screen's right edge: its upper 40 rows its own colour, the lower
    // 20 a child's, and a small window over part of it.
    HWND w = window(Browser, "Colours", screen.width - 100, 20, 100, 60);
    HWND lower = child(Page, w, 0, 40, 100, 20);
    HWND over = window(Cover, "Over", screen.width - 40, 30, 30, 20);
    ASSERT_TRUE(w && lower && over);
    ASSERT_TRUE(desktop.setForegroundWindow(H(over)));
    Pump(200);

    Picture p = desktop.captureArea(H(w), Rect{-5, 0, 109, 59});
    ASSERT_TRUE(p);
    EXPECT_EQ(p.width(), 115);
    EXPECT_EQ(p.height(), 60);
    EXPECT_EQ(p.bitsPerPixel(), 32);
    struct Case {
        int32_t x, y;  // in the capture; the window's column 0 is the capture's 5
        ColorRef expected;
        const char* what;
    } cases[] = {
        {5, 0, Browser.colour, "the window's top-left pixel"},
        {15, 10, Browser.colour, "the window"},
        {15, 39, Browser.colour, "the last row above the child"},
        {15, 40, Page.colour, "the child's first row: rows are not upside down"},
        {15, 59, Page.colour, "the window's last row"},
        {5 + 70, 15, Cover.colour, "what covers the window is what shows"},
        {5 + 99, 10, Browser.colour, "the screen's last column"},
        {5 + 100, 10, Rgb(0, 0, 0), "past the screen's right edge"},
        {114, 59, Rgb(0, 0, 0), "the capture's last pixel, off the screen"},
    };
    for (const Case& c : cases) EXPECT_EQ(p.pixel(c.x, c.y), c.expected) << c.what;
    ASSERT_NE(p.row(10), nullptr);
    EXPECT_EQ(p.row(10)[15 * 4 + 3], 0) << "the spare byte is clear";

    // The desktop window's coordinates are the screen's.
    Picture one = desktop.captureArea(desktop.desktopWindow(), Rect{screen.width - 90, 25, screen.width - 90, 25});
    ASSERT_TRUE(one);
    EXPECT_EQ(one.width(), 1);
    EXPECT_EQ(one.pixel(0, 0), Browser.colour);

    EXPECT_FALSE(desktop.captureArea(H(w), Rect{10, 10, 5, 5})) << "an empty rectangle";
    EXPECT_FALSE(desktop.captureArea(H(w), Rect{0, 0, 99999, 10})) << "a nonsensical size";
    EXPECT_FALSE(desktop.captureArea(0, Rect{0, 0, 9, 9})) << "no window";
}

TEST_F(Win32DesktopTest, CapturesAboveAndLeftOfTheScreenReadBlackThere) {
    HWND corner = window(Page, "Corner", 0, 0, 10, 10);
    ASSERT_TRUE(corner);
    Pump(200);
    Picture p = desktop.captureArea(desktop.desktopWindow(), Rect{-2, -3, 1, 1});
    ASSERT_TRUE(p);
    ASSERT_EQ(p.width(), 4);
    ASSERT_EQ(p.height(), 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(p.pixel(x, y), (x >= 2 && y >= 3) ? Page.colour : Rgb(0, 0, 0)) << x << "," << y;

    // Wholly off the screen: a black picture of the size asked, not a failure.
    Picture off = desktop.captureArea(desktop.desktopWindow(), Rect{screen.width + 10, 0, screen.width + 19, 9});
    ASSERT_TRUE(off);
    EXPECT_EQ(off.width(), 10);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(off.pixel(x, y), Rgb(0, 0, 0));
}

// Window-sized captures are read into frames lent to their pictures: every picture
// keeps what the screen showed when it was taken, however many are alive, and outlives
// the desktop that took it.
TEST_F(Win32DesktopTest, EveryCaptureKeepsWhatTheScreenShowedThen) {
    HWND w = window(Paint, "Colours", 30, 40, 320, 240);  // big enough for a frame
    ASSERT_TRUE(w);
    const auto paint = [&](ColorRef colour) {
        const auto old = SetClassLongPtrA(w, GCLP_HBRBACKGROUND, LONG_PTR(CreateSolidBrush(colour)));
        DeleteObject(HGDIOBJ(old));
        InvalidateRect(w, nullptr, TRUE);
        Pump(100);
    };
    const Rect whole{0, 0, 319, 239};
    const ColorRef colours[] = {Rgb(0xCC, 0x22, 0x11), Rgb(0x11, 0xCC, 0x22), Rgb(0x22, 0x11, 0xCC),
                                Rgb(0x77, 0x77, 0x77), Rgb(0xAB, 0xCD, 0xEF), Rgb(0x10, 0x20, 0x30),
                                Rgb(0xFE, 0xDC, 0xBA)};
    static_assert(std::size(colours) > DibFrames::MaxFrames, "more pictures alive than frames to lend");
    std::vector<Picture> taken;
    for (ColorRef c : colours) {
        paint(c);
        taken.push_back(desktop.captureArea(H(w), whole));
        ASSERT_TRUE(taken.back());
    }
    {
        Win32Desktop second;  // a desktop whose picture outlives it
        paint(Rgb(0x44, 0x55, 0x66));
        taken.push_back(second.captureArea(H(w), whole));
        ASSERT_TRUE(taken.back());
    }
    for (size_t k = 0; k < std::size(colours); ++k) {
        EXPECT_EQ(taken[k].pixel(0, 0), colours[k]) << "capture " << k;
        EXPECT_EQ(taken[k].pixel(319, 239), colours[k]) << "capture " << k;
    }
    EXPECT_EQ(taken.back().pixel(60, 40), Rgb(0x44, 0x55, 0x66)) << "after its desktop went";
    // Frames given back are used again, and still read right.
    taken.clear();
    for (ColorRef c : {Rgb(1, 2, 3), Rgb(4, 5, 6)}) {
        paint(c);
        const Picture p = desktop.captureArea(H(w), whole);
        EXPECT_EQ(p.pixel(5, 5), c);
        EXPECT_EQ(p.pixel(319, 239), c);
    }
}

TEST_F(Win32DesktopTest, FramesAreDrawnOnTheRectanglesEdges) {
    HWND w = window(Browser, "Browser", 300, 300, 100, 60);
    ASSERT_TRUE(w);
    Pump(200);
    const ColorRef red = Rgb(0xFF, 0, 0);
    desktop.drawFrame(H(w), Rect{10, 10, 29, 19}, red);
    // Read back at once, before the window paints itself again.
    Picture p = desktop.captureArea(H(w), Rect{9, 9, 30, 20});
    ASSERT_TRUE(p);
    struct Case {
        int32_t x, y;
        ColorRef expected;
    } cases[] = {
        {1, 1, red},   {20, 1, red},  {20, 10, red},  {1, 10, red},  // the corners
        {10, 1, red},  {1, 5, red},   {20, 5, red},   {10, 10, red},  // the sides
        {0, 0, Browser.colour}, {21, 11, Browser.colour},              // outside
        {2, 2, Browser.colour}, {10, 5, Browser.colour},               // inside
    };
    for (const Case& c : cases) EXPECT_EQ(p.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(DisplayScaleFromDpi, NinetySixDpiIsOneHundredPercent) {
    struct Case {
        int32_t dpi;
        int32_t percent;
    } cases[] = {
        {96, 100}, {120, 125}, {144, 150}, {168, 175}, {192, 200}, {288, 300},
        {0, 100},  // the system did not say
        {-96, 100}, {100000, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayScaleFromDpi(c.dpi), c.percent) << c.dpi;
}

TEST_F(Win32DesktopTest, AnUnscaledDisplayIsOneHundredPercent) {
    // A fresh Wine prefix runs its screen at 96 dpi.
    HWND w = window(Browser, "Browser", 10, 10, 100, 100);
    ASSERT_TRUE(w);
    EXPECT_EQ(desktop.displayScalePercent(H(w)), 100);
    EXPECT_EQ(desktop.displayScalePercent(0), 100) << "without a window, the screen's";
}

TEST(InputRecords, TheProgramsInputAsRecordsOfTheInputQueue) {
    const INPUT move = MoveRecord(NormalizedPoint{12, 65523});
    EXPECT_EQ(move.type, DWORD(INPUT_MOUSE));
    EXPECT_EQ(move.mi.dx, 12);
    EXPECT_EQ(move.mi.dy, 65523);
    EXPECT_EQ(move.mi.dwFlags, DWORD(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK));
    EXPECT_EQ(move.mi.dwFlags, 0xC001u);

    // A role is sent as the physical button that plays it: with swapped buttons the
    // right one is primary. Button records act where the pointer is: no move.
    struct ButtonCase {
        MouseButton button;
        bool swapped;
        DWORD down, up;
        WORD held;  // the key whose state tells it is held
    } buttons[] = {
        {MouseButton::Primary, false, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, VK_LBUTTON},
        {MouseButton::Primary, true, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, VK_RBUTTON},
        {MouseButton::Secondary, false, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, VK_RBUTTON},
        {MouseButton::Secondary, true, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, VK_LBUTTON},
        {MouseButton::Middle, false, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, VK_MBUTTON},
        {MouseButton::Middle, true, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, VK_MBUTTON},
    };
    for (const ButtonCase& c : buttons) {
        const INPUT down = ButtonRecord(c.button, Press::Down, c.swapped);
        const INPUT up = ButtonRecord(c.button, Press::Up, c.swapped);
        EXPECT_EQ(down.type, DWORD(INPUT_MOUSE));
        EXPECT_EQ(down.mi.dwFlags, c.down) << int(c.button) << c.swapped;
        EXPECT_EQ(up.mi.dwFlags, c.up) << int(c.button) << c.swapped;
        EXPECT_EQ(down.mi.dx, 0);
        EXPECT_EQ(down.mi.dy, 0);
        EXPECT_EQ(ButtonVirtualKey(c.button, c.swapped), c.held) << int(c.button) << c.swapped;
    }

    const WORD keys[] = {VK_CONTROL, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', VK_OEM_PLUS, VK_OEM_MINUS};
    static_assert(std::size(keys) == std::size(AllKeys));
    for (size_t i = 0; i < std::size(AllKeys); ++i) {
        EXPECT_EQ(KeyVirtualKey(AllKeys[i]), keys[i]) << i;
        const INPUT press = KeyRecord(AllKeys[i], Press::Down);
        const INPUT release = KeyRecord(AllKeys[i], Press::Up);
        EXPECT_EQ(press.type, DWORD(INPUT_KEYBOARD));
        EXPECT_EQ(press.ki.wVk, keys[i]);
        EXPECT_EQ(press.ki.wScan, 0);
        EXPECT_EQ(press.ki.dwFlags, 0u);
        EXPECT_EQ(release.ki.wVk, keys[i]);
        EXPECT_EQ(release.ki.dwFlags, DWORD(KEYEVENTF_KEYUP));
    }
}

TEST_F(Win32DesktopTest, OneMonitorIsTheVirtualDesktop) {
    const Rect whole{0, 0, screen.width - 1, screen.height - 1};
    EXPECT_EQ(desktop.virtualDesktop(), whole);
    EXPECT_EQ(desktop.monitorAt(Point{10, 10}), whole);
    EXPECT_EQ(desktop.monitorAt(Point{-500, 99999}), whole) << "the nearest";
}

TEST_F(Win32DesktopTest, PointerMovesReachEveryPixelToTheDesktopsEdges) {
    // Next to the edges too, where a move scaled as (65535 / (W - 1)) * x would land a
    // pixel short of 1. Points off the desktop stop at its edge.
    SetCurrentInput(&desktop);
    const int32_t w = screen.width, h = screen.height;
    struct Case {
        Point to, reached;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 1}, {1, 1}},
        {{2, h - 2}, {2, h - 2}},
        {{250, 140}, {250, 140}},
        {{w / 2, h / 2}, {w / 2, h / 2}},
        {{w - 2, 3}, {w - 2, 3}},
        {{w - 1, h - 1}, {w - 1, h - 1}},
        {{-10, -10}, {0, 0}},
        {{w + 5, 20}, {w - 1, 20}},
    };
    for (const Case& c : cases) {
        moveMouseTo(c.to.x, c.to.y);
        Pump(20);
        EXPECT_EQ(desktop.cursorPosition(), c.reached) << c.to.x << "," << c.to.y;
    }
}

TEST_F(Win32DesktopTest, ClicksLandWhereTheDriverAims) {
    HWND target = window(Browser, "Target", 200, 100, 200, 150);
    ASSERT_TRUE(target);
    ASSERT_TRUE(desktop.setForegroundWindow(H(target)));
    settle();
    SetCurrentDesktop(&desktop);
    SetCurrentInput(&desktop);
    received();

    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0) << "the usual setting";
    ASSERT_TRUE(clickInRect(H(target), 50, 40, 51, 41, MouseButton::Primary, false, 0, 0));
    const std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, target);
    EXPECT_EQ(got[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(50, 40)) << "client coordinates";
    EXPECT_EQ(got[1].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(desktop.cursorPosition(), (Point{250, 140}));
}

TEST_F(Win32DesktopTest, WithSwappedButtonsAPrimaryClickIsStillALeftClick) {
    HWND target = window(Browser, "Target", 200, 100, 200, 150);
    ASSERT_TRUE(target);
    ASSERT_TRUE(desktop.setForegroundWindow(H(target)));
    settle();
    SetCurrentDesktop(&desktop);
    SetCurrentInput(&desktop);
    SwapMouseButton(TRUE);
    ASSERT_NE(GetSystemMetrics(SM_SWAPBUTTON), 0);
    received();
    // The backend sends the physical right button, which the system gives the left
    // button's role.
    ASSERT_TRUE(clickInRect(H(target), 20, 20, 21, 21, MouseButton::Primary, false, 0, 0));
    const std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 2u);
    if (got[0].message == UINT(WM_RBUTTONDOWN) && UnderWine())
        GTEST_SKIP() << "Wine delivers injected buttons as sent, without the swapped-buttons setting";
    EXPECT_EQ(got[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(got[1].message, UINT(WM_LBUTTONUP));
}

TEST_F(Win32DesktopTest, HeldKeysAndButtonsAreSeenUntilReleased) {
    HWND target = window(Browser, "Target", 200, 100, 200, 150);
    ASSERT_TRUE(target);
    ASSERT_TRUE(desktop.setForegroundWindow(H(target)));
    SetCurrentInput(&desktop);
    moveMouseTo(300, 150);
    settle();
    EXPECT_FALSE(desktop.isKeyDown(Key::Control));
    desktop.sendKey(Key::Control, Press::Down);
    Pump(20);
    EXPECT_TRUE(desktop.isKeyDown(Key::Control));
    EXPECT_FALSE(desktop.isKeyDown(Key::Digit0));
    desktop.sendKey(Key::Control, Press::Up);
    Pump(20);
    EXPECT_FALSE(desktop.isKeyDown(Key::Control));
    for (const MouseButton b : {MouseButton::Primary, MouseButton::Secondary}) {
        EXPECT_FALSE(desktop.isButtonDown(b)) << int(b);
        desktop.sendButton(b, Press::Down);
        Pump(20);
        EXPECT_TRUE(desktop.isButtonDown(b)) << int(b);
        EXPECT_NE(desktop.isButtonDown(MouseButton::Primary), desktop.isButtonDown(MouseButton::Secondary));
        desktop.sendButton(b, Press::Up);
        Pump(20);
        EXPECT_FALSE(desktop.isButtonDown(b)) << int(b);
    }
}

TEST_F(Win32DesktopTest, TheZoomKeysReachTheForegroundWindow) {
    HWND browser = window(Browser, "Browser", 100, 100, 300, 200);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(desktop.setForegroundWindow(H(browser)));
    settle();
    SetCurrentInput(&desktop);
    received();
    sendZoomResetKeys();
    const std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 4u);
    const UINT messages[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP};
    const WPARAM keys[] = {VK_CONTROL, '0', '0', VK_CONTROL};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].window, browser) << i;
        EXPECT_EQ(got[i].message, messages[i]) << i;
        EXPECT_EQ(got[i].wParam, keys[i]) << i;
    }
}

TEST_F(Win32DesktopTest, EveryKeyAndButtonOfTheProgramReachesTheWindow) {
    HWND target = window(Browser, "Target", 200, 100, 200, 150);
    ASSERT_TRUE(target);
    ASSERT_TRUE(desktop.setForegroundWindow(H(target)));
    SetCurrentInput(&desktop);
    moveMouseTo(230, 120);
    settle();
    received();

    for (const Key key : AllKeys) {
        desktop.sendKey(key, Press::Down);
        desktop.sendKey(key, Press::Up);
        const std::vector<Received> got = received();
        ASSERT_EQ(got.size(), 2u) << int(key);
        EXPECT_EQ(got[0].window, target);
        EXPECT_EQ(got[0].message, UINT(WM_KEYDOWN)) << int(key);
        EXPECT_EQ(got[0].wParam, KeyVirtualKey(key)) << int(key);
        EXPECT_EQ(got[1].message, UINT(WM_KEYUP)) << int(key);
        EXPECT_EQ(got[1].wParam, KeyVirtualKey(key)) << int(key);
    }
    const struct {
        MouseButton button;
        UINT down, up;
    } buttons[] = {{MouseButton::Primary, WM_LBUTTONDOWN, WM_LBUTTONUP},
                   {MouseButton::Secondary, WM_RBUTTONDOWN, WM_RBUTTONUP},
                   {MouseButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP}};
    for (const auto& b : buttons) {
        desktop.sendButton(b.button, Press::Down);
        desktop.sendButton(b.button, Press::Up);
        const std::vector<Received> got = received();
        ASSERT_EQ(got.size(), 2u) << int(b.button);
        EXPECT_EQ(got[0].window, target);
        EXPECT_EQ(got[0].message, b.down) << int(b.button);
        EXPECT_EQ(got[0].lParam, MAKELPARAM(30, 20)) << "where the pointer is, in client coordinates";
        EXPECT_EQ(got[1].message, b.up) << int(b.button);
    }
}

}  // namespace
}  // namespace zandrel::platform
