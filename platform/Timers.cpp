/*
 * Holds the process-wide timer host: CurrentTimerHost returns the one set, else NoTimers, whose
 * calls do nothing, so no tick ever arrives.
 */
#include "platform/Timers.h"

namespace zandrel::platform {

namespace {

class NoTimers final : public TimerHost {
public:
    void setTimer(TimerSink&, TimerId, uint32_t) override {}
    void killTimer(TimerSink&, TimerId) override {}
};

NoTimers noTimers;
TimerHost* current = nullptr;

}  // namespace

TimerHost& CurrentTimerHost() { return current ? *current : noTimers; }

void SetCurrentTimerHost(TimerHost* host) { current = host; }

}  // namespace zandrel::platform
