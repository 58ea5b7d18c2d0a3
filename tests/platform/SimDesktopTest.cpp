#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

namespace zandrel::platform {
namespace {

Picture Filled(int32_t w, int32_t h, ColorRef c) {
    Picture p = Picture::create(w, h, 32);
    p.fill(c);
    return p;
}

TEST(SimDesktop, TheScreenShowsWindowsInZOrder) {
    SimDesktop desktop(100, 80, Rgb(5, 5, 5));
    const WindowHandle below = desktop.addWindow(Rect{10, 10, 60, 50}, Filled(50, 40, Rgb(200, 0, 0)));
    const WindowHandle above = desktop.addWindow(Rect{40, 30, 90, 70}, Filled(50, 40, Rgb(0, 200, 0)));
    const WindowHandle hidden = desktop.addWindow(Rect{0, 0, 100, 80}, Filled(100, 80, Rgb(0, 0, 200)));
    desktop.window(hidden)->minimized = true;
    const Picture shot = desktop.captureArea(desktop.desktopWindow(), Rect{-2, -2, 101, 81});
    ASSERT_EQ(shot.width(), 104);
    struct Probe {
        int32_t x, y;
        ColorRef expected;
    } probes[] = {
        {0, 0, 0},                       // off the screen
        {2, 2, Rgb(5, 5, 5)},            // screen background
        {12, 12, Rgb(200, 0, 0)},        // lower window
        {45, 35, Rgb(0, 200, 0)},        // overlap: the upper window
        {61, 51, Rgb(0, 200, 0)},
        {63, 13, Rgb(5, 5, 5)},          // right of the lower window: its right edge is exclusive
        {103, 83, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(shot.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
    desktop.raise(below);
    EXPECT_EQ(desktop.captureArea(desktop.desktopWindow(), Rect{45, 35, 45, 35}).pixel(0, 0), Rgb(200, 0, 0));
    // A window's own capture shows its content whatever covers it.
    desktop.raise(above);
    EXPECT_EQ(desktop.captureArea(below, Rect{35, 25, 35, 25}).pixel(0, 0), Rgb(200, 0, 0));
    EXPECT_EQ(desktop.captureArea(below, Rect{50, 0, 50, 0}).pixel(0, 0), 0u);  // past its content
    EXPECT_TRUE(desktop.captureArea(0x4242, Rect{0, 0, 1, 1}).isNull());
    EXPECT_TRUE(desktop.captureArea(below, Rect{1, 0, 0, 0}).isNull());
}

TEST(SimDesktop, WindowRectangles) {
    SimDesktop desktop(100, 80);
    const WindowHandle w = desktop.addWindow(Rect{-4, 3, 50, 60}, Picture());
    Rect r;
    ASSERT_TRUE(desktop.windowRect(w, r));
    EXPECT_EQ(r, (Rect{-4, 3, 50, 60}));
    ASSERT_TRUE(desktop.windowRect(desktop.desktopWindow(), r));
    EXPECT_EQ(r, (Rect{0, 0, 100, 80}));
    EXPECT_FALSE(desktop.windowRect(0x4242, r));
    desktop.moveWindow(w, Rect{1, 2, 3, 4});
    ASSERT_TRUE(desktop.windowRect(w, r));
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
}

TEST(Desktop, WithoutADesktopNothingIsCaptured) {
    SetCurrentDesktop(nullptr);
    Desktop& none = CurrentDesktop();
    Rect r;
    EXPECT_FALSE(none.windowRect(none.desktopWindow(), r));
    EXPECT_TRUE(none.captureArea(none.desktopWindow(), Rect{0, 0, 9, 9}).isNull());
}

}  // namespace
}  // namespace zandrel::platform
