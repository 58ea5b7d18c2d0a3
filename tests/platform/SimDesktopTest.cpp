/*
 * Checks SimDesktop, a desktop held in memory: windows stacked with picture contents, captures, a
 * tree of child windows and hit testing, resizing, input recorded and delivered, monitors that
 * keep the pointer on them, a clock moved only by sleep with posted messages waiting for it, and
 * registering itself as the current desktop until destroyed. Window rectangles exclude their right
 * and bottom edges, while capture areas and monitor rectangles include them.
 */
#include "platform/sim/SimDesktop.h"

#include <vector>

#include <gtest/gtest.h>

namespace zandrel::platform {
namespace {

Picture Filled(int32_t w, int32_t h, ColorRef c) {
    Picture p = Picture::create(w, h, 32);
    p.fill(c);
    return p;
}

// Each window added goes on top of the ones before; a minimized window is not drawn, so the
// full-screen blue one never shows.
TEST(SimDesktop, TheScreenShowsWindowsInZOrder) {
    SimDesktop desktop(100, 80, Rgb(5, 5, 5));
    const WindowHandle below = desktop.addWindow(Rect{10, 10, 60, 50}, Filled(50, 40, Rgb(200, 0, 0)));
    const WindowHandle above = desktop.addWindow(Rect{40, 30, 90, 70}, Filled(50, 40, Rgb(0, 200, 0)));
    const WindowHandle hidden = desktop.addWindow(Rect{0, 0, 100, 80}, Filled(100, 80, Rgb(0, 0, 200)));
    desktop.window(hidden)->minimized = true;
    // The area includes both edges, 101 - (-2) + 1 = 104 pixels wide, and shot pixel (x, y) is
    // screen pixel (x - 2, y - 2), so probe (45, 35) reads screen (43, 33), inside both windows.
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
    // A one-pixel area; after raise the lower window covers the overlap.
    EXPECT_EQ(desktop.captureArea(desktop.desktopWindow(), Rect{45, 35, 45, 35}).pixel(0, 0), Rgb(200, 0, 0));
    // A window's own capture shows its content whatever covers it.
    desktop.raise(above);
    EXPECT_EQ(desktop.captureArea(below, Rect{35, 25, 35, 25}).pixel(0, 0), Rgb(200, 0, 0));
    EXPECT_EQ(desktop.captureArea(below, Rect{50, 0, 50, 0}).pixel(0, 0), 0u);  // past its content
    // An unknown handle, and an area whose left is past its right, both give a null picture.
    EXPECT_TRUE(desktop.captureArea(0x4242, Rect{0, 0, 1, 1}).isNull());
    EXPECT_TRUE(desktop.captureArea(below, Rect{1, 0, 0, 0}).isNull());
}

TEST(SimDesktop, WindowRectangles) {
    SimDesktop desktop(100, 80);
    // A window may have no content and reach off the screen.
    const WindowHandle w = desktop.addWindow(Rect{-4, 3, 50, 60}, Picture());
    Rect r;
    ASSERT_TRUE(desktop.windowRect(w, r));
    EXPECT_EQ(r, (Rect{-4, 3, 50, 60}));
    ASSERT_TRUE(desktop.windowRect(desktop.desktopWindow(), r));
    // The desktop window spans the screen, right and bottom edges excluded like other windows.
    EXPECT_EQ(r, (Rect{0, 0, 100, 80}));
    EXPECT_FALSE(desktop.windowRect(0x4242, r));
    desktop.moveWindow(w, Rect{1, 2, 3, 4});
    ASSERT_TRUE(desktop.windowRect(w, r));
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
}

TEST(Desktop, WithoutADesktopNothingIsCaptured) {
    // With no desktop set, CurrentDesktop still answers, but knows no window and captures nothing.
    SetCurrentDesktop(nullptr);
    Desktop& none = CurrentDesktop();
    Rect r;
    EXPECT_FALSE(none.windowRect(none.desktopWindow(), r));
    EXPECT_TRUE(none.captureArea(none.desktopWindow(), Rect{0, 0, 9, 9}).isNull());
}

}  // namespace
}  // namespace zandrel::platform

namespace zandrel::platform {
namespace {

TEST(SimDesktop, WindowTreeAndThePointUnderTheCursor) {
    SimDesktop desktop(400, 300);
    const WindowHandle back = desktop.addWindow(Rect{0, 0, 200, 200}, Picture(), "Back", "Back");
    const WindowHandle front = desktop.addWindow(Rect{100, 100, 300, 250}, Picture(), "Front", "Front");
    const WindowHandle page = desktop.addChildWindow(front, Rect{110, 120, 290, 240}, "Page");
    const WindowHandle inner = desktop.addChildWindow(page, Rect{150, 150, 160, 160}, "Inner");
    const WindowHandle bar = desktop.addChildWindow(front, Rect{100, 100, 300, 120}, "Bar");
    // Top-level windows are listed front first; descendants list later-added children first, each
    // followed by its own, so inner comes after page.
    EXPECT_EQ(desktop.topLevelWindows(), (std::vector<WindowHandle>{front, back}));
    EXPECT_EQ(desktop.descendants(front), (std::vector<WindowHandle>{bar, page, inner}));
    EXPECT_EQ(desktop.parentWindow(inner), page);
    EXPECT_EQ(desktop.parentWindow(front), 0u);
    struct Probe {
        Point at;
        WindowHandle expected;
    } probes[] = {
        {{50, 50}, back},   {{150, 150}, inner}, {{159, 159}, inner}, {{160, 160}, page},  // right and bottom exclusive
        {{105, 105}, bar},  {{105, 245}, front}, {{350, 280}, SimDesktop::DesktopHandle},
    };
    // The deepest visible window holding the point wins; (160, 160) lies on inner's excluded
    // edges, (105, 245) is below page, whose bottom 240 is excluded, so it hits front itself, and
    // a point in no window gives DesktopHandle.
    for (const Probe& p : probes) EXPECT_EQ(desktop.windowFromPoint(p.at), p.expected) << p.at.x << "," << p.at.y;
    desktop.window(front)->minimized = true;
    // A minimized window hides its children from hit testing too, so the point falls through to
    // back.
    EXPECT_EQ(desktop.windowFromPoint(Point{150, 150}), back);
    desktop.removeWindow(front);
    // Removing a window removes its descendants.
    EXPECT_FALSE(desktop.isWindow(inner));
    EXPECT_EQ(desktop.topLevelWindows(), (std::vector<WindowHandle>{back}));
}

TEST(SimDesktop, ResizingKeepsPlaceAndOrderAndStretchesThePageArea) {
    SimDesktop desktop(800, 600);
    const WindowHandle browser = desktop.addWindow(Rect{10, 20, 510, 420}, Picture(), "Browser", "B");
    const WindowHandle page = desktop.addChildWindow(browser, Rect{12, 80, 508, 418}, "Page");
    const WindowHandle other = desktop.addWindow(Rect{0, 0, 50, 50}, Picture(), "Other", "O");
    // The resize keeps the top-left corner: 10 + 600 = 610 and 20 + 450 = 470; the page keeps
    // margins of 2 at the sides, 60 on top and 2 below, stretching to 608 by 468, and other stays
    // in front.
    ASSERT_TRUE(desktop.resizeWindow(browser, 600, 450));
    Rect r;
    ASSERT_TRUE(desktop.windowRect(browser, r));
    EXPECT_EQ(r, (Rect{10, 20, 610, 470}));
    ASSERT_TRUE(desktop.windowRect(page, r));
    EXPECT_EQ(r, (Rect{12, 80, 608, 468}));
    EXPECT_EQ(desktop.topLevelWindows(), (std::vector<WindowHandle>{other, browser}));
    EXPECT_FALSE(desktop.resizeWindow(0x4242, 1, 1));
}

TEST(SimDesktop, InputIsRecordedAndGoesToTheWindowUnderThePointerOrInFront) {
    using Event = SimDesktop::InputEvent;
    SimDesktop desktop(400, 300);
    const WindowHandle left = desktop.addWindow(Rect{0, 0, 200, 300}, Picture(), "Left", "Left");
    const WindowHandle right = desktop.addWindow(Rect{200, 0, 400, 300}, Picture(), "Right", "Right");
    desktop.setForegroundWindow(left);
    std::vector<WindowHandle> observed;
    desktop.setDeliveryObserver([&](const SimDesktop::Delivery& d) { observed.push_back(d.window); });
    // Every input is stamped with the tick set here.
    desktop.setTick(7);
    desktop.movePointerTo(Point{250, 40});
    desktop.sendButton(MouseButton::Secondary, Press::Down);
    EXPECT_TRUE(desktop.isButtonDown(MouseButton::Secondary));
    EXPECT_FALSE(desktop.isButtonDown(MouseButton::Primary));
    desktop.sendButton(MouseButton::Secondary, Press::Up);
    desktop.sendKey(Key::Digit7, Press::Down);
    EXPECT_TRUE(desktop.isKeyDown(Key::Digit7));
    EXPECT_FALSE(desktop.isKeyDown(Key::Control));
    desktop.sendKey(Key::Digit7, Press::Up);
    EXPECT_FALSE(desktop.isKeyDown(Key::Digit7));

    const std::vector<Event> sent{Event::move({250, 40}), Event::ofButton(MouseButton::Secondary, Press::Down),
                                  Event::ofButton(MouseButton::Secondary, Press::Up),
                                  Event::ofKey(Key::Digit7, Press::Down), Event::ofKey(Key::Digit7, Press::Up)};
    ASSERT_EQ(desktop.inputs().size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(desktop.inputs()[i].event, sent[i]) << i;
        EXPECT_EQ(desktop.inputs()[i].tick, 7u) << i;
    }
    // The move is no delivery; buttons reach the window under the pointer, keys the one
    // in front.
    ASSERT_EQ(desktop.deliveries().size(), 4u);
    EXPECT_EQ(observed, (std::vector<WindowHandle>{right, right, left, left}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(desktop.deliveries()[i].event, sent[i + 1]) << i;
        // Each delivery carries the pointer's screen position when sent, key presses included.
        EXPECT_EQ(desktop.deliveries()[i].screen, (Point{250, 40})) << i;
    }
    // The user's hand.
    desktop.setButtonDown(MouseButton::Primary, true);
    desktop.setKeyDown(Key::Control, true);
    EXPECT_TRUE(desktop.isButtonDown(MouseButton::Primary));
    EXPECT_TRUE(desktop.isKeyDown(Key::Control));
    // clearInputs empties both the inputs and the deliveries.
    desktop.clearInputs();
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_TRUE(desktop.deliveries().empty());
}

TEST(SimDesktop, MonitorsAndThePointerKeptOnThem) {
    SimDesktop desktop(1600, 1000);
    // Until monitors are set, one monitor covers the screen, and a point off it still gets that
    // monitor as the nearest.
    EXPECT_EQ(desktop.virtualDesktop(), (Rect{0, 0, 1599, 999})) << "one monitor, the screen";
    EXPECT_EQ(desktop.monitorAt(Point{-50, 20}), (Rect{0, 0, 1599, 999}));
    desktop.setMonitors({{0, 0, 1599, 999}, {-1280, 100, -1, 899}});
    // The virtual desktop bounds both monitors: -1280 from the left one, 0 and 999 from the
    // primary.
    EXPECT_EQ(desktop.virtualDesktop(), (Rect{-1280, 0, 1599, 999}));
    struct Case {
        Point to;
        Rect monitor;
        Point reached;
    } cases[] = {
        {{-1280, 100}, {-1280, 100, -1, 899}, {-1280, 100}},
        {{-1, 899}, {-1280, 100, -1, 899}, {-1, 899}},
        {{0, 0}, {0, 0, 1599, 999}, {0, 0}},
        {{-640, 20}, {-1280, 100, -1, 899}, {-640, 100}},    // above the left monitor
        {{-2, 950}, {0, 0, 1599, 999}, {0, 950}},            // below it, nearer the primary
        {{2000, 2000}, {0, 0, 1599, 999}, {1599, 999}},
    };
    // The pointer is kept on the nearest monitor: (-640, 20) is 80 above the left monitor and
    // lands on its top row; (-2, 950) is 51 below the left monitor but 2 left of the primary, so
    // it goes to x 0.
    for (const Case& c : cases) {
        EXPECT_EQ(desktop.monitorAt(c.to), c.monitor) << c.to.x << "," << c.to.y;
        desktop.movePointerTo(c.to);
        EXPECT_EQ(desktop.cursorPosition(), c.reached) << c.to.x << "," << c.to.y;
    }
}

TEST(SimDesktop, SleepMovesTheClockAndPostedMessagesWaitForTheirTime) {
    SimDesktop desktop(100, 100);
    std::vector<int> order;
    // Delays count from the current tick, which starts at 0 and moves only by sleep, so message 2
    // runs at once, 3 after sleep(10) and 1 once 50 have passed.
    desktop.post([&] { order.push_back(1); }, 50);
    desktop.post([&] { order.push_back(2); });
    desktop.post([&] { order.push_back(3); }, 10);
    EXPECT_TRUE(desktop.dispatchOne());
    // dispatchOne runs at most one due message and returns false when none is due, even while
    // later ones wait.
    EXPECT_FALSE(desktop.dispatchOne());
    desktop.sleep(10);
    EXPECT_EQ(desktop.tickCount(), 10u);
    while (desktop.dispatchOne()) {
    }
    desktop.sleep(40);
    while (desktop.dispatchOne()) {
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // sleptMilliseconds sums every sleep: 10 + 40.
    EXPECT_EQ(desktop.sleptMilliseconds(), 50u);
}

TEST(SimDesktop, MakeCurrentIsUndoneWhenTheDesktopGoes) {
    {
        SimDesktop desktop(10, 10);
        // makeCurrent installs this desktop as the current desktop, input, clock and message pump;
        // its destructor undoes all four.
        desktop.makeCurrent();
        EXPECT_EQ(&CurrentDesktop(), &desktop);
        EXPECT_EQ(&CurrentInput(), &desktop);
        EXPECT_EQ(&CurrentClock(), &desktop);
        EXPECT_EQ(&CurrentMessagePump(), &desktop);
    }
    Rect r;
    // Afterwards the current ones know no window, run no message, have no monitors and hold no
    // button.
    EXPECT_FALSE(CurrentDesktop().windowRect(CurrentDesktop().desktopWindow(), r));
    EXPECT_FALSE(CurrentMessagePump().dispatchOne());
    EXPECT_TRUE(CurrentInput().virtualDesktop().empty());
    EXPECT_TRUE(CurrentInput().monitorAt(Point{5, 5}).empty());
    EXPECT_FALSE(CurrentInput().isButtonDown(MouseButton::Primary));
}

}  // namespace
}  // namespace zandrel::platform
