#include "app/win32/Win32MessagePump.h"

namespace zandrel {

void DispatchDialogMessage(HWND dialog, MSG& message) {
    if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &message)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

bool Win32MessagePump::dispatchOne() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        // The quit belongs to the program's own loop: put it back for that loop.
        PostQuitMessage(int(message.wParam));
        return false;
    }
    DispatchDialogMessage(dialog_, message);
    return true;
}

}  // namespace zandrel
