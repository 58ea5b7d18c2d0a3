// One Zandrel per session on Windows. The first start creates a named mutex in the
// session's own namespace and holds it while it runs; a later start finds it taken,
// finds the first one's main dialog by its window class and asks it to come forward
// (out of the notification area or from being minimised, and to the front), then
// ends. The system closes the mutex with the process that holds it, however that ends,
// so a crashed program keeps no later one out.
#pragma once

#include <windows.h>

#include "app/win32/ResourceIds.h"

namespace zandrel {

inline constexpr char MainDialogClass[] = ZANDREL_MAIN_DIALOG_CLASS;
inline constexpr char InstanceMutexName[] = "Local\\Zandrel.Instance";

// The message a later start sends the first one's main dialog: come forward. One
// number for the session (RegisterWindowMessage).
UINT BringForwardMessage();

// The main dialog's window class, which its template names: a dialog class (the
// system's dialog procedure and extra bytes) of a name of its own, by which a later
// start finds the dialog. Registering it again is harmless.
void RegisterMainDialogClass(HINSTANCE module);

class InstanceMutex {
public:
    InstanceMutex();
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    // No other Zandrel of the session holds the mutex (also when it could not be made:
    // then the program runs unchecked).
    bool first() const { return first_; }

private:
    HANDLE mutex_ = nullptr;
    bool first_ = true;
};

// A later start: waits up to `waitMs` for the first one's main dialog (it may still be
// starting), lets it take the foreground and asks it to come forward, waiting for it
// to have done so. False when no dialog answered.
bool BringRunningInstanceForward(DWORD waitMs);

}  // namespace zandrel
