// Window timers as the play cycle and the main dialog use them: each timer has an id
// of its owner, fires every interval until it is killed, and setting a timer that
// runs restarts it with the new interval. A tick runs on the user-interface thread,
// from the message queue, so a tick that is due while the thread is busy waits; a
// timer that fell behind fires once, never twice in a row to catch up. A timer the
// tick should not repeat is killed by the tick itself.
#pragma once

#include <cstdint>

namespace zandrel::platform {

using TimerId = uint32_t;

class TimerSink {
public:
    virtual ~TimerSink() = default;
    virtual void onTimer(TimerId id) = 0;
};

class TimerHost {
public:
    virtual ~TimerHost() = default;
    // Starts timer `id` of the sink, or restarts it: the first tick comes
    // `intervalMs` from now.
    virtual void setTimer(TimerSink& sink, TimerId id, uint32_t intervalMs) = 0;
    // Stops the timer; nothing for a timer that does not run.
    virtual void killTimer(TimerSink& sink, TimerId id) = 0;
};

// The timers the program uses. Until a host is set, one that never fires.
TimerHost& CurrentTimerHost();
void SetCurrentTimerHost(TimerHost* host);

}  // namespace zandrel::platform
