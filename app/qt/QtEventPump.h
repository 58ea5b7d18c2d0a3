// The message queue on Qt's event loop: a wait in the middle of a move runs Qt's
// pending events and the program's due timer ticks, as a dialog's message loop would.
#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include "platform/MessagePump.h"
#include "platform/sim/SimTimers.h"

namespace zandrel {

class QtEventPump final : public platform::MessagePump {
public:
    explicit QtEventPump(platform::SimTimers& timers) : timers_(timers) {}
    bool dispatchOne() override {
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        const bool ran = events && events->processEvents(QEventLoop::AllEvents);
        return timers_.dispatchDue() || ran;
    }

private:
    platform::SimTimers& timers_;
};

}  // namespace zandrel
