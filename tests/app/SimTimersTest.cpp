// The simulated desktop's window timers on its virtual clock.
#include "platform/sim/SimTimers.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/InputDriver.h"
#include "platform/Desktop.h"
#include "platform/sim/SimDesktop.h"

namespace zandrel {
namespace {

using platform::SimDesktop;
using platform::TimerId;

// Logs each tick with the virtual clock's time when it ran, then runs the optional onTick hook,
// which tests use to kill a timer from inside its own tick.
struct Recorder final : platform::TimerSink {
    explicit Recorder(SimDesktop& d) : desktop(d) {}
    void onTimer(TimerId id) override {
        ticks.push_back({desktop.tickCount(), id});
        if (onTick) onTick(id);
    }
    SimDesktop& desktop;
    std::vector<std::pair<uint32_t, TimerId>> ticks;
    std::function<void(TimerId)> onTick;
};

using Ticks = std::vector<std::pair<uint32_t, TimerId>>;

class SimTimersTest : public ::testing::Test {
protected:
    // host() goes through CurrentTimerHost(), so this desktop must be made current before any test
    // sets a timer.
    SimTimersTest() { desktop.makeCurrent(); }
    SimDesktop desktop{800, 600};
    Recorder sink{desktop};
    platform::TimerHost& host() { return platform::CurrentTimerHost(); }
};

// The 100 ms timer ticks at 100 and 200. Setting it again at 250 with 300 ms makes the next tick
// 550. The one after would be 850, but the kill at 650 comes first.
TEST_F(SimTimersTest, ATimerRepeatsUntilKilledAndSettingItAgainRestartsIt) {
    host().setTimer(sink, 7, 100);
    desktop.runFor(250);
    host().setTimer(sink, 7, 300);  // at 250: next tick at 550
    desktop.runFor(400);
    host().killTimer(sink, 7);
    desktop.runFor(1000);
    EXPECT_EQ(sink.ticks, (Ticks{{100, 7}, {200, 7}, {550, 7}}));
    host().killTimer(sink, 7);  // killing a stopped timer is harmless
}

// Both sinks use id 1 yet keep separate timers. The sink kills its timer in its first tick, so it
// ticks only at 50. The other ticks at 70 and 140; 210 falls past 200.
TEST_F(SimTimersTest, ATickThatKillsItsTimerIsOneShotAndIdsAreKeptApart) {
    Recorder other(desktop);
    sink.onTick = [&](TimerId id) { host().killTimer(sink, id); };
    host().setTimer(sink, 1, 50);
    host().setTimer(other, 1, 70);
    desktop.runFor(200);
    EXPECT_EQ(sink.ticks, (Ticks{{50, 1}}));
    EXPECT_EQ(other.ticks, (Ticks{{70, 1}, {140, 1}}));
    host().killTimer(other, 1);
}

// sleep moves the clock 1000 ms without running timers. The ticks due at 100 to 1000 collapse into
// one tick at 1000, and the next is counted from there, at 1100.
TEST_F(SimTimersTest, ABusyThreadGetsOneLateTickNotACatchUp) {
    host().setTimer(sink, 2, 100);
    desktop.sleep(1000);  // the thread was busy for a second
    desktop.runFor(150);
    EXPECT_EQ(sink.ticks, (Ticks{{1000, 2}, {1100, 2}}));
    host().killTimer(sink, 2);
}

// After the 400 ms sleep both timers are due. Timer 2 has been due since 100 and timer 1 since
// 300, so timer 2 runs first. runFor(0) runs only what is already due.
TEST_F(SimTimersTest, TheLongestOverdueTimerRunsFirst) {
    host().setTimer(sink, 1, 300);
    host().setTimer(sink, 2, 100);
    sink.onTick = [&](TimerId id) { host().killTimer(sink, id); };
    desktop.sleep(400);
    desktop.runFor(0);
    EXPECT_EQ(sink.ticks, (Ticks{{400, 2}, {400, 1}}));
}

TEST_F(SimTimersTest, TicksRunWhilePerformingActionsWaits) {
    host().setTimer(sink, 3, 20);
    waitPumping(100);  // pumps at 0 to 99: the ticks at 20, 40, 60 and 80
    EXPECT_EQ(sink.ticks.size(), 4u);
    host().killTimer(sink, 3);
}

// The handler posted for 130 runs between the ticks at 100 and 200.
TEST_F(SimTimersTest, PostedHandlersAndTicksInterleaveByTime) {
    std::vector<uint32_t> handled;
    desktop.post([&] { handled.push_back(desktop.tickCount()); }, 130);
    host().setTimer(sink, 4, 100);
    desktop.runFor(200);
    EXPECT_EQ(handled, std::vector<uint32_t>{130});
    EXPECT_EQ(sink.ticks, (Ticks{{100, 4}, {200, 4}}));
    host().killTimer(sink, 4);
}

// Local time advances with the virtual clock: 1000000 plus the 2500 ms run.
TEST_F(SimTimersTest, TheLocalTimeMovesWithTheVirtualClock) {
    desktop.setLocalTime(1000000);
    desktop.runFor(2500);
    EXPECT_EQ(desktop.localTimeMilliseconds(), 1002500);
}

// The title must match in full: "... - draft" does not count. Once b is removed, a child window
// with the same class and title is not found either. child is streamed into the failure message.
TEST_F(SimTimersTest, FindTopLevelWindowMatchesClassAndTitleExactly) {
    const auto a = desktop.addWindow(Rect{0, 0, 10, 10}, Picture(), "libBRDlg", "Send Bug Report - draft");
    EXPECT_EQ(platform::FindTopLevelWindow(desktop, "libBRDlg", "Send Bug Report"), 0u);
    const auto b = desktop.addWindow(Rect{0, 0, 10, 10}, Picture(), "libBRDlg", "Send Bug Report");
    EXPECT_EQ(platform::FindTopLevelWindow(desktop, "libBRDlg", "Send Bug Report"), b);
    const auto child = desktop.addChildWindow(a, Rect{0, 0, 5, 5}, "libBRDlg", "Send Bug Report");
    desktop.removeWindow(b);
    EXPECT_EQ(platform::FindTopLevelWindow(desktop, "libBRDlg", "Send Bug Report"), 0u) << child;
}

}  // namespace
}  // namespace zandrel
