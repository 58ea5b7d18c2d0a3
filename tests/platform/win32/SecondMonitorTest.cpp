// The Win32 backend on a desktop of two monitors, the second left of the primary one
// so that its points have negative x, as scripts/with-two-monitors.sh makes
// it for Wine: the program's pointer moves, clicks and lifts land where they are aimed,
// in windows on either monitor and across the seam between them.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/InputDriver.h"
#include "platform/win32/Win32Desktop.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the MinGW C++ headers may have set it
#define NOMINMAX
#endif
#include <windows.h>

namespace zandrel::platform {
namespace {

// The monitors the display script arranges: 1280 x 800 each, the primary one right of
// the other.
constexpr Rect Primary{0, 0, 1279, 799};
constexpr Rect Left{-1280, 0, -1, 799};

WindowHandle H(HWND w) { return WindowHandle(reinterpret_cast<uintptr_t>(w)); }

struct Click {
    HWND window = nullptr;
    UINT message = 0;
    Point client;
};

std::vector<Click>& Inbox() {
    static std::vector<Click> inbox;
    return inbox;
}

LRESULT CALLBACK RecordingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        Inbox().push_back({w, message, Point{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))}});
        return 0;
    }
    return DefWindowProcA(w, message, wParam, lParam);
}

constexpr const char* ClassName = "ZandrelTestTarget";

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

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT r, LPARAM list) {
    reinterpret_cast<std::vector<Rect>*>(list)->push_back(Rect{r->left, r->top, r->right - 1, r->bottom - 1});
    return TRUE;
}

// The monitors as the system lists them.
std::vector<Rect> SystemMonitors() {
    std::vector<Rect> out;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&out));
    return out;
}

class SecondMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA c{};
        c.lpfnWndProc = RecordingProc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.hCursor = LoadCursor(nullptr, IDC_ARROW);
        c.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        c.lpszClassName = ClassName;
        ASSERT_TRUE(RegisterClassA(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
        const std::vector<Rect> monitors = SystemMonitors();
        ASSERT_EQ(monitors.size(), 2u) << "the display script's two monitors";
        ASSERT_TRUE((monitors[0] == Primary && monitors[1] == Left) || (monitors[0] == Left && monitors[1] == Primary))
            << monitors[0].left << "," << monitors[0].top << " " << monitors[1].left << "," << monitors[1].top;
        SetCurrentDesktop(&desktop);
        SetCurrentInput(&desktop);
        Inbox().clear();
    }

    void TearDown() override {
        SetCurrentInput(nullptr);
        SetCurrentDesktop(nullptr);
        for (HWND w : made)
            if (IsWindow(w)) DestroyWindow(w);
        Pump();
    }

    // A frameless window, shown and in front; its client area is all of it.
    HWND window(int x, int y, int w, int h) {
        HWND created = CreateWindowExA(0, ClassName, "Target", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
        if (!created) return nullptr;
        made.push_back(created);
        SetForegroundWindow(created);
        // Wine's focus and pointer events for the new window come a little later.
        Pump(250);
        return created;
    }

    static std::vector<Click> received() {
        Pump();
        std::vector<Click> out;
        out.swap(Inbox());
        return out;
    }

    Win32Desktop desktop;
    std::vector<HWND> made;
};

TEST_F(SecondMonitor, TheDesktopSpansBothMonitors) {
    EXPECT_EQ(desktop.virtualDesktop(), (Rect{-1280, 0, 1279, 799}));
    struct Case {
        Point at;
        Rect monitor;
    } cases[] = {
        {{-1280, 0}, Left}, {{-1, 799}, Left}, {{0, 0}, Primary}, {{1279, 799}, Primary},
        {{-5000, 300}, Left}, {{5000, 300}, Primary},  // off the desktop: the nearest
    };
    for (const Case& c : cases) EXPECT_EQ(desktop.monitorAt(c.at), c.monitor) << c.at.x << "," << c.at.y;
}

TEST_F(SecondMonitor, PointerMovesReachEveryEdgeOfBothMonitors) {
    struct Case {
        Point to, reached;
    } cases[] = {
        {{-1280, 0}, {-1280, 0}}, {{-1279, 1}, {-1279, 1}}, {{-640, 400}, {-640, 400}}, {{-2, 798}, {-2, 798}},
        {{-1, 799}, {-1, 799}},   {{0, 0}, {0, 0}},         {{1, 1}, {1, 1}},           {{1279, 799}, {1279, 799}},
        {{-1300, 100}, {-1280, 100}},  // off the desktop: its edge
    };
    for (const Case& c : cases) {
        moveMouseTo(c.to.x, c.to.y);
        Pump(20);
        EXPECT_EQ(desktop.cursorPosition(), c.reached) << c.to.x << "," << c.to.y;
    }
}

TEST_F(SecondMonitor, ClicksLandWhereAimedInWindowsOnTheLeftMonitorAndAcrossTheSeam) {
    struct Case {
        Point corner;  // the window's, on the screen
        Point aim;     // in the window
    } cases[] = {
        {{-1100, 150}, {123, 77}},
        {{-1100, 150}, {0, 0}},
        {{-1100, 150}, {499, 399}},  // the window's last pixel
        {{-1280, 0}, {1, 1}},        // at the desktop's top-left corner
        {{-250, 300}, {249, 10}},    // a window across the seam: the left monitor's last column
        {{-250, 300}, {250, 10}},    // and the primary's first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window at " << c.corner.x << "," << c.corner.y << ", aim " << c.aim.x
                                          << "," << c.aim.y);
        HWND target = window(c.corner.x, c.corner.y, 500, 400);
        ASSERT_TRUE(target);
        moveMouseTo(300, 300);  // where the user left the pointer, on the primary monitor
        Pump(20);
        received();
        ASSERT_TRUE(
            clickInRect(H(target), c.aim.x, c.aim.y, c.aim.x + 1, c.aim.y + 1, MouseButton::Primary, true, 20, 0));
        const std::vector<Click> got = received();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].window, target);
        EXPECT_EQ(got[0].message, UINT(WM_LBUTTONDOWN));
        EXPECT_EQ(got[0].client, c.aim);
        EXPECT_EQ(got[1].message, UINT(WM_LBUTTONUP));
        EXPECT_EQ(desktop.cursorPosition(), (Point{300, 300})) << "put back";
        DestroyWindow(target);
        Pump();
    }
}

TEST_F(SecondMonitor, ThePointerComesBackToTheLeftMonitorAndTheLiftStaysOnIt) {
    HWND target = window(200, 200, 400, 300);  // the game on the primary monitor
    ASSERT_TRUE(target);
    moveMouseTo(-900, 500);
    Pump(20);
    received();
    ASSERT_TRUE(clickInRect(H(target), 40, 30, 41, 31, MouseButton::Primary, true, 20, 0));
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(desktop.cursorPosition(), (Point{-900, 500}));

    struct Case {
        Point from, to;
    } lifts[] = {{{-700, 400}, {-700, 375}}, {{-700, 10}, {-700, 0}}, {{-1280, 5}, {-1280, 0}}};
    for (const Case& c : lifts) {
        moveMouseTo(c.from.x, c.from.y);
        Pump(20);
        liftPointer(25);
        Pump(20);
        EXPECT_EQ(desktop.cursorPosition(), c.to) << c.from.x << "," << c.from.y;
    }
}

}  // namespace
}  // namespace zandrel::platform
