#include "app/qt/QtTimers.h"

#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <climits>

namespace zandrel {

QtTimers::~QtTimers() {
    for (const Timer& t : timers_) QObject::killTimer(t.qtTimer);
}

std::vector<QtTimers::Timer>::iterator QtTimers::find(const platform::TimerSink& sink, platform::TimerId id) {
    return std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.sink == &sink && t.id == id; });
}

void QtTimers::setTimer(platform::TimerSink& sink, platform::TimerId id, uint32_t intervalMs) {
    // At least a millisecond (a timer of 0 would run whenever the loop is idle), at
    // most what Qt's interval holds (some 24 days).
    const uint32_t interval = std::clamp<uint32_t>(intervalMs, 1, INT_MAX);
    // Qt restarts a timer only as a new one: the first tick comes a whole interval from now.
    const int qtTimer = startTimer(std::chrono::milliseconds(interval), Qt::PreciseTimer);
    auto it = find(sink, id);
    if (it != timers_.end()) {
        QObject::killTimer(it->qtTimer);
        if (qtTimer == 0) {
            timers_.erase(it);
            return;
        }
        it->interval = interval;
        it->qtTimer = qtTimer;
        return;
    }
    if (qtTimer != 0) timers_.push_back(Timer{&sink, id, interval, qtTimer});
}

void QtTimers::killTimer(platform::TimerSink& sink, platform::TimerId id) {
    auto it = find(sink, id);
    if (it == timers_.end()) return;
    QObject::killTimer(it->qtTimer);
    timers_.erase(it);
}

uint32_t QtTimers::interval(const platform::TimerSink& sink, platform::TimerId id) const {
    for (const Timer& t : timers_)
        if (t.sink == &sink && t.id == id) return t.interval;
    return 0;
}

void QtTimers::timerEvent(QTimerEvent* event) {
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.qtTimer == event->timerId(); });
    if (it == timers_.end()) return;
    // The tick may set or kill timers, this one included: nothing of the list is used
    // after it.
    platform::TimerSink& sink = *it->sink;
    const platform::TimerId id = it->id;
    sink.onTimer(id);
    if (afterTick_) afterTick_();
}

}  // namespace zandrel
