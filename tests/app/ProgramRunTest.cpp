// What the command line asks of a run, on the simulated desktop's clock: automatic
// play switched on once the game is found, the end after a time (however long) or a
// number of games, and the window's picture saved as it ends.
#include "app/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CycleTimers.h"
#include "tests/app/CycleFakes.h"
#include "tests/app/RecordingWindow.h"

namespace zandrel {
namespace {

using testing::CycleDesktop;
using testing::FakeGame;
using testing::RecordingView;
using testing::RecordingWindow;

constexpr int32_t PlayAgainShown = 4;  // the results screen's control

class ProgramRunTest : public CycleDesktop {
protected:
    ProgramRunTest() : scope(shell, library) { window.window = dialog; }

    // A run of these options with a writer that keeps what it was given.
    ProgramRun& startRun() {
        run = std::make_unique<ProgramRun>(
            options, mainDialog, game, window,
            [this](const Picture& picture, const std::string& file) {
                written.push_back(file);
                writtenSize = WindowSize{picture.width(), picture.height()};
                return writerWorks;
            },
            "zandrel");
        run->start();
        return *run;
    }
    int closes() const { return int(std::count(window.calls.begin(), window.calls.end(), "close")); }

    platform::SimShell shell;
    platform::SimSupportLibrary library{desktop};
    platform::SimShellScope scope;
    FakeGame game;
    Settings settings;
    RecordingView view;
    RecordingWindow window;
    MainDialog mainDialog{window, view, game, settings,
                          SettingsAccess{[](Settings&) {}, [](const std::string& f) { return f; }}};
    ProgramOptions options;
    std::vector<std::string> written;
    WindowSize writtenSize;
    bool writerWorks = true;
    std::unique_ptr<ProgramRun> run;
};

TEST_F(ProgramRunTest, WithoutEndingOptionsItRunsOnAndNeverSwitchesAutomaticPlayOn) {
    ProgramRun& r = startRun();
    desktop.runFor(60000);
    EXPECT_FALSE(r.ended());
    EXPECT_EQ(closes(), 0);
    EXPECT_FALSE(mainDialog.cycle().state().autoPlayOn);
    EXPECT_EQ(r.elapsedMs(), 60000u);
}

TEST_F(ProgramRunTest, TheTimeIsUpAfterQuitAfterAndTheDialogClosesOnce) {
    options.quitAfterMs = 4000;
    ProgramRun& r = startRun();
    desktop.runFor(3950);
    EXPECT_FALSE(r.ended());
    desktop.runFor(50);
    EXPECT_TRUE(r.ended());
    EXPECT_EQ(closes(), 1);
    EXPECT_FALSE(desktop.timers().isSet(r, ProgramRun::Timer));
    desktop.runFor(1000);
    EXPECT_EQ(closes(), 1);
    EXPECT_TRUE(written.empty());  // no --screenshot
}

TEST_F(ProgramRunTest, AVeryLongTimeIsNotUpAtOnce) {
    options.quitAfterMs = MillisecondsOf(1e16);
    ProgramRun& r = startRun();
    desktop.runFor(60000);
    EXPECT_FALSE(r.ended());
    EXPECT_EQ(closes(), 0);
}

TEST_F(ProgramRunTest, TimeIsCountedAcrossTheWrapOfTheClockAndBeyondItsRange) {
    // Up to the 32-bit clock's wrap and over it.
    desktop.setTick(0xFFFFFF00u);
    options.quitAfterMs = 1000;
    ProgramRun& soon = startRun();
    desktop.runFor(950);
    EXPECT_FALSE(soon.ended());
    desktop.runFor(50);
    EXPECT_TRUE(soon.ended());

    // Longer than the clock can tell apart: the clock jumps ahead 3 x 2^30 ms between
    // looks, three times, and only the third takes the sum past nine billion.
    window.calls.clear();
    options.quitAfterMs = 9000000000u;
    ProgramRun& late = startRun();
    for (int jump = 1; jump <= 3; ++jump) {
        desktop.setTick(desktop.tickCount() + 0xC0000000u);
        desktop.runFor(ProgramRun::IntervalMs);
        EXPECT_EQ(late.ended(), jump == 3) << jump;
    }
    EXPECT_GT(late.elapsedMs(), uint64_t(1) << 32);
}

TEST_F(ProgramRunTest, AutomaticPlayIsSwitchedOnOnceTheGameIsFoundAndOnlyOnce) {
    options.autoplay = true;
    game.window = game.area = false;
    game.locateResult = false;
    startRun();
    desktop.runFor(500);
    EXPECT_FALSE(mainDialog.cycle().state().autoPlayOn);

    game.window = game.area = true;
    game.locateResult = true;
    desktop.runFor(ProgramRun::IntervalMs);
    EXPECT_TRUE(mainDialog.cycle().state().autoPlayOn);

    // The player switches it off: it stays off.
    mainDialog.cycle().onAutoPlay();
    desktop.runFor(500);
    EXPECT_FALSE(mainDialog.cycle().state().autoPlayOn);
}

TEST_F(ProgramRunTest, TheRunEndsOnceTheGamesWereCounted) {
    options.games = 2;
    ProgramRun& r = startRun();
    PlayCycle& cycle = mainDialog.cycle();
    cycle.updateStatistics(testing::StatusWith(PlayAgainShown));
    desktop.runFor(500);
    EXPECT_EQ(cycle.state().gamesPlayed, 1);
    EXPECT_FALSE(r.ended());
    cycle.updateStatistics(Status());  // the next game is played
    cycle.updateStatistics(testing::StatusWith(PlayAgainShown));
    desktop.runFor(ProgramRun::IntervalMs);
    EXPECT_TRUE(r.ended());
    EXPECT_EQ(closes(), 1);
}

TEST_F(ProgramRunTest, TheWindowAsShownIsSavedBeforeItCloses) {
    options.quitAfterMs = 100;
    options.screenshot = "end.png";
    startRun();
    desktop.runFor(100);
    EXPECT_EQ(written, std::vector<std::string>{"end.png"});
    EXPECT_EQ(writtenSize, (WindowSize{233, 390}));  // the dialog's window on the desktop
    EXPECT_EQ(closes(), 1);
}

TEST_F(ProgramRunTest, APictureThatCannotBeWrittenIsReportedAndTheRunStillEnds) {
    options.quitAfterMs = 100;
    options.screenshot = "/nowhere/end.png";
    writerWorks = false;
    ::testing::internal::CaptureStderr();
    startRun();
    desktop.runFor(100);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zandrel: cannot write /nowhere/end.png\n");
    EXPECT_EQ(closes(), 1);

    // Nor is a window the desktop does not know written.
    window.window = 0x4242;
    window.calls.clear();
    written.clear();
    ::testing::internal::CaptureStderr();
    startRun();
    desktop.runFor(100);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(closes(), 1);
}

TEST(StatisticsLine, NamesTheGamesTheHighScoreAndTheTokens) {
    CycleState state;
    EXPECT_EQ(StatisticsLine(state), "games 0, high score 0, tokens 0");
    state.gamesPlayed = 3;
    state.hiScore = 1870;
    state.tokensTotal = 2147483647;
    EXPECT_EQ(StatisticsLine(state), "games 3, high score 1870, tokens 2147483647");
}

}  // namespace
}  // namespace zandrel
