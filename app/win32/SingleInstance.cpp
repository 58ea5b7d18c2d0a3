/*
 * Lets a later start find and wake the running one. A named mutex tells whether this start is the
 * first, and the main dialog's own window class lets a later start find the dialog and send it the
 * registered message.
 */
#include "app/win32/SingleInstance.h"

namespace zandrel {

namespace {

constexpr DWORD PollMs = 100;

}  // namespace

UINT BringForwardMessage() {
    // Registered on first use; every process of the session gets the same number for this name.
    static const UINT message = RegisterWindowMessageA("Zandrel.BringForward");
    return message;
}

void RegisterMainDialogClass(HINSTANCE module) {
    WNDCLASSA c{};
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = DefDlgProcA;
    c.cbWndExtra = DLGWINDOWEXTRA;
    c.hInstance = module;
    c.hIcon = LoadIconA(module, MAKEINTRESOURCEA(IDI_MAIN));
    c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = MainDialogClass;
    RegisterClassA(&c);  // fails harmlessly once registered
}

InstanceMutex::InstanceMutex() {
    mutex_ = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    // GetLastError reports ERROR_ALREADY_EXISTS when the mutex was opened rather than created. A
    // failed CreateMutexA counts as first.
    first_ = !mutex_ || GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanceMutex::~InstanceMutex() {
    if (mutex_) CloseHandle(mutex_);
}

bool BringRunningInstanceForward(DWORD waitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND first = FindWindowA(MainDialogClass, nullptr)) {
            // The player just started this program, so it may hand the foreground on.
            DWORD process = 0;
            GetWindowThreadProcessId(first, &process);
            if (process) AllowSetForegroundWindow(process);
            DWORD_PTR answer = 0;
            // True only when the dialog answered within waitMs and returned nonzero; a hung or
            // slow dialog gives false.
            return SendMessageTimeoutA(first, BringForwardMessage(), 0, 0, SMTO_ABORTIFHUNG, waitMs, &answer) != 0 &&
                   answer != 0;
        }
        // The unsigned subtraction stays right when GetTickCount wraps. The dialog is looked for
        // every PollMs until waitMs has passed.
        if (GetTickCount() - start >= waitMs) return false;
        Sleep(PollMs);
    }
}

}  // namespace zandrel
