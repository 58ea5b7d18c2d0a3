#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/InputDriver.h"

namespace zandrel::testing {
namespace {

using Event = SimDesktop::InputEvent;
using platform::Press;

class InputDriver : public OnDesktop {};

// A desktop with a second monitor left of the primary one, whose points have negative
// x, and a third above the primary's left part.
const std::vector<Rect> ThreeMonitors{{0, 0, 1599, 999}, {-1280, 0, -1, 799}, {0, -768, 1023, -1}};

TEST(MoveMouseTo, IsOneMoveToTheDesktopPoint) {
    struct Case {
        Point to;
        Point reached;  // kept on the nearest monitor
    } cases[] = {
        {{959, 539}, {959, 539}},      {{0, 0}, {0, 0}},          {{1599, 999}, {1599, 999}},
        {{-1280, 799}, {-1280, 799}},  // the left monitor's bottom-left pixel
        {{-1, 0}, {-1, 0}},            {{500, -768}, {500, -768}},
        {{-1300, 900}, {-1280, 799}},  // below and left of the left monitor
        {{1700, -20}, {1599, 0}},      // right of the upper monitor, nearer the primary
    };
    for (const Case& c : cases) {
        SimDesktop desktop(1600, 1000);
        desktop.setMonitors(ThreeMonitors);
        desktop.makeCurrent();
        moveMouseTo(c.to.x, c.to.y);
        ASSERT_EQ(desktop.inputs().size(), 1u);
        EXPECT_EQ(desktop.inputs()[0].event, Event::move(c.to)) << c.to.x << "," << c.to.y;
        EXPECT_EQ(desktop.cursorPosition(), c.reached) << c.to.x << "," << c.to.y;
        EXPECT_TRUE(desktop.deliveries().empty());
    }
}

TEST_F(InputDriver, AClickIsMoveDownHoldUpAndTheWayBack) {
    const WindowHandle game = addBrowser({100, 50}, Solid(800, 600, Backdrop));
    desktop.setCursor({700, 700});
    for (int32_t v : {107, 33, 13}) random.push(v);  // r1, r2, r3
    desktop.setTick(1000);
    ASSERT_TRUE(clickInRect(game, 10, 20, 60, 50, MouseButton::Primary, true, 20, 7));
    // (10 + 107 mod 50, 20 + 33 mod 30) = (17, 23) in the window, (117, 73) on the screen.
    const auto& sent = desktop.inputs();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].event, Event::move({117, 73}));
    EXPECT_EQ(sent[0].tick, 1000u);
    EXPECT_EQ(sent[1].event, Event::ofButton(MouseButton::Primary, Press::Down));
    EXPECT_EQ(sent[1].tick, 1007u);  // after the before-delay
    EXPECT_EQ(sent[2].event, Event::ofButton(MouseButton::Primary, Press::Up));
    EXPECT_EQ(sent[2].tick - sent[1].tick, 8u + 13u % 8u);
    EXPECT_EQ(sent[3].event, Event::move({700, 700}));
    EXPECT_EQ(sent[3].tick - sent[2].tick, 20u);
    EXPECT_EQ(desktop.cursorPosition(), (Point{700, 700}));
    // Both button events reached the game window at the chosen point.
    ASSERT_EQ(desktop.deliveries().size(), 2u);
    for (const auto& d : desktop.deliveries()) {
        EXPECT_EQ(d.window, game);
        EXPECT_EQ(d.screen, (Point{117, 73}));
    }
}

TEST_F(InputDriver, EachButtonIsPressedAndReleasedByItsRole) {
    // Which physical button plays a role is the backends' business (the user's swapped
    // buttons): the driver asks for the role.
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    for (MouseButton button : {MouseButton::Primary, MouseButton::Secondary, MouseButton::Middle}) {
        desktop.clearInputs();
        ASSERT_TRUE(clickInRect(game, 10, 10, 20, 20, button, false, 20, 0));
        const auto& sent = desktop.inputs();
        ASSERT_EQ(sent.size(), 3u);  // no way back without restore
        EXPECT_EQ(sent[1].event, Event::ofButton(button, Press::Down));
        EXPECT_EQ(sent[2].event, Event::ofButton(button, Press::Up));
        EXPECT_FALSE(desktop.isButtonDown(button)) << "released";
    }
}

TEST_F(InputDriver, OnAMonitorLeftOfThePrimaryClicksAndTheWayBackKeepTheirNegativePoints) {
    desktop.setMonitors(ThreeMonitors);
    const WindowHandle game = addBrowser({-1200, 100}, Solid(800, 600, Backdrop));
    desktop.setCursor({-300, 500});
    for (int32_t v : {5, 7, 0}) random.push(v);
    ASSERT_TRUE(clickInRect(game, 100, 200, 110, 210, MouseButton::Primary, true, 20, 0));
    ASSERT_EQ(desktop.deliveries().size(), 2u);
    EXPECT_EQ(desktop.deliveries()[0].window, game);
    EXPECT_EQ(desktop.deliveries()[0].screen, (Point{-1095, 307}));
    EXPECT_EQ(desktop.inputs().back().event, Event::move({-300, 500}));
    EXPECT_EQ(desktop.cursorPosition(), (Point{-300, 500}));
}

TEST_F(InputDriver, TheLiftStaysOnTheMonitorThePointerIsOn) {
    desktop.setMonitors(ThreeMonitors);
    struct Case {
        Point from, to;
    } cases[] = {
        {{300, 300}, {300, 275}},
        {{-600, 400}, {-600, 375}},  // on the left monitor
        {{-600, 10}, {-600, 0}},     // at its top: above it is no monitor
        {{500, 10}, {500, 0}},       // at the primary's top: not onto the monitor above
        {{1500, 10}, {1500, 0}},
        {{500, -700}, {500, -725}},  // on the upper monitor
        {{500, -760}, {500, -768}},
    };
    for (const Case& c : cases) {
        desktop.clearInputs();
        desktop.setCursor(c.from);
        liftPointer(25);
        ASSERT_EQ(desktop.inputs().size(), 1u);
        EXPECT_EQ(desktop.inputs()[0].event, Event::move(c.to)) << c.from.x << "," << c.from.y;
    }
}

TEST_F(InputDriver, PointsLieInsideTheRectangleLessItsRightAndBottomEdges) {
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    platform::SeededRandom seeded(12345);
    platform::SetCurrentRandom(&seeded);
    // A reversed rectangle (right < left, bottom < top) is clicked between its sides
    // too, never beyond them.
    const struct {
        Rect r;
        Rect reached;  // the smallest and largest points clicked
    } cases[] = {{{10, 10, 16, 16}, {10, 10, 15, 15}}, {{16, 16, 10, 10}, {11, 11, 16, 16}}};
    for (const auto& c : cases) {
        Rect reached{99, 99, 0, 0};
        for (int i = 0; i < 400; ++i) {
            desktop.clearInputs();
            ASSERT_TRUE(clickInRect(game, c.r.left, c.r.top, c.r.right, c.r.bottom, MouseButton::Primary, false, 0, 0));
            const Point p = desktop.deliveries().at(0).screen;
            reached = Rect{std::min(reached.left, p.x), std::min(reached.top, p.y), std::max(reached.right, p.x),
                           std::max(reached.bottom, p.y)};
        }
        EXPECT_EQ(reached, c.reached) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    }
}

TEST_F(InputDriver, ARectangleWithoutWidthOrHeightIsClickedAtItsCorner) {
    const WindowHandle game = addBrowser({100, 100}, Solid(800, 600, Backdrop));
    struct Case {
        Rect r;
        Point expected;  // window coordinates
    } cases[] = {
        {{30, 40, 30, 40}, {30, 40}},  // a single point
        {{30, 40, 30, 50}, {30, 47}},  // no width: 40 + 1007 mod 10
        {{30, 40, 36, 40}, {35, 40}},  // no height: 30 + 1001 mod 6
    };
    for (const Case& c : cases) {
        desktop.clearInputs();
        random.push(1001);
        random.push(1007);
        ASSERT_TRUE(clickInRect(game, c.r.left, c.r.top, c.r.right, c.r.bottom, MouseButton::Primary, false, 0, 0));
        ASSERT_EQ(desktop.deliveries().size(), 2u);
        EXPECT_EQ(desktop.deliveries()[0].screen, (Point{100 + c.expected.x, 100 + c.expected.y}));
        random.next();  // the hold time's number
    }
}

TEST_F(InputDriver, AVanishedWindowGetsNoClick) {
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    desktop.removeWindow(game);
    EXPECT_FALSE(clickInRect(game, 10, 10, 20, 20, MouseButton::Primary, true, 20, 0));
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_EQ(desktop.tickCount(), 0u);
}

TEST_F(InputDriver, AClickLandsOnWhateverWindowIsUnderThePointer) {
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    const WindowHandle cover = desktop.addWindow(Rect{0, 0, 50, 50}, Solid(50, 50, Backdrop), "Tool", "Tool");
    ASSERT_TRUE(clickInRect(game, 10, 10, 11, 11, MouseButton::Primary, false, 0, 0));
    EXPECT_EQ(desktop.deliveries().at(0).window, cover);
}

TEST_F(InputDriver, PrimaryButtonDown) {
    struct Case {
        bool primary, secondary, down;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        desktop.setButtonDown(MouseButton::Primary, c.primary);
        desktop.setButtonDown(MouseButton::Secondary, c.secondary);
        EXPECT_EQ(isPrimaryButtonDown(), c.down) << c.primary << c.secondary;
    }
}

TEST_F(InputDriver, WaitPumpingWaitsAcrossTheTickWrapAndDispatchesMessages) {
    desktop.setTick(0xFFFFFFF0u);
    int dispatched = 0;
    desktop.post([&] { ++dispatched; });
    desktop.post([&] { ++dispatched; }, 30);
    desktop.post([&] { ++dispatched; }, 500);
    waitPumping(100);
    EXPECT_EQ(desktop.tickCount(), 0xFFFFFFF0u + 100u);
    EXPECT_EQ(dispatched, 2);
    EXPECT_EQ(desktop.pendingMessages(), 1u);
    // Nothing for a wait of 0.
    const uint32_t before = desktop.tickCount();
    desktop.post([&] { ++dispatched; });
    waitPumping(0);
    EXPECT_EQ(desktop.tickCount(), before);
    EXPECT_EQ(dispatched, 2);
    pumpMessages();
    EXPECT_EQ(dispatched, 3);
}

TEST(SeededRandom, HasTheClassicSequence) {
    platform::SeededRandom r;  // seed 1
    EXPECT_EQ(r.next(), 41);
    EXPECT_EQ(r.next(), 18467);
    EXPECT_EQ(r.next(), 6334);
    r.seed(1);
    EXPECT_EQ(r.next(), 41);
}

}  // namespace
}  // namespace zandrel::testing
