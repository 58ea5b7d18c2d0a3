/*
 * Installs the platform services as the process-wide current ones for a scope and clears them in
 * reverse order. It builds the program-wide objects and reports their glyph setup on the standard
 * streams. It also captures a window through the desktop as the screen shows it.
 */
#include "app/ProgramServices.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/DialogIds.h"
#include "app/ProgramGlyphs.h"
#include "platform/Random.h"
#include "ui/UiArt.h"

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

// feed's lambda reads game.currentScreen() each time it is called; game, settings and feed are
// declared in that order before display, so each is built before it is used here.
ProgramParts::ProgramParts(const char* programName)
    : feed(game.round, [this] { return game.currentScreen(); }, game.engine, settings),
      display(feed),
      skin(DialogTemplate, SkinBitmap) {
    // Seeded with the current second, so two starts within the same second get the same sequence.
    platform::CurrentRandom().seed(uint32_t(std::time(nullptr)));
    const ProgramGlyphs glyphs;
    if (!glyphs.error().empty()) std::fprintf(stderr, "%s: %s\n", programName, glyphs.error().c_str());
    for (const std::string& note : glyphs.notes()) std::printf("%s\n", note.c_str());
    glyphs.applyTo(game);
}

Picture CaptureWindowAsShown(platform::Desktop& desktop, platform::WindowHandle window) {
    Rect at;
    if (!desktop.windowRect(window, at)) return {};
    // The rectangle reaches one past its last pixel; the capture takes inclusive ones.
    return desktop.captureArea(window, Rect{0, 0, at.right - at.left - 1, at.bottom - at.top - 1});
}

}  // namespace zandrel
