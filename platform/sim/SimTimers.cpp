/*
 * Keeps window timers as a list of sink, id, interval and last set or fire tick, read against the
 * clock it was given. setTimer adds or restarts a timer, killTimer drops it, dispatchDue runs one
 * due tick, and nextDue tells the pump how long it may sleep.
 */
#include "platform/sim/SimTimers.h"

#include <algorithm>

namespace zandrel::platform {

namespace {

// A timer of interval 0 would be due forever; the platform's timers have a minimum
// interval too.
constexpr uint32_t MinimumInterval = 1;

}  // namespace

const SimTimers::Timer* SimTimers::find(const TimerSink& sink, TimerId id) const {
    for (const Timer& t : timers_)
        if (t.sink == &sink && t.id == id) return &t;
    return nullptr;
}

void SimTimers::setTimer(TimerSink& sink, TimerId id, uint32_t intervalMs) {
    const uint32_t interval = std::max(intervalMs, MinimumInterval);
    // Setting a timer again restarts it from now with the new interval instead of adding a second
    // entry.
    if (Timer* t = const_cast<Timer*>(find(sink, id))) {
        t->interval = interval;
        t->since = clock_.tickCount();
        return;
    }
    timers_.push_back(Timer{&sink, id, interval, clock_.tickCount()});
}

void SimTimers::killTimer(TimerSink& sink, TimerId id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.sink == &sink && t.id == id; });
}

uint32_t SimTimers::interval(const TimerSink& sink, TimerId id) const {
    const Timer* t = find(sink, id);
    return t ? t->interval : 0;
}

bool SimTimers::dispatchDue() {
    const uint32_t now = clock_.tickCount();
    const Timer* due = nullptr;
    uint32_t mostOverdue = 0;
    for (const Timer& t : timers_) {
        const uint32_t elapsed = now - t.since;
        if (elapsed < t.interval) continue;
        // Only a strictly larger overdue replaces the choice, so ties go to the earlier timer.
        // Example: now 100, A set at 0 with interval 50 is 50 overdue, B set at 20 with interval
        // 70 is 10 overdue, so A runs.
        if (!due || elapsed - t.interval > mostOverdue) {
            due = &t;
            mostOverdue = elapsed - t.interval;
        }
    }
    if (!due) return false;
    Timer& t = const_cast<Timer&>(*due);
    // The sink and id are copied before onTimer because the callback may erase timers, which would
    // leave t dangling.
    t.since = now;
    TimerSink& sink = *t.sink;
    const TimerId id = t.id;
    if (keepHistory_) fired_.push_back(Fired{now, id});
    sink.onTimer(id);  // may set or kill any timer, this one too
    return true;
}

bool SimTimers::nextDue(uint32_t& inMs) const {
    if (timers_.empty()) return false;
    const uint32_t now = clock_.tickCount();
    uint32_t best = UINT32_MAX;
    for (const Timer& t : timers_) best = std::min(best, RemainingMs(now, t.since, t.interval));
    inMs = best;
    return true;
}

}  // namespace zandrel::platform
