// The message queue on Qt's event loop: a wait in the middle of a move runs Qt's
// pending events, the program's timer ticks among them, as a dialog's message loop
// would.
#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include "platform/MessagePump.h"

namespace zandrel {

class QtEventPump final : public platform::MessagePump {
public:
    bool dispatchOne() override {
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        return events && events->processEvents(QEventLoop::AllEvents);
    }
};

}  // namespace zandrel
