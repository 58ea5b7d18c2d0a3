/*
 * Tests how a list of play actions becomes pointer input on a simulated desktop. Each control
 * press or answer click is checked against the play switches, whether the game is in front, and
 * which window actually shows at the chosen point. An allowed click is sent as a move, a press, a
 * release and a move back. The Executor fixture places a 1000 x 700 browser at (100, 50), gives it
 * control rectangles and a seeded random source, then reads back the inputs and deliveries the
 * desktop recorded. perform returns the CoverStop outcome, and FakePlay holds the switches and
 * answer points and records the clears and refused points.
 */
#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/ActionExecutor.h"
#include "desktop/ControlPlaces.h"

namespace zandrel::testing {
namespace {

using Event = SimDesktop::InputEvent;
using platform::MouseButton;
using platform::Press;

// The game window's size in window coordinates. A rectangle whose right or bottom equals W or H
// still counts as inside; one past it does not.
constexpr int32_t W = 1000, H = 700;
constexpr Point At{100, 50};  // the game window's corner on the screen

// The actions by the codes the tools report them by: 0 to 4 press a control, 7 clicks
// the answer.
ActionList Actions(std::initializer_list<int32_t> codes) {
    ActionList out;
    // Any code other than 7 becomes a press of Control(c), so code 3 presses the region in
    // targets.controls[3] in the tests below.
    for (int32_t c : codes) out.push_back(c == 7 ? Action::ClickAnswer() : Action::Press(Control(c)));
    return out;
}

class Executor : public OnDesktop {
protected:
    Executor() {
        // A plain picture the size of the game window, placed at At; what is clicked depends only
        // on targets, not on the picture.
        game = addBrowser(At, Solid(W, H, Backdrop));
        // Controls are laid out from (300, 300) in window coordinates, and tests overwrite single
        // entries of targets.controls directly.
        targets = ClickTargets{game, PageMapping(), ControlRectsAt(Point{300, 300})};
        // Regions are clicked at random offsets. A fixed seed keeps the points the same from run
        // to run, and tests that need exact points install a ScriptedRandom instead.
        platform::SetCurrentRandom(&seeded);
    }

    CoverStop perform(const ActionList& actions) {
        // PerformActions checks this guard before acting. It is true only while the fixture's
        // gameArea flag holds and the game is the foreground window, so tests flip either one to
        // stop a list.
        return PerformActions(actions, targets, play, [this] { return gameArea && desktop.foregroundWindow() == game; });
    }

    // A window of another program over a rectangle of the game window (window
    // coordinates), on top of it but not in front: the game keeps the keyboard.
    WindowHandle coverWindowPart(const Rect& r) {
        // Converts an inclusive window rectangle to an exclusive screen rectangle: {0, 0, W - 1, H
        // - 1} becomes {100, 50, 1100, 750}, the whole game window.
        const Rect outer{At.x + r.left, At.y + r.top, At.x + r.right + 1, At.y + r.bottom + 1};
        // The picture is one pixel larger than the difference in each direction, for the same
        // inclusive reason.
        return desktop.addWindow(outer, Solid(r.right - r.left + 1, r.bottom - r.top + 1, Backdrop), "Notifier", "Update");
    }
    // Button presses and releases sent, whatever window got them.
    size_t buttonRecords() const {
        size_t n = 0;
        // Counts every input record, delivered or not. A refused click's two moves add nothing;
        // only presses and releases count.
        for (const auto& i : desktop.inputs())
            if (i.event.kind == platform::SimDesktop::InputEvent::Kind::Button) ++n;
        return n;
    }

    // Window points at which the primary button went down.
    std::vector<Point> clicks() const {
        std::vector<Point> out;
        // Deliveries carry screen points. Subtracting At gives window coordinates that can be
        // compared with targets.controls and the answer points.
        for (const auto& d : desktop.deliveries())
            if (d.event.isButton(MouseButton::Primary, Press::Down))
                out.push_back(Point{d.screen.x - At.x, d.screen.y - At.y});
        return out;
    }

    WindowHandle game = 0;
    ClickTargets targets;
    bool gameArea = true;  // the latest pass found the game
    // Holds the switches read before each action, the answer points, the count of clears, and the
    // points a cover refused.
    FakePlay play;
    platform::SeededRandom seeded{7};
};

TEST_F(Executor, ConditionsTestedBeforeEveryAction) {
    // Each case sets the play switches and the foreground window, then counts primary presses.
    // With play again off, the actions {3, 4, 0} give one click: 3 is pressed, action 4 ends the
    // list, and 0 is never reached. Hint mode lets that same 4 through.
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
        // With inFront false, another window is added and one from the desktop's list is made
        // foreground, and no click is expected. These windows stay on the desktop, so later cases
        // put the game back in front themselves.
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
        // A half-open check: a click may land on the left or top edge, but not on the right or
        // bottom one.
        EXPECT_TRUE(at[i].x >= r.left && at[i].x < r.right && at[i].y >= r.top && at[i].y < r.bottom) << i;
    }
    // Every click puts the pointer back.
    EXPECT_EQ(desktop.inputs().size(), 5u * 4u);
}

TEST_F(Executor, NothingStartsWithoutAGameAreaOrWhileTheUserHoldsTheButton) {
    const ActionList actions = Actions({0});
    // If the primary button is already held when the list starts, no input is sent at all.
    desktop.setButtonDown(MouseButton::Primary, true);
    perform(actions);
    EXPECT_TRUE(desktop.inputs().empty());
    desktop.setButtonDown(MouseButton::Primary, false);
    gameArea = false;
    perform(actions);
    EXPECT_TRUE(desktop.inputs().empty());
    // No tick passes either. The list is abandoned before any pause is made, not action by action.
    EXPECT_EQ(desktop.tickCount(), 0u);
}

TEST_F(Executor, PressingTheButtonBetweenActionsDoesNotStopTheList) {
    // Posted for tick 100, inside the pause after the first click. The held button is checked only
    // when the list starts, so both clicks still happen.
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
        // Each case starts from a fresh FakePlay with the game in front, because the previous
        // case's change stays in place.
        play = FakePlay{};
        desktop.setForegroundWindow(game);
        // Tick 300 falls in the pause after the first click. Action 4 is therefore checked against
        // the changed state, the list ends there, and exactly one click is made.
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
        // Three actions leave two pauses of speed times 301 ticks. At speed 2 that is 2 * 2 * 301
        // = 1204 ticks, made even though every action was skipped.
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
        // Each case changes only controls[2], the region action 2 reads.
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
    // The square that must fit runs from p - 3 to p + 3. W - 3 fits because W - 3 + 3 = W counts
    // as inside; W - 2 reaches W + 1 and fails, and (2, 100) reaches -1. One point out refuses the
    // whole answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        // Each answer action clicks every set point and then clears the answer, which the clear
        // count and points[0] confirm.
        play.points = c.points;
        const int clears = play.clears;
        perform(Actions({7}));
        EXPECT_EQ(play.clears, clears + 1);
        EXPECT_EQ(play.points[0], NoPoint);
        const std::vector<Point> at = clicks();
        ASSERT_EQ(at.size(), c.clicked.size());
        for (size_t k = 0; k < at.size(); ++k) {
            // c.clicked maps the k-th click to its point, so a NoPoint in the middle skips that
            // point without shifting the ones after it.
            const Point p = c.points[c.clicked[k]];
            EXPECT_GE(at[k].x, p.x - 3);
            EXPECT_LE(at[k].x, p.x + 2);
            EXPECT_GE(at[k].y, p.y - 3);
            EXPECT_LE(at[k].y, p.y + 2);
        }
    }
}

TEST_F(Executor, TheExactInputOfARegionClick) {
    // The first two scripted values become the offsets (5, 6) inside the region, so the pointer
    // goes to (100 + 276 + 5, 50 + 279 + 6).
    ScriptedRandom script({5, 6, 3});
    platform::SetCurrentRandom(&script);
    // The pointer starts well away from the game window, so the last record shows it returned to
    // exactly this place.
    desktop.setCursor({1500, 900});
    const Rect r = targets.controls[3];  // (276, 279, 396, 324)
    perform(Actions({3}));
    const Point screenPoint{At.x + r.left + 5, At.y + r.top + 6};
    const auto& sent = desktop.inputs();
    // Exactly four records: a move to the point, a press, a release 11 ticks later, and a move
    // back 20 ticks after the release.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].event, Event::move(screenPoint));
    EXPECT_EQ(sent[1].event, Event::ofButton(MouseButton::Primary, Press::Down));
    EXPECT_EQ(sent[2].event, Event::ofButton(MouseButton::Primary, Press::Up));
    EXPECT_EQ(sent[2].tick - sent[1].tick, 11u);
    EXPECT_EQ(sent[3].event, Event::move({1500, 900}));
    EXPECT_EQ(sent[3].tick - sent[2].tick, 20u);
    // The press is delivered to the game window itself.
    EXPECT_EQ(desktop.deliveries().at(0).window, game);
}

TEST_F(Executor, AClickIsMadeOnlyWhereTheGameWindowOrItsOwnChildShowsAtItsPoint) {
    // The regions that actions {0, 3} click, used to tell which one a refused point belongs to.
    const Rect green = targets.controls[0], bar = targets.controls[3];
    struct Case {
        const char* what;
        std::function<WindowHandle()> place;  // the window it puts over the game; 0 for none
        size_t clicks;
        CoverStop stop;
        bool coverRecorded;
    } cases[] = {
        {"nothing over the game", [] { return WindowHandle(0); }, 2, CoverStop::None, false},
        {"another program's window over the whole board", [&] { return coverWindowPart({0, 0, W - 1, H - 1}); }, 0,
         CoverStop::Untouched, true},
        {"a window over the second control only", [&] { return coverWindowPart(bar); }, 1, CoverStop::Untouched, true},
        {"a window beside both controls", [&] { return coverWindowPart({W - 100, H - 100, W - 1, H - 1}); }, 2,
         CoverStop::None, false},
        {"the game's own page area over both",
         [&] { return desktop.addChildWindow(game, Rect{At.x, At.y, At.x + W, At.y + H}, "Chrome_RenderWidgetHostHWND"); },
         2, CoverStop::None, false},
        {"a hidden window over the board",
         [&] {
             const WindowHandle w = coverWindowPart({0, 0, W - 1, H - 1});
             // An invisible window over the board does not count as a cover, so both clicks go
             // through.
             desktop.window(w)->visible = false;
             return w;
         },
         2, CoverStop::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clearInputs();
        play = FakePlay{};
        // The window is placed before the list runs and removed at the end of the case, so the
        // next case starts with a clear board.
        const WindowHandle placed = c.place();
        EXPECT_EQ(perform(Actions({0, 3})), c.stop);
        EXPECT_EQ(clicks().size(), c.clicks);
        ASSERT_EQ(play.covers.size(), c.coverRecorded ? 1u : 0u);
        // Every press landed on the game window or its descendant.
        for (const auto& d : desktop.deliveries())
            EXPECT_TRUE(d.window == game || desktop.parentWindow(d.window) == game) << d.window;
        // With the whole board covered, the list stops at control 0, so the refused point lies in
        // green; a cover over bar alone lets green be clicked and refuses bar.
        if (c.coverRecorded) {
            const Rect refused = c.clicks == 0 ? green : bar;
            EXPECT_TRUE(refused.contains(play.covers[0])) << play.covers[0].x << "," << play.covers[0].y;
        }
        if (placed) desktop.removeWindow(placed);
    }
}

TEST_F(Executor, ARefusedClickMovesThePointerThereAndBackWithoutAButton) {
    // The same offsets (5, 6) as a real click, so the refused attempt can be compared move for
    // move with one.
    ScriptedRandom script({5, 6});
    platform::SetCurrentRandom(&script);
    desktop.setCursor({1500, 900});
    coverWindowPart({0, 0, W - 1, H - 1});
    const Rect r = targets.controls[3];
    EXPECT_EQ(perform(Actions({3})), CoverStop::Untouched);
    const auto& sent = desktop.inputs();
    // Two moves and no button: the pointer goes to the point and comes back to where it started.
    ASSERT_EQ(sent.size(), 2u);
    const Point screenPoint{At.x + r.left + 5, At.y + r.top + 6};
    EXPECT_EQ(sent[0].event, platform::SimDesktop::InputEvent::move(screenPoint));
    EXPECT_EQ(sent[1].event, platform::SimDesktop::InputEvent::move(Point{1500, 900}));
    EXPECT_EQ(sent[1].tick - sent[0].tick, 20u) << "put back as after a click";
    EXPECT_EQ(desktop.cursorPosition(), (Point{1500, 900}));
    ASSERT_EQ(play.covers.size(), 1u);
    // The recorded point is in window coordinates, without the At offset.
    EXPECT_EQ(play.covers[0], (Point{r.left + 5, r.top + 6}));
}

TEST_F(Executor, AnAnswerStopsAtItsFirstCoveredPointAndIsNeverFinishedLater) {
    const std::array<Point, 3> points{Point{100, 100}, Point{300, 200}, Point{500, 400}};
    struct Case {
        int covered;  // the point whose square a window covers
        size_t clicks;
        CoverStop stop;
    } cases[] = {
        {0, 0, CoverStop::Untouched},
        {1, 1, CoverStop::AnswerStarted},  // part of the answer typed: it is not typed again
        {2, 2, CoverStop::AnswerStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.covered);
        desktop.clearInputs();
        play = FakePlay{};
        play.points = points;
        const Point p = points[size_t(c.covered)];
        // Covers the square p - 3 to p + 3 around the chosen point, the whole area a click on it
        // may land in.
        const WindowHandle cover = coverWindowPart({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
        // Covering point 0 stops before any click (Untouched). Covering point 1 or 2 stops after
        // the earlier points were clicked (AnswerStarted), and the second answer action does not
        // finish the answer.
        EXPECT_EQ(perform(Actions({7, 7})), c.stop);
        const std::vector<Point> at = clicks();
        ASSERT_EQ(at.size(), c.clicks);
        // Clicks are made in order, so the k-th click belongs to points[k].
        for (size_t k = 0; k < at.size(); ++k) EXPECT_TRUE((Rect{points[k].x - 3, points[k].y - 3, points[k].x + 3, points[k].y + 3}).contains(at[k]));
        EXPECT_EQ(buttonRecords(), 2 * c.clicks) << "no button at all after the cover";
        ASSERT_EQ(play.covers.size(), 1u);
        EXPECT_TRUE((Rect{p.x - 3, p.y - 3, p.x + 3, p.y + 3}).contains(play.covers[0]));
        // The solution planned before the cover is gone: the second answer action of
        // the list, had it run, would have had nothing to click.
        EXPECT_EQ(play.clears, 1);
        EXPECT_EQ(play.points[0], NoPoint);
        desktop.removeWindow(cover);
    }
}

TEST_F(Executor, AWindowThatAppearsBetweenTwoActionsStopsTheListAtTheNext) {
    desktop.post([&] { coverWindowPart({0, 0, W - 1, H - 1}); }, 300);  // in the pause after the first
    // The first action clicks. The second is refused by the new cover and ends the list with
    // Untouched.
    EXPECT_EQ(perform(Actions({0, 3, 1})), CoverStop::Untouched);
    EXPECT_EQ(clicks().size(), 1u);
    ASSERT_EQ(play.covers.size(), 1u);
    EXPECT_TRUE(targets.controls[3].contains(play.covers[0])) << "refused at the second action";
    // The first click's four records, then the second's move there and back; the
    // third action is not tried.
    EXPECT_EQ(desktop.inputs().size(), 4u + 2u);
}

TEST_F(Executor, TheProgramsOwnDialogOverTheBoardIsNeverClicked) {
    // The main dialog, always on top, over the game's controls: its "AutoPlay" button
    // over the yellow bar, its "Collapse" button over the yellow button.
    const auto onScreen = [](const Rect& r) { return Rect{At.x + r.left, At.y + r.top, At.x + r.right + 1, At.y + r.bottom + 1}; };
    // A window of the standard dialog class #32770. Its 401 x 301 picture matches the inclusive
    // rectangle 250 to 650 by 250 to 550.
    const WindowHandle dialog = desktop.addWindow(onScreen({250, 250, 650, 550}), Solid(401, 301, Rgb(0, 0, 0)), "#32770", "Zandrel");
    // Its child buttons sit exactly on controls 3 and 1, so windowFromPoint at those points finds
    // the dialog's child rather than the game.
    const WindowHandle autoPlay = desktop.addChildWindow(dialog, onScreen(targets.controls[3]), "Button", "AutoPlay");
    const WindowHandle collapse = desktop.addChildWindow(dialog, onScreen(targets.controls[1]), "Button", "Collapse");
    ASSERT_EQ(desktop.foregroundWindow(), game) << "the game keeps the keyboard; the dialog stays on top";
    const Rect bar = targets.controls[3];
    ASSERT_EQ(desktop.windowFromPoint(Point{At.x + bar.left + 1, At.y + bar.top + 1}), autoPlay);

    // Ten rounds of two single-action lists. Every attempt is refused, giving 20 recorded covers
    // and no button record.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(perform(Actions({3})), CoverStop::Untouched);
        EXPECT_EQ(perform(Actions({1})), CoverStop::Untouched);
    }
    EXPECT_EQ(buttonRecords(), 0u);
    for (const auto& d : desktop.deliveries()) EXPECT_TRUE(d.window != dialog && d.window != autoPlay && d.window != collapse);
    EXPECT_EQ(play.covers.size(), 20u);
}

}  // namespace
}  // namespace zandrel::testing
