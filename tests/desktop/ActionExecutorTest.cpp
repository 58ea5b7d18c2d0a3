#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/GameScreen.h"

namespace zandrel::testing {
namespace {

namespace mf = platform::mouse_flag;

constexpr int32_t W = 1000, H = 700;
constexpr Point At{100, 50};  // the game window's corner on the screen

class Executor : public OnDesktop {
protected:
    Executor() {
        game = addBrowser(At, Solid(W, H, Backdrop));
        screen.gameWindow = game;
        screen.originX = 300;
        screen.originY = 300;
        screen.resetRegions();
        platform::SetCurrentRandom(&seeded);
    }

    // Window points at which the left button went down.
    std::vector<Point> clicks() const {
        std::vector<Point> out;
        for (const auto& d : desktop.deliveries())
            if (d.record.mouse.flags == mf::LeftDown) out.push_back(Point{d.screen.x - At.x, d.screen.y - At.y});
        return out;
    }

    WindowHandle game = 0;
    GameScreen screen;
    FakePlay play;
    platform::SeededRandom seeded{7};
};

TEST_F(Executor, ConditionsTestedBeforeEveryAction) {
    struct Case {
        const char* what;
        bool autoPlay, playAgain, hintMode, inFront;
        std::vector<int32_t> actions;
        size_t clicks;
    } cases[] = {
        {"all set", true, true, false, true, {0, 3}, 2},
        {"auto-play off", false, true, false, true, {0}, 0},
        {"not in front", true, true, false, false, {0}, 0},
        {"play again off stops at action 4", true, false, false, true, {3, 4, 0}, 1},
        {"play again off, one-shot hint play", true, false, true, true, {4}, 1},
        {"play again on", true, true, false, true, {4}, 1},
        {"play again off, other actions", true, false, false, true, {0, 1, 2, 3}, 4},
        {"an empty list", true, true, false, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        play.autoPlay = c.autoPlay;
        play.playAgain = c.playAgain;
        play.hintMode = c.hintMode;
        desktop.setForegroundWindow(c.inFront ? game : 0);
        if (!c.inFront) desktop.addWindow(Rect{0, 0, 10, 10}, Picture(), "Other", "Other");
        if (!c.inFront) desktop.setForegroundWindow(desktop.windows().front().handle);
        EXPECT_TRUE(screen.performActions(c.actions, play));
        EXPECT_EQ(clicks().size(), c.clicks);
    }
}

TEST_F(Executor, RegionClicksLandInsideTheirRegion) {
    const std::vector<int32_t> actions = {0, 1, 2, 3, 4};
    ASSERT_TRUE(screen.performActions(actions, play));
    const std::vector<Point> at = clicks();
    ASSERT_EQ(at.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Rect r = screen.region(int32_t(i));
        EXPECT_TRUE(at[i].x >= r.left && at[i].x < r.right && at[i].y >= r.top && at[i].y < r.bottom) << i;
    }
    // Every click puts the pointer back.
    EXPECT_EQ(desktop.inputs().size(), 5u * 4u);
}

TEST_F(Executor, NothingStartsWithoutAGameAreaOrWhileTheUserHoldsTheButton) {
    const std::vector<int32_t> actions = {0};
    desktop.setKeyDown(platform::virtual_key::LeftButton, true);
    EXPECT_TRUE(screen.performActions(actions, play));
    EXPECT_TRUE(desktop.inputs().empty());
    desktop.setKeyDown(platform::virtual_key::LeftButton, false);
    screen.originY = 0;
    EXPECT_TRUE(screen.performActions(actions, play));
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_EQ(desktop.tickCount(), 0u);
}

TEST_F(Executor, PressingTheButtonBetweenActionsDoesNotStopTheList) {
    desktop.post([&] { desktop.setKeyDown(platform::virtual_key::LeftButton, true); }, 100);
    ASSERT_TRUE(screen.performActions({0, 3}, play));
    EXPECT_EQ(clicks().size(), 2u);
}

TEST_F(Executor, ChangesDuringAPauseStopTheListBeforeTheNextAction) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"auto-play switched off", [&] { play.autoPlay = false; }},
        {"the browser lost the front", [&] { desktop.setForegroundWindow(desktop.addWindow(Rect{0, 0, 5, 5}, Picture(), "X", "X")); }},
        {"play again switched off before action 4", [&] { play.playAgain = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        play = FakePlay{};
        desktop.setForegroundWindow(game);
        desktop.post(c.change, 300);
        ASSERT_TRUE(screen.performActions({0, 4, 1}, play));
        EXPECT_EQ(clicks().size(), 1u);
    }
}

TEST_F(Executor, PausesArePlaySpeedTimes301BetweenActionsSkippedOrNot) {
    for (const int32_t speed : {1, 2, 10}) {
        SCOPED_TRACE(speed);
        play.speed = speed;
        // Regions outside the window: nothing is clicked, yet every pause is made.
        for (int32_t i = 0; i < 5; ++i) screen.setRegion(i, Rect{W - 5, 10, W + 1, 20});
        const uint32_t start = desktop.tickCount();
        ASSERT_TRUE(screen.performActions({0, 1, 2}, play));
        EXPECT_TRUE(desktop.inputs().empty());
        EXPECT_EQ(desktop.tickCount() - start, 2u * uint32_t(speed) * 301u);
        const uint32_t one = desktop.tickCount();
        ASSERT_TRUE(screen.performActions({3}, play));
        EXPECT_EQ(desktop.tickCount(), one);  // no pause after the last action
    }
}

TEST_F(Executor, RegionsAreClickedOnlyWithBothCornersInsideTheWindow) {
    struct Case {
        Rect r;
        bool clicked;
    } cases[] = {
        {{0, 0, 10, 10}, true},
        {{W - 10, H - 10, W, H}, true},  // the right and bottom edges count as inside
        {{W - 10, H - 10, W + 1, H}, false},
        {{-1, 5, 10, 10}, false},
        {{5, -1, 10, 10}, false},
        {{5, 5, 10, H + 1}, false},
    };
    for (const Case& c : cases) {
        desktop.clearInputs();
        screen.setRegion(2, c.r);
        ASSERT_TRUE(screen.performActions({2}, play));
        EXPECT_EQ(clicks().size(), c.clicked ? 1u : 0u) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    }
}

TEST_F(Executor, SolutionPointsAreClickedInTheirSevenBySevenSquareThenCleared) {
    struct Case {
        const char* what;
        std::array<Point, 3> points;
        std::vector<size_t> clicked;  // which points
    } cases[] = {
        {"three points", {Point{100, 100}, Point{300, 200}, Point{500, 400}}, {0, 1, 2}},
        {"none set", {NoPoint, NoPoint, NoPoint}, {}},
        {"(0, 0) and (2, 2) are skipped", {Point{0, 0}, Point{2, 2}, Point{3, 3}}, {2}},
        {"near the far corner", {Point{W - 3, H - 3}, Point{W - 2, H - 3}, Point{W - 3, H - 2}}, {0}},
        {"a gap", {Point{100, 100}, NoPoint, Point{120, 100}}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        play.points = c.points;
        const int clears = play.clears;
        ASSERT_TRUE(screen.performActions({7}, play));
        EXPECT_EQ(play.clears, clears + 1);
        EXPECT_EQ(play.points[0], NoPoint);
        const std::vector<Point> at = clicks();
        ASSERT_EQ(at.size(), c.clicked.size());
        for (size_t k = 0; k < at.size(); ++k) {
            const Point p = c.points[c.clicked[k]];
            EXPECT_GE(at[k].x, p.x - 3);
            EXPECT_LE(at[k].x, p.x + 2);
            EXPECT_GE(at[k].y, p.y - 3);
            EXPECT_LE(at[k].y, p.y + 2);
        }
    }
}

TEST_F(Executor, TheExactRecordsOfARegionClick) {
    ScriptedRandom script({5, 6, 3});
    platform::SetCurrentRandom(&script);
    desktop.setCursor({1500, 900});
    const Rect r = screen.region(3);  // (276, 279, 396, 324)
    ASSERT_TRUE(screen.performActions({3}, play));
    const Point screenPoint{At.x + r.left + 5, At.y + r.top + 6};
    const auto& sent = desktop.inputs();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].record.mouse, (platform::MouseInput{int32_t(65535.0 / 1599 * screenPoint.x),
                                                         int32_t(65535.0 / 999 * screenPoint.y), 0, 0x8001, 0, 0}));
    EXPECT_EQ(sent[1].record.mouse, (platform::MouseInput{0, 0, 0, 0x0002, 0, 0}));
    EXPECT_EQ(sent[2].record.mouse, (platform::MouseInput{0, 0, 0, 0x0004, 0, 0}));
    EXPECT_EQ(sent[2].tick - sent[1].tick, 11u);
    EXPECT_EQ(sent[3].record.mouse, (platform::MouseInput{int32_t(65535.0 / 1599 * 1500), int32_t(65535.0 / 999 * 900), 0, 0x8001, 0, 0}));
    EXPECT_EQ(sent[3].tick - sent[2].tick, 20u);
    EXPECT_EQ(desktop.deliveries().at(0).window, game);
}

TEST_F(Executor, OtherCodesClickNothingButStillPause) {
    ASSERT_TRUE(screen.performActions({5, 6, -1, 8}, play));
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_EQ(desktop.tickCount(), 3u * 2u * 301u);
}

}  // namespace
}  // namespace zandrel::testing
