// The Linux program's timers on Qt's event loop, as the play cycle uses them: ticks by
// sink and id, a kill that stops them, a set that restarts them, a tick that kills its
// own timer, the hook after every tick, and a wait in the middle of a tick that runs
// the other timers. The test's main (QtWindowTest.cpp) makes the application.
#include "app/qt/QtTimers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <climits>
#include <functional>
#include <vector>

#include "app/qt/QtEventPump.h"

namespace zandrel {
namespace {

struct CountingSink final : platform::TimerSink {
    std::vector<platform::TimerId> ticks;
    std::function<void(platform::TimerId)> onTick;
    void onTimer(platform::TimerId id) override {
        ticks.push_back(id);
        if (onTick) onTick(id);
    }
};

// Runs the event loop for `ms` or until `done` holds (a loaded machine may run the
// ticks late, never early).
void PumpUntil(int ms, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(2);
    }
}
void Pump(int ms) {
    PumpUntil(ms, [] { return false; });
}

TEST(QtTimers, EachSinkGetsItsOwnTicksOfTheSameId) {
    QtTimers timers;
    CountingSink a, b;
    timers.setTimer(a, 104, 30);
    timers.setTimer(b, 104, 30);
    PumpUntil(5000, [&] { return a.ticks.size() >= 2 && b.ticks.size() >= 2; });
    EXPECT_GE(a.ticks.size(), 2u);
    EXPECT_GE(b.ticks.size(), 2u);
    for (platform::TimerId id : a.ticks) EXPECT_EQ(id, 104u);
    EXPECT_EQ(timers.interval(a, 104), 30u);
    EXPECT_EQ(timers.interval(a, 105), 0u);
}

TEST(QtTimers, AKilledTimerStops) {
    QtTimers timers;
    CountingSink sink;
    timers.setTimer(sink, 103, 20);
    PumpUntil(5000, [&] { return !sink.ticks.empty(); });
    ASSERT_FALSE(sink.ticks.empty());
    timers.killTimer(sink, 103);
    timers.killTimer(sink, 103);  // a timer that does not run: nothing
    sink.ticks.clear();
    Pump(120);
    EXPECT_TRUE(sink.ticks.empty());
    EXPECT_EQ(timers.interval(sink, 103), 0u);
}

TEST(QtTimers, SettingARunningTimerRestartsIt) {
    QtTimers timers;
    CountingSink sink;
    timers.setTimer(sink, 105, 1000);
    // Set again long before it is due, over and over: it never comes due.
    for (int i = 0; i < 6; ++i) {
        Pump(50);
        timers.setTimer(sink, 105, 1000);
    }
    EXPECT_TRUE(sink.ticks.empty());
    PumpUntil(5000, [&] { return !sink.ticks.empty(); });
    EXPECT_FALSE(sink.ticks.empty());
}

TEST(QtTimers, ATickMayKillItsOwnTimerAndTheHookRunsAfterEveryTick) {
    QtTimers timers;
    int hooks = 0;
    timers.setAfterTick([&] { ++hooks; });
    CountingSink sink;
    sink.onTick = [&](platform::TimerId id) { timers.killTimer(sink, id); };
    timers.setTimer(sink, 103, 20);
    PumpUntil(5000, [&] { return !sink.ticks.empty(); });
    Pump(100);
    EXPECT_EQ(sink.ticks.size(), 1u);
    EXPECT_EQ(hooks, 1);
}

TEST(QtTimers, AWaitInATickRunsTheOtherTimers) {
    QtTimers timers;
    QtEventPump pump;
    CountingSink slow, fast;
    // The slow timer's tick waits, pumping the queue, as a move in progress does.
    slow.onTick = [&](platform::TimerId id) {
        timers.killTimer(slow, id);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && fast.ticks.size() < 3) {
            pump.dispatchOne();
            QThread::msleep(2);
        }
    };
    timers.setTimer(slow, 105, 10);
    timers.setTimer(fast, 104, 20);
    PumpUntil(5000, [&] { return !slow.ticks.empty(); });
    EXPECT_GE(fast.ticks.size(), 3u);
}

TEST(QtTimers, AnIntervalBeyondQtsRangeIsItsLongest) {
    QtTimers timers;
    CountingSink sink;
    timers.setTimer(sink, 106, UINT32_MAX);
    EXPECT_EQ(timers.interval(sink, 106), uint32_t(INT_MAX));
    timers.setTimer(sink, 106, 0);
    EXPECT_EQ(timers.interval(sink, 106), 1u);
}

}  // namespace
}  // namespace zandrel
