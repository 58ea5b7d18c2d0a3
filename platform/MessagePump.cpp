/*
 * Holds the current message pump as an unowned pointer and answers with an always-empty NoMessages
 * while none is set.
 */
#include "platform/MessagePump.h"

namespace zandrel::platform {

namespace {

class NoMessages final : public MessagePump {
public:
    bool dispatchOne() override { return false; }
};

NoMessages noMessages;
MessagePump* current = nullptr;

}  // namespace

MessagePump& CurrentMessagePump() { return current ? *current : noMessages; }

void SetCurrentMessagePump(MessagePump* pump) { current = pump; }

}  // namespace zandrel::platform
