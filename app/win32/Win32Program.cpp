#include "app/win32/Win32Program.h"

#include "app/BugReport.h"

namespace zandrel {

Win32Program::Win32Program(HINSTANCE module, SettingsAccess settingsAccess)
    : shell(module),
      parts("Zandrel"),
      window(module, parts.skin, parts.display, text, parts.settings,
             [this] { parts.game.engine.requestReplan(); }),
      timers(window.window()),
      pump(window.window()),
      services(desktop, desktop, timers, pump, shell, shell),
      view(parts.skin, parts.display, window.buttonHandle(control::AutoPlay)),
      dialog(window, view, parts.game, parts.settings, std::move(settingsAccess)) {
    window.setTimers(timers);
    window.attach(dialog);
    shell.setReadingSource([this] { return LastReadingOf(parts.game); });
}

void Win32Program::start() {
    dialog.initialise();
    window.refresh();
    window.show();
}

}  // namespace zandrel
