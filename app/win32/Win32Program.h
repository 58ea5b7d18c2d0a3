// The Windows program's objects, made in the order each needs the others: the Win32
// desktop and shell, the program-wide parts, the main dialog's window with its timers
// and message pump, the services every layer finds them through, and the main
// dialog's logic attached to its window. The program's main and the tests of the
// whole dialog make the same.
#pragma once

#include <windows.h>

#include "app/DialogView.h"
#include "app/MainDialog.h"
#include "app/ProgramServices.h"
#include "app/ProgramSupport.h"
#include "app/win32/Win32DialogWindow.h"
#include "app/win32/Win32MessagePump.h"
#include "app/win32/Win32Shell.h"
#include "app/win32/Win32TextPainter.h"
#include "app/win32/Win32Timers.h"
#include "platform/win32/Win32Desktop.h"

namespace zandrel {

class Win32Program {
public:
    // The dialog is made hidden; `settingsAccess` is how the dialog loads and saves the
    // settings (the program's file beside the executable, unless a test says else).
    Win32Program(HINSTANCE module, SettingsAccess settingsAccess);
    Win32Program(const Win32Program&) = delete;
    Win32Program& operator=(const Win32Program&) = delete;

    // False when the system refused to make the dialog's window.
    bool created() const { return window.created(); }
    // The start-up steps of the dialog, then the window shown.
    void start();

    platform::Win32Desktop desktop;
    Win32Shell shell;
    ProgramParts parts;
    ProgramSupport support;
    Win32TextPainter text;
    Win32DialogWindow window;
    Win32Timers timers;
    Win32MessagePump pump;
    CurrentServices services;
    DialogView view;
    MainDialog dialog;
};

}  // namespace zandrel
