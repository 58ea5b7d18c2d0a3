// Window timers on a virtual clock, for the simulated desktop: a timer is due once
// its interval has passed on the clock since it was set or last fired; the message
// queue runs due ticks one at a time, the longest overdue first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/Timers.h"

namespace zandrel::platform {

// Milliseconds from `now` until `interval` has passed since `since`; 0 once it has.
// Ticks are compared by unsigned subtraction, so the wrap of the clock does not matter.
constexpr uint32_t RemainingMs(uint32_t now, uint32_t since, uint32_t interval) {
    const uint32_t elapsed = now - since;
    return elapsed >= interval ? 0 : interval - elapsed;
}

class SimTimers final : public TimerHost {
public:
    // A tick as it ran: when, and which timer.
    struct Fired {
        uint32_t tick = 0;
        TimerId id = 0;
    };

    // A program that runs for hours keeps no history of its ticks.
    explicit SimTimers(const Clock& clock, bool keepHistory = true) : clock_(clock), keepHistory_(keepHistory) {}

    void setTimer(TimerSink& sink, TimerId id, uint32_t intervalMs) override;
    void killTimer(TimerSink& sink, TimerId id) override;

    bool isSet(const TimerSink& sink, TimerId id) const { return find(sink, id) != nullptr; }
    // The interval the timer runs with; 0 when it does not run.
    uint32_t interval(const TimerSink& sink, TimerId id) const;
    // Runs the tick of the timer due longest, after moving its next due time one
    // interval from now; false when no timer is due.
    bool dispatchDue();
    // Milliseconds until the next timer is due (0 when one is due); false when no
    // timer runs.
    bool nextDue(uint32_t& inMs) const;
    // Every tick run so far, oldest first (none without the history).
    const std::vector<Fired>& fired() const { return fired_; }
    void clearFired() { fired_.clear(); }

private:
    struct Timer {
        TimerSink* sink;
        TimerId id;
        uint32_t interval;
        uint32_t since;  // set or last fired
    };
    const Timer* find(const TimerSink& sink, TimerId id) const;

    const Clock& clock_;
    bool keepHistory_;
    std::vector<Timer> timers_;
    std::vector<Fired> fired_;
};

}  // namespace zandrel::platform
