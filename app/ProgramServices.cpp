#include "app/ProgramServices.h"

namespace zandrel {

CurrentServices::CurrentServices(platform::Desktop& desktop, platform::Input& input, platform::TimerHost& timers,
                                 platform::MessagePump& pump, platform::Shell& shell,
                                 platform::SupportLibrary& support) {
    platform::SetCurrentDesktop(&desktop);
    platform::SetCurrentInput(&input);
    platform::SetCurrentTimerHost(&timers);
    platform::SetCurrentMessagePump(&pump);
    platform::SetCurrentShell(&shell);
    platform::SetCurrentSupportLibrary(&support);
}

CurrentServices::~CurrentServices() {
    platform::SetCurrentSupportLibrary(nullptr);
    platform::SetCurrentShell(nullptr);
    platform::SetCurrentMessagePump(nullptr);
    platform::SetCurrentTimerHost(nullptr);
    platform::SetCurrentInput(nullptr);
    platform::SetCurrentDesktop(nullptr);
}

Picture CaptureWindowAsShown(platform::Desktop& desktop, platform::WindowHandle window) {
    Rect at;
    if (!desktop.windowRect(window, at)) return {};
    // The rectangle reaches one past its last pixel; the capture takes inclusive ones.
    return desktop.captureArea(window, Rect{0, 0, at.right - at.left - 1, at.bottom - at.top - 1});
}

}  // namespace zandrel
