/*
 * Members are built in declaration order, so each takes references only to those above it: the
 * window needs text and parts, the timers and pump its handle, the view the AutoPlay button's
 * handle, the dialog the window and view.
 */
#include "app/win32/Win32Program.h"

#include "app/BugReport.h"
#include "app/Instructions.h"

namespace zandrel {

Win32Program::Win32Program(HINSTANCE module, SettingsAccess settingsAccess)
    : shell(module),
      parts("Zandrel"),
      support(parts.settings, InstalledInstructionsAddress(),
              [this](const std::string& source, platform::WindowHandle, const std::string& mailbox) {
                  shell.openBugReportForm(source, mailbox);
              }),
      window(module, parts.skin, parts.display, text, parts.settings,
             [this] { parts.game.engine.requestReplan(); }),
      timers(window.window()),
      pump(window.window()),
      services(desktop, desktop, timers, pump, shell, support),
      view(parts.skin, parts.display, window.buttonHandle(control::AutoPlay)),
      dialog(window, view, parts.game, parts.settings, std::move(settingsAccess)) {
    window.setTimers(timers);
    window.attach(dialog);
    shell.setReadingSource([this] { return LastReadingOf(parts.game); });
    shell.setLocalPage(support.instructionsAddress());
}

void Win32Program::start() {
    // The logic's start-up first; one refresh then paints its invalidations before show, so the
    // first frame is complete.
    dialog.initialise();
    window.refresh();
    window.show();
}

}  // namespace zandrel
