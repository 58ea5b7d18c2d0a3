// Window timers of the main dialog: SetTimer and KillTimer on its window, each
// (sink, id) pair under a timer number of its own, and the window's WM_TIMER handed
// back to the sink. The system's timers already behave as platform/Timers.h says: a
// tick comes from the message queue, a timer that fell behind fires once, and setting
// a running timer restarts it.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/Timers.h"

namespace zandrel {

class Win32Timers final : public platform::TimerHost {
public:
    // The timers run on `window`, whose WM_TIMER goes to onTimerMessage.
    explicit Win32Timers(HWND window) : window_(window) {}
    ~Win32Timers() override;
    Win32Timers(const Win32Timers&) = delete;
    Win32Timers& operator=(const Win32Timers&) = delete;

    void setTimer(platform::TimerSink& sink, platform::TimerId id, uint32_t intervalMs) override;
    void killTimer(platform::TimerSink& sink, platform::TimerId id) override;

    // The window's WM_TIMER with its timer number: runs the sink's tick. False for a
    // number that is none of ours (or of a timer killed since the message was queued).
    bool onTimerMessage(UINT_PTR number);

private:
    struct Timer {
        platform::TimerSink* sink;
        platform::TimerId id;
        UINT_PTR number;
    };

    HWND window_;
    std::vector<Timer> timers_;
    // Numbers are never used twice, so a tick queued for a killed timer finds nothing.
    UINT_PTR nextNumber_ = 1;
};

}  // namespace zandrel
