#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/InputDriver.h"

namespace zandrel::testing {
namespace {

using platform::InputType;
namespace mf = platform::mouse_flag;

class InputDriver : public OnDesktop {
protected:
    std::vector<platform::MouseInput> mouse() const {
        std::vector<platform::MouseInput> out;
        for (const auto& sent : desktop.inputs())
            if (sent.record.type == InputType::Mouse) out.push_back(sent.record.mouse);
        return out;
    }
};

TEST(MoveMouseTo, ScalesToTheAbsoluteRangeOfThePrimaryScreen) {
    struct Case {
        int32_t screenW, screenH, x, y, dx, dy;
    } cases[] = {
        {1920, 1080, 959, 539, 32750, 32737},
        {1920, 1080, 0, 0, 0, 0},
        {1920, 1080, 1919, 1079, 65535, 65535},
        {1366, 768, 1, 1, 48, 85},         // 65535 / 1365 = 48.01..., 65535 / 767 = 85.44...
        {1366, 768, -10, 800, -480, 68354},  // off the screen: truncation toward zero
    };
    for (const Case& c : cases) {
        SimDesktop desktop(c.screenW, c.screenH);
        desktop.makeCurrent();
        moveMouseTo(c.x, c.y);
        ASSERT_EQ(desktop.inputs().size(), 1u);
        const platform::MouseInput& m = desktop.inputs()[0].record.mouse;
        EXPECT_EQ(desktop.inputs()[0].record.type, InputType::Mouse);
        EXPECT_EQ(m.dx, c.dx) << c.x;
        EXPECT_EQ(m.dy, c.dy) << c.y;
        EXPECT_EQ(m.flags, 0x8001u);
        EXPECT_EQ(m.mouseData, 0u);
        EXPECT_EQ(m.time, 0u);
        EXPECT_EQ(m.extraInfo, 0u);
        if (c.x >= 0 && c.y < c.screenH) {
            EXPECT_EQ(desktop.cursorPosition(), (Point{c.x, c.y}));
        }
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
    EXPECT_EQ(sent[0].record.mouse.flags, mf::Move | mf::Absolute);
    EXPECT_EQ(sent[0].record.mouse.dx, int32_t(65535.0 / 1599 * 117));
    EXPECT_EQ(sent[0].record.mouse.dy, int32_t(65535.0 / 999 * 73));
    EXPECT_EQ(sent[0].tick, 1000u);
    EXPECT_EQ(sent[1].record.mouse.flags, mf::LeftDown);
    EXPECT_EQ(sent[1].tick, 1007u);  // after the before-delay
    EXPECT_EQ(sent[2].record.mouse.flags, mf::LeftUp);
    EXPECT_EQ(sent[2].tick - sent[1].tick, 8u + 13u % 8u);
    for (int i : {1, 2}) {
        EXPECT_EQ(sent[size_t(i)].record.mouse.dx, 0);
        EXPECT_EQ(sent[size_t(i)].record.mouse.dy, 0);
    }
    EXPECT_EQ(sent[3].record.mouse.flags, mf::Move | mf::Absolute);
    EXPECT_EQ(sent[3].tick - sent[2].tick, 20u);
    EXPECT_EQ(desktop.cursorPosition(), (Point{700, 700}));
    // Both button records reached the game window at the chosen point.
    ASSERT_EQ(desktop.deliveries().size(), 2u);
    for (const auto& d : desktop.deliveries()) {
        EXPECT_EQ(d.window, game);
        EXPECT_EQ(d.screen, (Point{117, 73}));
    }
}

TEST_F(InputDriver, ButtonsFollowTheSwappedSetting) {
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    struct Case {
        MouseButton button;
        bool swapped;
        uint32_t down, up;
    } cases[] = {
        {MouseButton::Primary, false, mf::LeftDown, mf::LeftUp},
        {MouseButton::Primary, true, mf::RightDown, mf::RightUp},
        {MouseButton::Secondary, false, mf::RightDown, mf::RightUp},
        {MouseButton::Secondary, true, mf::LeftDown, mf::LeftUp},
        {MouseButton::Middle, false, mf::MiddleDown, mf::MiddleUp},
        {MouseButton::Middle, true, mf::MiddleDown, mf::MiddleUp},
    };
    for (const Case& c : cases) {
        desktop.clearInputs();
        desktop.setButtonsSwapped(c.swapped);
        ASSERT_TRUE(clickInRect(game, 10, 10, 20, 20, c.button, false, 20, 0));
        const auto m = mouse();
        ASSERT_EQ(m.size(), 3u);  // no way back without restore
        EXPECT_EQ(m[1].flags, c.down);
        EXPECT_EQ(m[2].flags, c.up);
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
        bool swapped, left, right, down;
    } cases[] = {
        {false, false, false, false}, {false, true, false, true}, {false, false, true, false},
        {true, true, false, false},   {true, false, true, true},  {true, true, true, true},
    };
    for (const Case& c : cases) {
        desktop.setButtonsSwapped(c.swapped);
        desktop.setKeyDown(platform::virtual_key::LeftButton, c.left);
        desktop.setKeyDown(platform::virtual_key::RightButton, c.right);
        EXPECT_EQ(isPrimaryButtonDown(), c.down) << c.swapped << c.left << c.right;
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
