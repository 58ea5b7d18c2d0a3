// The program's timers on Qt's event loop: each (sink, id) pair a precise Qt timer of
// its own, its tick handed back to the sink, and a hook after every tick (the window
// paints what the tick asked to paint). Qt's timers behave as platform/Timers.h says:
// a tick comes from the event loop, a timer that fell behind fires once, and setting a
// running timer restarts it. A timer does not fire again while its own tick runs (a
// wait in the middle of a move pumps the loop); the others do.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Timers.h"

namespace zandrel {

class QtTimers final : public QObject, public platform::TimerHost {
public:
    QtTimers() = default;
    ~QtTimers() override;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    // Runs after every tick.
    void setAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }

    void setTimer(platform::TimerSink& sink, platform::TimerId id, uint32_t intervalMs) override;
    void killTimer(platform::TimerSink& sink, platform::TimerId id) override;

    // The interval the timer runs with; 0 when it does not run.
    uint32_t interval(const platform::TimerSink& sink, platform::TimerId id) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Timer {
        platform::TimerSink* sink;
        platform::TimerId id;
        uint32_t interval;
        int qtTimer;
    };
    std::vector<Timer>::iterator find(const platform::TimerSink& sink, platform::TimerId id);

    std::vector<Timer> timers_;
    std::function<void()> afterTick_;
};

}  // namespace zandrel
