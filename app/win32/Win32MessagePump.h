// The user-interface thread's message queue on Windows, pumped while the program waits
// in the middle of a move: one message at a time, the dialog's keys (Tab, Enter,
// Escape) through IsDialogMessage as the dialog's own loop does.
#pragma once

#include <windows.h>

#include "platform/MessagePump.h"

namespace zandrel {

class Win32MessagePump final : public platform::MessagePump {
public:
    explicit Win32MessagePump(HWND dialog) : dialog_(dialog) {}
    bool dispatchOne() override;

private:
    HWND dialog_;
};

// One message through the dialog's key handling, else translated and dispatched.
void DispatchDialogMessage(HWND dialog, MSG& message);

}  // namespace zandrel
