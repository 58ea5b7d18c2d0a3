#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/ActionExecutor.h"
#include "desktop/ControlPlaces.h"

namespace zandrel::testing {
namespace {

using Event = SimDesktop::InputEvent;
using platform::MouseButton;
using platform::Press;

constexpr int32_t W = 1000, H = 700;
constexpr Point At{100, 50};  // the game window's corner on the screen

// The actions by the codes the tools report them by: 0 to 4 press a control, 7 clicks
// the answer.
ActionList Actions(std::initializer_list<int32_t> codes) {
    ActionList out;
    for (int32_t c : codes) out.push_back(c == 7 ? Action::ClickAnswer() : Action::Press(Control(c)));
    return out;
}

class Executor : public OnDesktop {
protected:
    Executor() {
        game = addBrowser(At, Solid(W, H, Backdrop));
        targets = ClickTargets{game, PageMapping(), ControlRectsAt(Point{300, 300})};
        platform::SetCurrentRandom(&seeded);
    }

    void perform(const ActionList& actions) {
        PerformActions(actions, targets, play, [this] { return gameArea && desktop.foregroundWindow() == game; });
    }

    // Window points at which the primary button went down.
    std::vector<Point> clicks() const {
        std::vector<Point> out;
        for (const auto& d : desktop.deliveries())
            if (d.event.isButton(MouseButton::Primary, Press::Down))
                out.push_back(Point{d.screen.x - At.x, d.screen.y - At.y});
        return out;
    }

    WindowHandle game = 0;
    ClickTargets targets;
    bool gameArea = true;  // the latest pass found the game
    FakePlay play;
    platform::SeededRandom seeded{7};
};

TEST_F(Executor, ConditionsTestedBeforeEveryAction) {
    struct Case {
        const char* what;
        bool autoPlay, playAgain, hintMode, inFront;
        ActionList actions;
        size_t clicks;
    } cases[] = {
        {"all set", true, true, false, true, Actions({0, 3}), 2},
        {"auto-play off", false, true, false, true, Actions({0}), 0},
        {"not in front", true, true, false, false, Actions({0}), 0},
        {"play again off stops at action 4", true, false, false, true, Actions({3, 4, 0}), 1},
        {"play again off, one-shot hint play", true, false, true, true, Actions({4}), 1},
        {"play again on", true, true, false, true, Actions({4}), 1},
        {"play again off, other actions", true, false, false, true, Actions({0, 1, 2, 3}), 4},
        {"an empty list", true, true, false, true, ActionList{}, 0},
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
        perform(c.actions);
        EXPECT_EQ(clicks().size(), c.clicks);
    }
}

TEST_F(Executor, RegionClicksLandInsideTheirRegion) {
    const ActionList actions = Actions({0, 1, 2, 3, 4});
    perform(actions);
    const std::vector<Point> at = clicks();
    ASSERT_EQ(at.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Rect r = targets.controls[i];
        EXPECT_TRUE(at[i].x >= r.left && at[i].x < r.right && at[i].y >= r.top && at[i].y < r.bottom) << i;
    }
    // Every click puts the pointer back.
    EXPECT_EQ(desktop.inputs().size(), 5u * 4u);
}

TEST_F(Executor, NothingStartsWithoutAGameAreaOrWhileTheUserHoldsTheButton) {
    const ActionList actions = Actions({0});
    desktop.setButtonDown(MouseButton::Primary, true);
    perform(actions);
    EXPECT_TRUE(desktop.inputs().empty());
    desktop.setButtonDown(MouseButton::Primary, false);
    gameArea = false;
    perform(actions);
    EXPECT_TRUE(desktop.inputs().empty());
    EXPECT_EQ(desktop.tickCount(), 0u);
}

TEST_F(Executor, PressingTheButtonBetweenActionsDoesNotStopTheList) {
    desktop.post([&] { desktop.setButtonDown(MouseButton::Primary, true); }, 100);
    perform(Actions({0, 3}));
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
        perform(Actions({0, 4, 1}));
        EXPECT_EQ(clicks().size(), 1u);
    }
}

TEST_F(Executor, PausesArePlaySpeedTimes301BetweenActionsSkippedOrNot) {
    for (const int32_t speed : {1, 2, 10}) {
        SCOPED_TRACE(speed);
        play.speed = speed;
        // Regions outside the window: nothing is clicked, yet every pause is made.
        for (Rect& r : targets.controls) r = Rect{W - 5, 10, W + 1, 20};
        const uint32_t start = desktop.tickCount();
        perform(Actions({0, 1, 2}));
        EXPECT_TRUE(desktop.inputs().empty());
        EXPECT_EQ(desktop.tickCount() - start, 2u * uint32_t(speed) * 301u);
        const uint32_t one = desktop.tickCount();
        perform(Actions({3}));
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
        targets.controls[2] = c.r;
        perform(Actions({2}));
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
        {"(0, 0) is no point", {Point{0, 0}, Point{3, 3}, NoPoint}, {1}},
        {"near the far corner", {Point{W - 3, H - 3}, Point{W - 3, H - 3}}, {0, 1}},
        // Part of an answer typed is a wrong answer: a point whose square leaves the
        // window keeps every point of the answer from being clicked.
        {"one square past the right edge", {Point{W - 3, H - 3}, Point{W - 2, H - 3}, Point{W - 3, H - 3}}, {}},
        {"one square past the bottom edge", {Point{100, 100}, Point{W - 3, H - 2}, NoPoint}, {}},
        {"one square left of the window", {Point{2, 100}, Point{100, 100}, NoPoint}, {}},
        {"one square above the window", {Point{100, 100}, Point{2, 2}, Point{3, 3}}, {}},
        {"a gap", {Point{100, 100}, NoPoint, Point{120, 100}}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        play.points = c.points;
        const int clears = play.clears;
        perform(Actions({7}));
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

TEST_F(Executor, TheExactInputOfARegionClick) {
    ScriptedRandom script({5, 6, 3});
    platform::SetCurrentRandom(&script);
    desktop.setCursor({1500, 900});
    const Rect r = targets.controls[3];  // (276, 279, 396, 324)
    perform(Actions({3}));
    const Point screenPoint{At.x + r.left + 5, At.y + r.top + 6};
    const auto& sent = desktop.inputs();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].event, Event::move(screenPoint));
    EXPECT_EQ(sent[1].event, Event::ofButton(MouseButton::Primary, Press::Down));
    EXPECT_EQ(sent[2].event, Event::ofButton(MouseButton::Primary, Press::Up));
    EXPECT_EQ(sent[2].tick - sent[1].tick, 11u);
    EXPECT_EQ(sent[3].event, Event::move({1500, 900}));
    EXPECT_EQ(sent[3].tick - sent[2].tick, 20u);
    EXPECT_EQ(desktop.deliveries().at(0).window, game);
}

}  // namespace
}  // namespace zandrel::testing
