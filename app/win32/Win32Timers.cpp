#include "app/win32/Win32Timers.h"

#include <algorithm>

namespace zandrel {

Win32Timers::~Win32Timers() {
    for (const Timer& t : timers_) KillTimer(window_, t.number);
}

void Win32Timers::setTimer(platform::TimerSink& sink, platform::TimerId id, uint32_t intervalMs) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.sink == &sink && t.id == id; });
    if (it == timers_.end()) {
        timers_.push_back(Timer{&sink, id, nextNumber_++});
        it = timers_.end() - 1;
    }
    // Setting a number that runs replaces its timer: the first tick comes a whole
    // interval from now.
    if (!SetTimer(window_, it->number, UINT(std::max<uint32_t>(intervalMs, USER_TIMER_MINIMUM)), nullptr))
        timers_.erase(it);
}

void Win32Timers::killTimer(platform::TimerSink& sink, platform::TimerId id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.sink == &sink && t.id == id; });
    if (it == timers_.end()) return;
    KillTimer(window_, it->number);
    timers_.erase(it);
}

bool Win32Timers::onTimerMessage(UINT_PTR number) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.number == number; });
    if (it == timers_.end()) return false;
    // The tick may set or kill timers, this one included: nothing of the list is used
    // after it.
    platform::TimerSink& sink = *it->sink;
    const platform::TimerId id = it->id;
    sink.onTimer(id);
    return true;
}

}  // namespace zandrel
