// The user-interface thread's message queue, dispatched while the program waits so
// that timers and commands keep running.
#pragma once

namespace zandrel::platform {

class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Removes one pending message of the thread, translates and dispatches it; false
    // when none was pending.
    virtual bool dispatchOne() = 0;
};

// The queue the program pumps. Until one is set, a queue that is always empty.
MessagePump& CurrentMessagePump();
void SetCurrentMessagePump(MessagePump* pump);

}  // namespace zandrel::platform
