// The whole play cycle on the simulated desktop against games of recorded replica
// screens: the browser window shows each screen until the clicks that answer it
// arrive, judged by the screen's ground truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/CycleTimers.h"
#include "platform/Input.h"
#include "support/GameWords.h"
#include "support/SourcePaths.h"
#include "tools/sim/CycleHarness.h"

namespace zandrel {
namespace {

using sim::CycleHarness;
using sim::HarnessOptions;
using sim::RecordedScreen;

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        screens = new std::vector<RecordedScreen>(sim::LoadRecordedScreens(zandrel::testing::FixturesDir(), "normal", error));
        ASSERT_TRUE(error.empty()) << error;
    }
    static void TearDownTestSuite() {
        delete screens;
        screens = nullptr;
    }

    void make(HarnessOptions options = defaults()) { h = std::make_unique<CycleHarness>(*screens, options); }
    static HarnessOptions defaults() {
        HarnessOptions o;
        o.game.seed = 11;
        o.settings.PlaySpeed = 1;
        o.settings.PlayTime = PlayTimeNeverStop;
        return o;
    }
    // Monitoring until the game area is located.
    void startAndLocate() {
        h->start();
        ASSERT_TRUE(h->runUntil([&] { return h->live.hasGameArea(); }, 10000)) << h->view.slots[0];
    }
    int correctRounds() const {
        int n = 0;
        for (const auto& [code, t] : h->game.tallies()) n += t.correct;
        return n;
    }
    void TearDown() override {
        if (h) {
            EXPECT_EQ(h->browser.clicksOutside(), 0);
        }
        h.reset();
    }

    static std::vector<RecordedScreen>* screens;
    std::unique_ptr<CycleHarness> h;
};

std::vector<RecordedScreen>* EndToEnd::screens = nullptr;

TEST_F(EndToEnd, AutomaticPlayPlaysWholeGamesAndCountsThemFromTheResultsScreens) {
    HarnessOptions o = defaults();
    o.game.roundsPerGame = 12;
    make(o);
    startAndLocate();
    h->pressAutoPlay();
    constexpr size_t Games = 6;
    ASSERT_TRUE(h->runUntil([&] { return h->game.results().size() >= Games; }, 30 * 60 * 1000));
    h->runFor(3000);  // the last results screen is read and left by play-again

    const auto& results = h->game.results();
    int counted = 0, hi = 0, tokens = 0;
    for (const auto& r : results) {
        counted += r.panelLeft ? 0 : 1;
        hi = std::max(hi, r.score);
        tokens += r.tokens;
    }
    EXPECT_EQ(h->cycle.state().gamesPlayed, counted);
    EXPECT_EQ(h->cycle.state().hiScore, hi);
    EXPECT_EQ(h->cycle.state().tokensTotal, tokens);
    EXPECT_EQ(h->view.slots[2], "Games: " + std::to_string(counted));
    EXPECT_EQ(h->view.slots[3], "HiScore: " + std::to_string(hi));
    EXPECT_EQ(h->view.slots[4], "Tokens: " + std::to_string(tokens));
    EXPECT_EQ(h->game.againClicks(), int(results.size()));  // every results screen was left by play-again
    EXPECT_TRUE(h->cycle.state().autoPlayOn);

    // Every kind of round the program plays was answered, and never wrongly: each
    // fixture is read right or refused alone, so a wrong click here comes from whole
    // play (a screen read while it changes, a click planned for the screen before).
    for (int32_t code : {6, 7, 8, 9}) {
        SCOPED_TRACE(code);
        const auto it = h->game.tallies().find(code);
        ASSERT_NE(it, h->game.tallies().end());
        EXPECT_GT(it->second.correct, 0);
        EXPECT_EQ(it->second.wrong, 0);
    }
    for (int32_t code : {2, 3, 4, 5, 11}) {
        const auto it = h->game.tallies().find(code);
        if (it != h->game.tallies().end()) {
            EXPECT_EQ(it->second.correct + it->second.wrong, 0) << code;
        }
    }
}

TEST_F(EndToEnd, AfterThePlayTimeLimitTheGameIsFinishedButNotPlayedAgain) {
    HarnessOptions o = defaults();
    o.settings.PlayTime = 0;
    o.settings.AlwaysPlayAgain = true;
    make(o);
    startAndLocate();
    h->pressAutoPlay();
    h->runFor(5000);
    // An hour after switching on: jump the clock to just before the limit.
    h->desktop.setTick(h->desktop.tickCount() + 3600000 - 5000 - 10);
    h->runFor(20);
    EXPECT_FALSE(h->settings.AlwaysPlayAgain);
    EXPECT_TRUE(h->cycle.state().autoPlayOn);
    const int before = correctRounds();
    const size_t results = h->game.results().size();
    ASSERT_TRUE(h->runUntil([&] { return !h->cycle.state().autoPlayOn; }, 10 * 60 * 1000));
    EXPECT_GT(correctRounds(), before);  // the running game was played on
    EXPECT_EQ(h->game.results().size(), results + 1);
    EXPECT_EQ(h->game.current().code, 12);  // stopped at its results screen
    EXPECT_EQ(h->game.againClicks(), int(results));
    h->runFor(10000);
    EXPECT_EQ(h->game.current().code, 12);

    h->pressAutoPlay();  // switching on again restores the setting
    EXPECT_TRUE(h->settings.AlwaysPlayAgain);
    ASSERT_TRUE(h->runUntil([&] { return h->game.current().code != 12; }, 5000));
}

TEST_F(EndToEnd, HoldingTheMouseButtonStillStopsAutomaticPlayExceptOverTheAutoPlayButton) {
    make();
    startAndLocate();
    h->pressAutoPlay();
    h->runFor(3000);
    // Held on the "AutoPlay" button: play goes on.
    h->desktop.setCursor(Point{1460, 610});
    h->desktop.setButtonDown(platform::MouseButton::Primary, true);
    h->runFor(6000);
    EXPECT_TRUE(h->cycle.state().autoPlayOn);
    // Held still over the desktop: within three seconds and a step, play stops.
    h->desktop.setCursor(Point{1000, 900});
    h->runFor(3400);
    EXPECT_FALSE(h->cycle.state().autoPlayOn);
    h->desktop.setButtonDown(platform::MouseButton::Primary, false);
    EXPECT_FALSE(h->view.autoPlayLook);
}

TEST_F(EndToEnd, AWindowThatCoversTheBrowserIsPushedBackAfterTheGracePeriod) {
    make();
    startAndLocate();
    h->pressAutoPlay();
    h->runFor(4000);
    Picture face = Picture::create(600, 500, 32);
    face.fill(Rgb(255, 255, 255));
    const platform::WindowHandle editor = h->desktop.addWindow(Rect{100, 100, 700, 600}, std::move(face), "Notepad", "notes - Editor");
    h->desktop.setForegroundWindow(editor);
    h->runFor(2000);
    EXPECT_EQ(h->desktop.foregroundWindow(), editor);  // the grace period
    const int before = correctRounds();
    ASSERT_TRUE(h->runUntil([&] { return h->desktop.foregroundWindow() == h->browser.window(); }, 2500));
    h->runFor(10000);
    EXPECT_GT(correctRounds(), before);
    EXPECT_TRUE(h->cycle.state().autoPlayOn);
}

// A window over the browser that looks like it (a snapshot of it, as a window the
// reading cannot tell from the game would): the readings go on and the program plans
// clicks, but none reaches the window; once it is gone, play goes on from fresh readings
// without a wrong answer. The program's own dialog, always on top, is treated alike.
TEST_F(EndToEnd, AWindowOverTheGameGetsNoClickAndPlayGoesOnOnceItIsGone) {
    struct Case {
        const char* what;
        bool ownDialog;
    } cases[] = {{"another program's window", false}, {"the program's own dialog", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        startAndLocate();
        h->pressAutoPlay();
        // As a round the program plays comes up, before it is answered.
        const auto played = [&] { const int32_t code = h->game.current().code; return code >= 6 && code <= 9; };
        ASSERT_TRUE(h->runUntil([&] { return !played(); }, 20000));
        ASSERT_TRUE(h->runUntil(played, 20000, 20));
        platform::SimDesktop& d = h->desktop;
        Rect over;
        ASSERT_TRUE(d.windowRect(h->browser.window(), over));
        Picture snapshot = d.captureArea(d.desktopWindow(), Rect{over.left, over.top, over.right - 1, over.bottom - 1});
        Rect dialogHome{}, buttonHome{};
        platform::WindowHandle cover = 0;
        if (c.ownDialog) {
            cover = h->dialog;
            d.windowRect(h->dialog, dialogHome);
            d.windowRect(h->autoPlayButton, buttonHome);
            d.moveWindow(h->dialog, over);
            d.window(h->dialog)->content = std::move(snapshot);
            d.moveWindow(h->autoPlayButton, Rect{over.left + 300, over.top + 200, over.left + 403, over.top + 233});
            d.raise(h->dialog);
        } else {
            cover = d.addWindow(over, std::move(snapshot), "Notifier", "Update available");
        }
        ASSERT_EQ(d.foregroundWindow(), h->browser.window()) << "the game keeps the keyboard";

        ASSERT_TRUE(h->runUntil([&] { return h->cycle.state().gameCovered; }, 15000)) << "a click was planned and refused";
        EXPECT_EQ(h->view.slots[0], "Game covered");
        h->runFor(3000);
        EXPECT_TRUE(h->cycle.state().autoPlayOn);
        for (const auto& delivery : d.deliveries())
            EXPECT_TRUE(delivery.window != cover && d.parentWindow(delivery.window) != cover) << "a click on the cover";

        if (c.ownDialog) {
            d.moveWindow(h->dialog, dialogHome);
            d.moveWindow(h->autoPlayButton, buttonHome);
        } else {
            d.removeWindow(cover);
        }
        const int before = correctRounds();
        ASSERT_TRUE(h->runUntil([&] { return correctRounds() > before + 1; }, 30000));
        EXPECT_FALSE(h->cycle.state().gameCovered);
        EXPECT_EQ(h->view.slots[0], "Playing...");
        for (const auto& [code, t] : h->game.tallies()) EXPECT_EQ(t.wrong, 0) << code;
        EXPECT_EQ(h->browser.clicksOutside(), 0);
    }
}

TEST_F(EndToEnd, PlayHintPlaysOneMove) {
    make();
    startAndLocate();
    ASSERT_EQ(h->game.current().code, 1);
    h->runFor(1000);
    const int clicks = h->browser.clicksInside();
    h->cycle.onPlayHint();
    EXPECT_TRUE(h->cycle.state().autoPlayOn);
    h->runFor(5000);
    EXPECT_FALSE(h->cycle.state().autoPlayOn);
    EXPECT_EQ(h->browser.clicksInside(), clicks + 1);  // the start control, once
    EXPECT_NE(h->game.current().code, 1);
}

TEST_F(EndToEnd, WithAlwaysHintOffShowHintDrawsTheMoveAndClicksNothing) {
    HarnessOptions o = defaults();
    o.settings.AlwaysHint = false;
    make(o);
    startAndLocate();
    h->runFor(3000);
    EXPECT_GT(h->view.statusCalls, 3);  // the monitor reads
    EXPECT_EQ(h->view.actionCalls, 0);  // but draws no move
    h->cycle.onShowHint();
    EXPECT_EQ(h->view.actionCalls, 1);
    EXPECT_EQ(h->view.lastActions, testing::ActionsOf({1}));  // the start control
    h->runFor(3000);
    EXPECT_EQ(h->browser.clicksInside(), 0);
    EXPECT_EQ(h->game.current().code, 1);
}

TEST_F(EndToEnd, SlotZeroShowsEveryStateOfTheCycle) {
    HarnessOptions o = defaults();
    o.plannerDelayMs = 300;
    make(o);
    platform::SimDesktop& d = h->desktop;
    const platform::WindowHandle browser = h->browser.window();
    d.window(browser)->minimized = true;
    h->start();
    h->runFor(1000);
    EXPECT_EQ(h->view.slots[0], "Game Not Found");
    // The browser comes back showing an empty page: a new window, zoom reset pending.
    d.window(browser)->minimized = false;
    d.window(browser)->content.fill(Rgb(255, 255, 255));
    d.setForegroundWindow(browser);
    h->runFor(1000);
    EXPECT_EQ(h->view.slots[0], "searching for game area");
    h->runFor(4000);  // the zoom was reset: still no game
    EXPECT_EQ(h->view.slots[0], "Searching for game area");
    d.window(browser)->content = h->game.current().picture.clone();
    ASSERT_TRUE(h->runUntil([&] { return h->live.hasGameArea(); }, 5000));
    h->runFor(1000);
    EXPECT_EQ(h->view.slots[0], "Monitoring game...");
    // The player clicks the start control: the round that follows keeps the planner busy.
    const Rect start = h->game.current().targets[0].rect;
    h->game.click(Point{(start.left + start.right) / 2, (start.top + start.bottom) / 2}, d.tickCount());
    h->runFor(2000);
    h->pressAutoPlay();
    h->runFor(5000);
    const std::vector<std::string> expected{"Game Not Found", "searching for game area", "Searching for game area",
                                            "Monitoring game...", "Thinking...", "Playing..."};
    for (const std::string& text : expected)
        EXPECT_NE(std::find(h->view.stateTexts.begin(), h->view.stateTexts.end(), text), h->view.stateTexts.end()) << text;
    EXPECT_EQ(h->view.stateTexts.front(), "Game Not Found");
}

TEST_F(EndToEnd, OnAScaledDisplayTheZoomIsSteppedToOneToOneOrThePageSampled) {
    struct Case {
        int32_t scale;
        int zoom;
    } cases[] = {{125, 80}, {150, 67}, {200, 50}, {175, 67}};  // 175 %: 7/6 enlarged, sampled
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        HarnessOptions o = defaults();
        o.displayScalePercent = c.scale;
        make(o);
        h->start();
        h->runFor(2000);
        EXPECT_FALSE(h->live.hasGameArea());  // drawn at the display's scale: not the game's pixels
        ASSERT_TRUE(h->runUntil([&] { return h->live.hasGameArea(); }, 10000)) << h->view.slots[0];
        EXPECT_EQ(h->browser.zoomPercent(), c.zoom);
        h->pressAutoPlay();
        h->runFor(60000);
        int wrong = 0;
        for (const auto& [code, t] : h->game.tallies()) wrong += t.wrong;
        EXPECT_GE(correctRounds(), 3);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(EndToEnd, ClosingTheBrowserStopsAutomaticPlay) {
    make();
    startAndLocate();
    h->pressAutoPlay();
    h->runFor(5000);
    ASSERT_TRUE(h->cycle.state().autoPlayOn);
    h->desktop.removeWindow(h->browser.window());
    h->runFor(1000);
    EXPECT_FALSE(h->cycle.state().autoPlayOn);
    h->runFor(1000);
    EXPECT_EQ(h->view.slots[0], "Game Not Found");
}

TEST_F(EndToEnd, TheBugReportFormPausesMonitoring) {
    make();
    startAndLocate();
    h->runFor(1000);
    h->library.BugReport("hlpmenu", h->live.gameWindow());
    h->runFor(500);
    const int calls = h->view.statusCalls;
    h->runFor(5000);
    EXPECT_EQ(h->view.statusCalls, calls);
    h->library.closeForm();
    h->runFor(500);
    EXPECT_GT(h->view.statusCalls, calls);
}

TEST_F(EndToEnd, MonitoringShowsTheControlToPressOnEveryPass) {
    make();
    startAndLocate();
    h->runFor(2000);
    const int calls = h->view.actionCalls;
    h->runFor(2000);
    EXPECT_EQ(h->view.actionCalls, calls + 4);
    EXPECT_EQ(h->view.lastStatus.text(), ".X......");  // the start screen's control
    EXPECT_EQ(h->view.lastActions, testing::ActionsOf({1}));
    EXPECT_EQ(h->browser.clicksInside(), 0);
}

}  // namespace
}  // namespace zandrel
