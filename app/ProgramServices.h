// What the programs (the Linux and the Windows one) share around their main dialog:
// setting the platform services for their run, the program-wide objects, and a picture
// of their window as the screen shows it.
#pragma once

#include "app/LiveGame.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "platform/Picture.h"
#include "platform/Shell.h"
#include "platform/SupportLibrary.h"
#include "platform/Timers.h"
#include "settings/Settings.h"
#include "ui/GameFeed.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"

namespace zandrel {

// Sets the program's platform services for the scope and clears them at its end.
class CurrentServices {
public:
    CurrentServices(platform::Desktop& desktop, platform::Input& input, platform::TimerHost& timers,
                    platform::MessagePump& pump, platform::Shell& shell, platform::SupportLibrary& support);
    ~CurrentServices();
    CurrentServices(const CurrentServices&) = delete;
    CurrentServices& operator=(const CurrentServices&) = delete;
};

// The program-wide objects both programs make before their window: the random
// generator seeded with the time, the settings record, the live game with the glyph
// tables applied (their problems reported on the standard streams, prefixed with the
// program's name), the hint display and the skinned dialog.
struct ProgramParts {
    explicit ProgramParts(const char* programName);

    Settings settings;
    LiveGame game;
    GameFeed feed;
    HintDisplay display;
    SkinDialog skin;
};

// The window as the screen shows it, frame and menu bar included, read back through
// the desktop: what the player sees, not what the program meant to paint. No picture
// for a window the desktop does not know.
Picture CaptureWindowAsShown(platform::Desktop& desktop, platform::WindowHandle window);

}  // namespace zandrel
