// The play cycle against a scripted game on a simulated desktop: the timers with
// their intervals and re-arming, the state texts, the statistics, the play buttons,
// the play-time limit, hold-to-stop, keep-in-front and the waits for the planner.
#include "app/PlayCycle.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/CycleTimers.h"
#include "platform/Input.h"
#include "tests/app/CycleFakes.h"

namespace zandrel {
namespace {

using platform::WindowHandle;
using testing::ActionsOf;

using testing::CycleDesktop;
using testing::FakeGame;
using testing::RecordingView;
using testing::StatusWith;

// Fixture driving PlayCycle directly on the simulated desktop. The view reports the fixture's
// AutoPlay button, so hold checks know where the button is, and the helpers read timer state and
// the log of fired ticks.
class PlayCycleTest : public CycleDesktop {
protected:
    PlayCycleTest() { view.button = autoPlayButton; }

    platform::SimTimers& timers() { return desktop.timers(); }
    bool isSet(TimerId id) { return timers().isSet(cycle, id); }
    uint32_t interval(TimerId id) { return timers().interval(cycle, id); }
    // The ticks of one timer that ran, as times since `since`.
    std::vector<uint32_t> ticksOf(TimerId id, uint32_t since = 0) {
        std::vector<uint32_t> out;
        for (const auto& f : timers().fired())
            if (f.id == id) out.push_back(f.tick - since);
        return out;
    }
    void holdPrimary(bool down) { desktop.setButtonDown(platform::MouseButton::Primary, down); }

    FakeGame game;
    Settings settings;
    RecordingView view;
    // Declared last so the game, settings and view it refers to exist when it is built.
    PlayCycle cycle{game, settings, view};
};

// The monitor interval is 500 ms and the elapsed enable is 60 000 ms. After a simulated minute the
// enable has fired exactly once and is no longer set.
TEST_F(PlayCycleTest, StartShowsZeroStatisticsAndArmsTheMonitorAndTheElapsedEnable) {
    cycle.start();
    EXPECT_EQ(view.slots[2], "Games: 0");
    EXPECT_EQ(view.slots[3], "HiScore: 0");
    EXPECT_EQ(view.slots[4], "Tokens: 0");
    EXPECT_EQ(interval(timer::Monitor), 500u);
    EXPECT_EQ(interval(timer::ElapsedEnable), 60000u);
    desktop.runFor(60000);
    EXPECT_TRUE(cycle.state().elapsedShown);
    EXPECT_FALSE(isSet(timer::ElapsedEnable));  // one-shot
    EXPECT_EQ(ticksOf(timer::ElapsedEnable).size(), 1u);
    // The monitor re-arms itself every tick: 120 passes in the minute.
    EXPECT_EQ(ticksOf(timer::Monitor).size(), 120u);
    EXPECT_TRUE(isSet(timer::Monitor));
}

// Each case builds its own game and cycle, so no state carries over. When automatic play is
// wanted, locating is made to succeed for the switch-on and then set to the case's value for the
// one monitor pass.
TEST_F(PlayCycleTest, SlotZeroFollowsTheStateOfTheLastMonitorPass) {
    struct Case {
        const char* what;
        bool window, area, locates, zoomPending, busy, autoPlay;
        const char* text;
    } cases[] = {
        {"no window, locate fails", false, false, false, false, false, false, "Game Not Found"},
        {"window, zoom reset pending", true, false, false, true, false, false, "searching for game area"},
        {"window, area not found", true, false, false, false, false, false, "Searching for game area"},
        {"area located now", false, false, true, false, false, false, "Monitoring game..."},
        {"area known", true, true, false, false, false, false, "Monitoring game..."},
        {"planner busy", true, true, false, false, true, false, "Thinking..."},
        {"automatic play", true, true, false, false, false, true, "Playing..."},
        {"automatic play, planner busy", true, true, false, false, true, true, "Thinking..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGame g;
        g.window = c.window;
        g.area = c.area;
        g.locateResult = c.locates || c.autoPlay;
        RecordingView v;
        PlayCycle p{g, settings, v};
        if (c.autoPlay) p.onAutoPlay();
        g.locateResult = c.locates;
        g.zoomPending = c.zoomPending;
        g.busy = c.busy;
        // The text follows precedence: a busy planner shows Thinking even during play, and the
        // lower-case search text marks a pending zoom reset. After every pass the monitor is
        // re-armed at 500 ms.
        p.onTimer(timer::Monitor);
        EXPECT_EQ(v.slots[0], c.text);
        EXPECT_EQ(desktop.timers().interval(p, timer::Monitor), 500u);
    }
}

// When only X11 windows are visible and no game window is found, the state names the missing
// browser instead of the plain not-found text. The flag is switched back at the end to restore the
// default.
TEST_F(PlayCycleTest, WhereOnlyX11WindowsAreSeenNoBrowserSaysSo) {
    desktop.setSeesOnlyX11Windows(true);
    game.window = game.area = false;
    game.locateResult = false;
    cycle.onTimer(timer::Monitor);
    EXPECT_EQ(view.slots[0], "No X11 browser found");
    // A browser was seen: the game is searched for in it as anywhere.
    game.window = true;
    cycle.onTimer(timer::Monitor);
    EXPECT_EQ(view.slots[0], "Searching for game area");
    desktop.setSeesOnlyX11Windows(false);
}

TEST(SearchingText, NamesTheDisplayScaleOnceTheZoomWasSet) {
    struct Case {
        bool pending;
        ZoomPlan plan;
        const char* text;
    } cases[] = {
        {true, {}, "searching for game area"},
        {false, {}, "Searching for game area"},
        {true, {125, 80, -2, true}, "searching for game area"},
        {false, {125, 80, -2, true}, "Searching for game area at 125 %"},
        {false, {175, 67, -4, false, 7.0 / 6}, "Searching for game area at 175 %"},
        {false, {175, 100, 0, false}, "Display scale 175 % not supported"},
    };
    // A pending zoom always gives the lower-case text, whatever the plan holds. Without one, the
    // plan decides whether a scale is named, is reported unsupported, or is left out: the same 175
    // % reads either way depending on its other fields.
    for (const Case& c : cases) EXPECT_EQ(SearchingText(c.pending, c.plan), c.text);
}

// With AlwaysHint on, which is the default here, each monitor pass reads the game, plans and draws
// the move.
TEST_F(PlayCycleTest, MonitoringReadsAndShowsThePlannedMoveOnlyWithAlwaysHint) {
    game.planned = ActionsOf({7});
    cycle.onTimer(timer::Monitor);
    EXPECT_EQ(game.readings, 1);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0], ActionsOf({7}));

    settings.AlwaysHint = false;
    game.status = StatusWith(4);
    game.score = 500;
    // With it off, the pass still reads and updates the view's status and the statistics, but
    // plans and draws nothing.
    cycle.onTimer(timer::Monitor);
    EXPECT_EQ(game.readings, 2);
    EXPECT_EQ(game.plans, 1);           // no plan without AlwaysHint
    EXPECT_EQ(view.shown.size(), 1u);   // nothing drawn
    EXPECT_EQ(view.statuses.back(), StatusWith(4));
    EXPECT_EQ(cycle.state().hiScore, 500);  // but the statistics are kept
}

TEST_F(PlayCycleTest, TheBugReportFormPausesMonitoringUntilItCloses) {
    platform::SimShell shell;
    platform::SimSupportLibrary library(desktop);
    cycle.start();
    desktop.runFor(500);
    EXPECT_EQ(view.slots[0], "Monitoring game...");
    // The simulated support library opens its form, and the monitor notices it.
    library.BugReport("hlpmenu", 0);
    game.window = game.area = false;
    game.locateResult = false;
    const int readings = game.readings, locates = game.locates;
    // During five seconds no pass reads or locates. The state text stays as it was, and the
    // monitor timer stays armed to resume.
    desktop.runFor(5000);
    EXPECT_EQ(game.readings, readings);
    EXPECT_EQ(game.locates, locates);
    EXPECT_EQ(view.slots[0], "Monitoring game...");  // kept while paused
    EXPECT_TRUE(isSet(timer::Monitor));

    // A window of the same class with another title is not the form.
    const platform::WindowHandle other = desktop.addWindow(Rect{0, 0, 10, 10}, Picture(), "libBRDlg", "Something else");
    // The form is recognised by class and title together; with only the look-alike left, the next
    // pass runs and finds no game.
    library.closeForm();
    desktop.runFor(500);
    EXPECT_EQ(view.slots[0], "Game Not Found");
    desktop.removeWindow(other);
}

// A click the action executor refused because another window stood at its point: the
// state says so, automatic play stays on but plans and plays nothing while that point
// is covered, and once the game shows there again the next step reads the screen before
// it plans and plays anew.
TEST_F(PlayCycleTest, ACoveredClickPausesPlayUntilTheGameShowsThereAgainThenReadsFirst) {
    // The refused click is in window coordinates. On the screen it lies at browser left/top plus
    // the point: (20 + 150, 20 + 160) = (170, 180).
    const Rect browserRect{20, 20, 900, 720};
    const Point refused{150, 160};  // window coordinates of the refused click
    const Point onScreen{browserRect.left + refused.x, browserRect.top + refused.y};
    const Rect dialogHome{1300, 300, 1533, 690};
    struct Case {
        const char* what;
        std::function<WindowHandle()> cover;          // what stands at the point
        std::function<void(WindowHandle, WindowHandle)> uncover;  // and how it goes (the cover, the browser)
    } cases[] = {
        {"another program's window, closed",
         [&] { return desktop.addWindow(Rect{onScreen.x - 50, onScreen.y - 50, onScreen.x + 50, onScreen.y + 50}, Picture(), "Notifier", "Update"); },
         [&](WindowHandle w, WindowHandle) { desktop.removeWindow(w); }},
        {"another program's window, the game raised over it",
         [&] { return desktop.addWindow(Rect{0, 0, 1000, 800}, Picture(), "Notifier", "Update"); },
         [&](WindowHandle, WindowHandle browser) { desktop.raise(browser); }},
        {"the program's own dialog, moved off the board",
         [&] {
             // The dialog is moved to cover (170, 180) with its home size kept: 303 − 70 = 233
             // wide and 470 − 80 = 390 tall, as in 1533 − 1300 and 690 − 300.
             desktop.moveWindow(dialog, Rect{onScreen.x - 100, onScreen.y - 100, onScreen.x + 133, onScreen.y + 290});
             desktop.raise(dialog);
             return dialog;
         },
         [&](WindowHandle w, WindowHandle) { desktop.moveWindow(w, dialogHome); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGame g;
        // A fresh browser window per case is made the foreground window, so the cover is the only
        // thing between the game and the click.
        g.handle = desktop.addWindow(browserRect, Picture(), "Chrome_WidgetWin_1", "Brain game");
        desktop.setForegroundWindow(g.handle);
        g.planned = ActionsOf({7});
        RecordingView v;
        PlayCycle pc{g, settings, v};
        pc.start();
        WindowHandle cover = 0;
        // The hook runs inside the first performance: it raises the cover once and records the
        // refused point, as the action executor would. The guard keeps later performances from
        // covering again.
        g.whilePerforming = [&](PlayState& play) {
            if (cover) return;
            cover = c.cover();
            play.recordCover(refused);
        };
        pc.onAutoPlay();
        // The first step comes 500 ms after switching on, so 600 ms is enough for exactly one
        // performance.
        desktop.runFor(600);
        ASSERT_EQ(g.performed.size(), 1u);
        EXPECT_EQ(v.slots[0], "Game covered");
        EXPECT_TRUE(pc.state().gameCovered);

        // Covered: the steps and the monitor read, nothing is planned or played.
        const int plans = g.plans, readings = g.readings;
        desktop.runFor(3000);
        EXPECT_EQ(g.performed.size(), 1u);
        EXPECT_EQ(g.plans, plans);
        EXPECT_GT(g.readings, readings);
        EXPECT_EQ(v.slots[0], "Game covered");
        EXPECT_TRUE(pc.state().autoPlayOn);

        c.uncover(cover, g.handle);
        g.planned = ActionsOf({3});
        // Readings are counted from the moment of uncovering, so the next play must come from a
        // reading made afterwards, not from one taken under the cover.
        const int readingsAtUncover = g.readings;
        desktop.runFor(1000);
        ASSERT_GE(g.performed.size(), 2u);
        EXPECT_EQ(g.performed[1], ActionsOf({3})) << "what the new reading planned";
        EXPECT_GT(g.readingsBeforePerforming[1], readingsAtUncover) << "a reading after the cover went";
        EXPECT_FALSE(pc.state().gameCovered);
        EXPECT_EQ(v.slots[0], "Playing...");
        const std::vector<std::string> texts = v.stateTexts();
        ASSERT_GE(texts.size(), 2u);
        // The last two state texts show the cover ending straight into play, with nothing in
        // between.
        EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), (std::vector<std::string>{"Game covered", "Playing..."}));
        pc.onAutoPlay();
        desktop.removeWindow(g.handle);
        // The dialog belongs to the fixture desktop and is left at its home place rather than
        // removed.
        if (cover != dialog) desktop.removeWindow(cover);
    }
}

TEST_F(PlayCycleTest, TheCoverStateGivesWayToTheGamesOwnWindowsAndToItsLoss) {
    const Rect browserRect{20, 20, 900, 720};
    const Point refused{150, 160};
    game.handle = desktop.addWindow(browserRect, Picture(), "Chrome_WidgetWin_1", "Brain game");
    game.planned = ActionsOf({7});
    cycle.start();
    cycle.onAutoPlay();

    // Only a child window of the game stands at the point: the game shows there.
    const WindowHandle page = desktop.addChildWindow(game.handle, Rect{20, 100, 900, 720}, "Chrome_RenderWidgetHostHWND");
    // A child of the game window at the point counts as the game itself, so the next pass within
    // 600 ms clears the cover.
    cycle.recordCover(refused);
    EXPECT_EQ(view.slots[0], "Game covered");
    desktop.runFor(600);
    EXPECT_FALSE(cycle.state().gameCovered);
    EXPECT_EQ(view.slots[0], "Playing...");
    desktop.removeWindow(page);

    // Covered while the reading no longer finds the game area (the cover hides it):
    // the state names the cover, not the search.
    const WindowHandle cover = desktop.addWindow(Rect{0, 0, 1000, 800}, Picture(), "Notifier", "Update");
    cycle.recordCover(refused);
    game.area = false;
    game.locateResult = false;
    // Losing the game area under a cover keeps the cover text; the search text does not replace
    // it.
    desktop.runFor(1000);
    EXPECT_EQ(view.slots[0], "Game covered");

    // The browser closed under the cover: nothing is covered any more.
    game.window = false;
    // With the game window gone, the cover is dropped and the plain not-found text shows.
    desktop.removeWindow(game.handle);
    desktop.runFor(1000);
    EXPECT_FALSE(cycle.state().gameCovered);
    EXPECT_EQ(view.slots[0], "Game Not Found");
    desktop.removeWindow(cover);
}

// Without a game area, switching on leaves the state, looks, step timer and pointer all unchanged.
TEST_F(PlayCycleTest, AutoPlayNeedsTheGameAreaAndChangesNothingWithoutIt) {
    game.window = game.area = false;
    game.locateResult = false;
    const Point before{700, 700};
    desktop.setCursor(before);
    cycle.onAutoPlay();
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_TRUE(view.looks.empty());
    EXPECT_FALSE(isSet(timer::AutoStep));
    EXPECT_EQ(desktop.cursorPosition(), before);
}

// Switching on lifts the pointer 25 pixels (610 to 585), arms four timers and shows the playing
// look. PlayTime 2 arms a 14 400 000 ms limit, four hours.
TEST_F(PlayCycleTest, AutoPlayOnArmsItsTimersAndLiftsThePointer) {
    desktop.setCursor(Point{1460, 610});
    settings.PlayTime = 2;
    settings.AlwaysPlayAgain = false;
    cycle.onAutoPlay();
    EXPECT_TRUE(cycle.state().autoPlayOn);
    EXPECT_EQ(desktop.cursorPosition(), (Point{1460, 585}));
    EXPECT_EQ(interval(timer::AutoStep), 500u);
    EXPECT_EQ(interval(timer::PlayLimit), 14400000u);
    EXPECT_EQ(interval(timer::Elapsed), 1000u);
    EXPECT_EQ(interval(timer::KeepFront), 500u);
    EXPECT_TRUE(settings.AlwaysPlayAgain);  // restored while PlayTime < 6
    EXPECT_EQ(view.looks, std::vector<bool>{true});

    // Switching off kills all four timers and shows the idle look again.
    cycle.onAutoPlay();
    EXPECT_FALSE(cycle.state().autoPlayOn);
    for (TimerId id : {timer::AutoStep, timer::PlayLimit, timer::Elapsed, timer::KeepFront})
        EXPECT_FALSE(isSet(id)) << id;
    EXPECT_EQ(view.looks, (std::vector<bool>{true, false}));
}

TEST_F(PlayCycleTest, AutoPlayBringsTheGameToTheFrontWhenItIsBehind) {
    game.front = false;
    cycle.onAutoPlay();
    EXPECT_EQ(game.broughtToFront, 1);
}

// After the first step at 500 ms, each step follows 301 × PlaySpeed ms later. For speed 10 that
// gives 500, 3510, 6520 and 9530, and the run ends exactly on the fourth tick. The fired log is
// cleared and times are taken from the switch-on, so earlier speeds do not count.
TEST_F(PlayCycleTest, TheFirstStepComesAfter500MsThenEveryPlaySpeedUnits) {
    for (int32_t speed : {1, 2, 10}) {
        SCOPED_TRACE(speed);
        settings.PlaySpeed = speed;
        timers().clearFired();
        const uint32_t on = desktop.tickCount();
        cycle.onAutoPlay();
        desktop.runFor(500 + 3 * 301 * uint64_t(speed));
        const std::vector<uint32_t> expected{500, 500 + 301 * uint32_t(speed), 500 + 602 * uint32_t(speed),
                                             500 + 903 * uint32_t(speed)};
        EXPECT_EQ(ticksOf(timer::AutoStep, on), expected);
        cycle.onAutoPlay();
    }
}

// PlayTime 0 to 4 doubles the limit from one hour (1, 2, 4, 8, 16 hours), 5 gives 24 hours, and 6,
// 7 or a negative value arm none.
TEST_F(PlayCycleTest, PlayTimeArmsTheLimitByTheTable) {
    const struct {
        int32_t playTime;
        uint32_t ms;  // 0: no limit runs
    } cases[] = {{0, 3600000}, {1, 7200000}, {2, 14400000}, {3, 28800000}, {4, 57600000},
                 {5, 86400000}, {6, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        settings.PlayTime = c.playTime;
        cycle.onAutoPlay();
        EXPECT_EQ(interval(timer::PlayLimit), c.ms) << c.playTime;
        cycle.onAutoPlay();
    }
    // 6 kills a limit that runs.
    settings.PlayTime = 0;
    cycle.armPlayTimeLimit();
    settings.PlayTime = 6;
    cycle.armPlayTimeLimit();
    EXPECT_FALSE(isSet(timer::PlayLimit));
}

TEST_F(PlayCycleTest, AfterOneHourTheRunningGameIsFinishedAndAutomaticPlayStopsAtItsResults) {
    settings.PlayTime = 0;
    settings.AlwaysPlayAgain = true;
    game.planned = ActionsOf({7});
    cycle.onAutoPlay();
    // When the hour is up, AlwaysPlayAgain is turned off and the one-shot limit is gone, but play
    // continues.
    desktop.runFor(3600000);
    EXPECT_FALSE(settings.AlwaysPlayAgain);
    EXPECT_FALSE(isSet(timer::PlayLimit));
    EXPECT_TRUE(cycle.state().autoPlayOn);  // the game that runs is played on

    game.status = StatusWith(4);
    game.planned = ActionsOf({4});
    const size_t performed = game.performed.size();
    // At the results screen (status 4) automatic play stops instead of pressing play again, even
    // though a move was planned.
    desktop.runFor(2000);
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_EQ(game.performed.size(), performed);  // play-again never pressed

    // Switching on again restores AlwaysPlayAgain, since PlayTime is under 6, and arms a fresh
    // hour.
    cycle.onAutoPlay();
    EXPECT_TRUE(settings.AlwaysPlayAgain);
    EXPECT_EQ(interval(timer::PlayLimit), 3600000u);
}

TEST_F(PlayCycleTest, WithAlwaysPlayAgainTheResultsScreenIsPlayed) {
    // With PlayTime 6 no limit interferes, and the settings' default AlwaysPlayAgain lets the
    // first step play the results screen's planned move.
    settings.PlayTime = 6;
    game.status = StatusWith(4);
    game.planned = ActionsOf({4});
    cycle.onAutoPlay();
    desktop.runFor(500);
    EXPECT_TRUE(cycle.state().autoPlayOn);
    ASSERT_FALSE(game.performed.empty());
    EXPECT_EQ(game.performed.back(), ActionsOf({4}));
}

TEST_F(PlayCycleTest, StatisticsCountEachGameOverOnce) {
    struct Step {
        Status status;
        bool front;
        bool panelLeft;
        int32_t score, tokens;
        int32_t games, hi, total;
    } steps[] = {
        {StatusWith(4), true, false, 300, 2, 1, 300, 2},    // first game over after start-up counts
        {StatusWith(4), true, false, 900, 5, 1, 300, 2},    // the same screen again: nothing
        {Status(), false, false, 0, 0, 1, 300, 2},     // a round, but the game is not in front
        {StatusWith(4), true, false, 900, 5, 1, 300, 2},    // so this game over is still the old one
        {Status(), true, false, 0, 0, 1, 300, 2},      // a round in front: a new game
        {StatusWith(4), true, true, 700, 3, 1, 700, 5},     // panel on the left: tokens and score only
        {StatusWith(1), true, false, 0, 0, 1, 700, 5},      // the start screen
        {StatusWith(4), true, false, -1, -7, 2, 700, 5},    // unreadable figures count as 0
    };
    // The high score keeps the maximum and the tokens add up: 300 then 700, and 2 + 3 = 5. The
    // game count rises only from 1 to 2, at the last step.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        game.front = s.front;
        game.panelLeft = s.panelLeft;
        game.score = s.score;
        game.tokens = s.tokens;
        cycle.updateStatistics(s.status);
        EXPECT_EQ(cycle.state().gamesPlayed, s.games) << i;
        EXPECT_EQ(cycle.state().hiScore, s.hi) << i;
        EXPECT_EQ(cycle.state().tokensTotal, s.total) << i;
    }
    EXPECT_EQ(view.slots[2], "Games: 2");
    EXPECT_EQ(view.slots[3], "HiScore: 700");
    EXPECT_EQ(view.slots[4], "Tokens: 5");
}

// Timeline: the hold starts at (400, 400). After 2500 ms a 16-pixel move to (416, 400) restarts
// the count. A further 15 pixels to (416, 415) does not, so the count runs 1000 + 1500 = 2500 ms,
// still on, then reaches 3500 ms, past three seconds, and stops play.
TEST_F(PlayCycleTest, HoldingThePrimaryButtonStillForThreeSecondsStopsAutomaticPlay) {
    cycle.onAutoPlay();
    desktop.runFor(600);
    desktop.setCursor(Point{400, 400});
    holdPrimary(true);
    desktop.runFor(2500);
    EXPECT_TRUE(cycle.state().autoPlayOn);
    // Moving more than 15 pixels restarts the three seconds; 15 or less does not.
    desktop.setCursor(Point{416, 400});
    desktop.runFor(1000);
    desktop.setCursor(Point{416, 415});
    desktop.runFor(1500);
    EXPECT_TRUE(cycle.state().autoPlayOn);
    desktop.runFor(1000);
    EXPECT_FALSE(cycle.state().autoPlayOn);
    holdPrimary(false);
}

// The pointer is over the AutoPlay button, where a hold belongs to pressing it, so ten seconds
// held do not stop play.
TEST_F(PlayCycleTest, AHoldOverTheAutoPlayButtonDoesNotStopAutomaticPlay) {
    cycle.onAutoPlay();
    desktop.setCursor(Point{1460, 610});
    holdPrimary(true);
    desktop.runFor(10000);
    EXPECT_TRUE(cycle.state().autoPlayOn);
    holdPrimary(false);
}

TEST_F(PlayCycleTest, ReleasingTheButtonRestartsTheHold) {
    cycle.onAutoPlay();
    desktop.setCursor(Point{400, 400});
    // Each hold lasts 2000 ms and each release resets the count, so ten seconds of holding in
    // total never reach three seconds at once.
    for (int i = 0; i < 5; ++i) {
        holdPrimary(true);
        desktop.runFor(2000);
        holdPrimary(false);
        desktop.runFor(700);
    }
    EXPECT_TRUE(cycle.state().autoPlayOn);
}

TEST_F(PlayCycleTest, LosingTheGameWindowStopsAutomaticPlay) {
    cycle.onAutoPlay();
    game.window = false;
    game.locateResult = false;
    // The first automatic step at 500 ms finds no window and switches play off.
    desktop.runFor(500);
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_EQ(game.locates, 1);  // only the switch-on located
}

TEST_F(PlayCycleTest, KeepInFrontGivesTheUserAGracePeriodOnce) {
    cycle.onAutoPlay();
    desktop.runFor(1000);
    game.front = false;
    // The check sees the game behind and stretches its own interval to 3000 ms as a grace period.
    // Only when that longer tick fires, 3000 ms later and not 2999, is the game brought to the
    // front, and the interval returns to 500 ms.
    desktop.runFor(500);  // the check sees the game behind: 3000 ms of grace
    EXPECT_EQ(interval(timer::KeepFront), 3000u);
    desktop.runFor(2999);
    EXPECT_EQ(game.broughtToFront, 0);
    desktop.runFor(1);
    EXPECT_EQ(game.broughtToFront, 1);
    EXPECT_EQ(interval(timer::KeepFront), 500u);
    EXPECT_FALSE(cycle.state().frontRetryPending);

    // The next loss gets its grace; the user brings the game back within it, so the
    // grace stays used and a later loss is corrected at the next check.
    game.front = false;
    desktop.runFor(500);
    EXPECT_EQ(interval(timer::KeepFront), 3000u);
    game.front = true;
    desktop.runFor(3000);
    // The user brought the game back within the grace, and the pending retry stays set to record
    // that the grace was used.
    EXPECT_TRUE(cycle.state().frontRetryPending);
    game.front = false;
    desktop.runFor(500);
    // So the next loss is corrected at the very next 500 ms check, without a new grace.
    EXPECT_EQ(game.broughtToFront, 2);

    // Never while the user holds the button.
    game.front = false;
    // The point is over the AutoPlay button, so the hold neither stops play nor lets keep-in-front
    // act for five seconds.
    desktop.setCursor(Point{1460, 610});
    holdPrimary(true);
    desktop.runFor(5000);
    EXPECT_EQ(game.broughtToFront, 2);
    holdPrimary(false);
}

// Play Hint switches on a one-move mode without lifting the pointer, performs one planned move and
// then switches everything off.
TEST_F(PlayCycleTest, PlayHintPlaysOneMoveWithoutMovingThePointer) {
    desktop.setCursor(Point{300, 300});
    game.planned = ActionsOf({7});
    cycle.onPlayHint();
    EXPECT_TRUE(cycle.state().autoPlayOn);
    EXPECT_TRUE(cycle.state().playHintMode);
    EXPECT_EQ(desktop.cursorPosition(), (Point{300, 300}));
    desktop.runFor(5000);
    ASSERT_EQ(game.performed.size(), 1u);
    EXPECT_EQ(game.performed[0], ActionsOf({7}));
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_FALSE(cycle.state().playHintMode);
}

// "Play Hint" on a screen the locate pass does not find (one between rounds): automatic
// play stays off, and no one-move mode is left behind for the next "AutoPlay".
TEST_F(PlayCycleTest, APlayHintThatCannotStartLeavesNoOneMoveModeBehind) {
    game.locateResult = false;
    cycle.onPlayHint();
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_FALSE(cycle.state().playHintMode);
    // The next "AutoPlay" is a whole automatic play: it lifts the pointer and goes on
    // after its first step.
    game.locateResult = true;
    desktop.setCursor(Point{300, 300});
    game.planned = ActionsOf({7});
    cycle.onAutoPlay();
    // The pointer is lifted 25 pixels (300 to 275), which marks a full automatic play rather than
    // a leftover one-move mode.
    EXPECT_EQ(desktop.cursorPosition(), (Point{300, 275}));
    desktop.runFor(2000);
    EXPECT_GE(game.performed.size(), 2u);
    EXPECT_TRUE(cycle.state().autoPlayOn);
}

// Both hint buttons do nothing without a game area, or while automatic play is on; no reading is
// taken in either case.
TEST_F(PlayCycleTest, PlayHintAndShowHintAreIgnoredWithoutTheAreaOrWhilePlaying) {
    game.area = false;
    cycle.onPlayHint();
    cycle.onShowHint();
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_EQ(game.readings, 0);
    game.area = true;
    cycle.onAutoPlay();
    cycle.onPlayHint();
    cycle.onShowHint();
    EXPECT_FALSE(cycle.state().playHintMode);
    EXPECT_EQ(game.readings, 0);
}

TEST_F(PlayCycleTest, PlayHintWithNothingToDoGivesUpAtTheFirstStepAfterThreeSeconds) {
    settings.PlaySpeed = 2;
    const uint32_t pressed = desktop.tickCount();
    cycle.onPlayHint();
    while (cycle.state().autoPlayOn && desktop.tickCount() - pressed < 10000) desktop.runFor(1);
    // Steps at 500, 1102, 1704, 2306, 2908, 3510: the one at 3510 gives up.
    EXPECT_EQ(desktop.tickCount() - pressed, 3510u);
    EXPECT_EQ(game.performed.size(), 6u);
}

TEST_F(PlayCycleTest, PlayHintWhileThePlannerThinksStopsWhenTheResultArrives) {
    game.busyAfterPlan = true;
    cycle.onPlayHint();
    desktop.runFor(500);
    // The planner is still busy after planning, so the step is not ready and a 20 ms StepWait
    // polls for the result.
    EXPECT_FALSE(cycle.state().stepReady);
    EXPECT_EQ(interval(timer::StepWait), 20u);
    const int readings = game.readings;
    // While the planner is busy no reading is taken, and the automatic step is held back.
    desktop.runFor(1000);  // polls while busy; the automatic steps wait
    EXPECT_TRUE(isSet(timer::StepWait));
    EXPECT_EQ(game.readings, readings);
    game.finishWorker(true);
    // The poll after a valid result takes a fresh reading and plays the fake's finished plan,
    // ActionsOf({7}). It then ends the one-move mode and marks the step ready.
    desktop.runFor(20);
    EXPECT_FALSE(isSet(timer::StepWait));
    EXPECT_EQ(game.readings, readings + 1);  // a fresh reading
    ASSERT_EQ(game.performed.size(), 1u);
    EXPECT_EQ(game.performed[0], ActionsOf({7}));
    EXPECT_FALSE(cycle.state().autoPlayOn);
    EXPECT_TRUE(cycle.state().stepReady);
}

TEST_F(PlayCycleTest, PlayHintWithAnInvalidResultPlaysOn) {
    game.busyAfterPlan = true;
    settings.PlaySpeed = 3;
    cycle.onPlayHint();
    desktop.runFor(500);
    // An invalid result plays nothing but leaves automatic play on. The step timer is re-armed at
    // 301 × 3 = 903 ms.
    game.finishWorker(false);
    desktop.runFor(20);
    EXPECT_TRUE(game.performed.empty());
    EXPECT_TRUE(cycle.state().autoPlayOn);
    EXPECT_TRUE(cycle.state().stepReady);
    EXPECT_EQ(interval(timer::AutoStep), 903u);
}

TEST_F(PlayCycleTest, SwitchingOffWhileTheStepWaitsLetsTheWaitFinishWithoutPlaying) {
    game.busyAfterPlan = true;
    cycle.onAutoPlay();
    desktop.runFor(500);
    // Switching off does not cancel the StepWait. The wait runs until the result, then plays
    // nothing and does not re-arm the step timer.
    cycle.onAutoPlay();
    EXPECT_TRUE(isSet(timer::StepWait));
    game.finishWorker(true);
    desktop.runFor(20);
    EXPECT_TRUE(game.performed.empty());
    EXPECT_TRUE(cycle.state().stepReady);
    EXPECT_FALSE(isSet(timer::AutoStep));
}

TEST_F(PlayCycleTest, ShowHintDrawsThePlanOrWaitsForThePlanner) {
    game.planned = ActionsOf({2});
    game.status = StatusWith(2);
    // With a plan at hand, Show Hint gives the view the current status and draws the plan at once.
    cycle.onShowHint();
    EXPECT_EQ(view.statuses.back(), StatusWith(2));
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0], ActionsOf({2}));

    game.status = Status();
    game.planned = {};
    game.busyAfterPlan = true;
    // With the planner busy, HintWait polls every 20 ms. Nothing is drawn until the result
    // arrives; then the next poll draws it and kills the wait.
    cycle.onShowHint();
    EXPECT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(interval(timer::HintWait), 20u);
    desktop.runFor(60);
    EXPECT_EQ(view.shown.size(), 1u);
    game.finishWorker(true);
    desktop.runFor(20);
    EXPECT_FALSE(isSet(timer::HintWait));
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[1], ActionsOf({7}));
    EXPECT_TRUE(game.performed.empty());  // a hint clicks nothing
}

TEST_F(PlayCycleTest, TheElapsedTimeShowsOnlyAfterTheFirstMinute) {
    // The elapsed text stays blank until the one-minute enable fires.
    desktop.setLocalTime(1700000000000);
    cycle.start();
    cycle.onAutoPlay();
    desktop.runFor(30000);
    EXPECT_EQ(view.slots[1], "");  // the first minute shows nothing
    // Play is switched off at 30 s and on again at 70 s, after the enable. The shown time counts
    // from the latest switch-on: 1 s later it reads 00:00:01.
    cycle.onAutoPlay();
    desktop.runFor(40000);
    cycle.onAutoPlay();
    desktop.runFor(1000);
    EXPECT_EQ(view.slots[1], "00:00:01");
    // Another 3 662 000 ms brings the total to 3 663 000 ms, which is 1 h 1 min 3 s.
    desktop.runFor(3600000 + 62000);
    EXPECT_EQ(view.slots[1], "01:01:03");
}

// In these cases partial seconds count as whole ones (999 → 1 s, 59 999 → 1 min). Spans wrap at 24
// hours (90 061 000 ms is 25 h 1 min 1 s and reads 01:01:01), and negative spans read as zero.
TEST(ElapsedTextTest, FormatsASpanAsATimeOfDay) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},          {1000, "00:00:01"},         {999, "00:00:01"},
                 {59999, "00:01:00"},      {3723000, "01:02:03"},      {86399000, "23:59:59"},
                 {86400000, "00:00:00"},   {90061000, "01:01:01"},     {-5000, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace zandrel
