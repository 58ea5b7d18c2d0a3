// The parts one monitor tick runs through, as the program holds them: the game with
// its planner (whose work runs at once, on the caller's thread), the settings, the
// skinned dialog, the hint display and the play cycle over them.
#pragma once

#include <functional>

#include "app/DialogIds.h"
#include "app/DialogView.h"
#include "app/LiveGame.h"
#include "app/PlayCycle.h"
#include "ui/GameFeed.h"
#include "ui/HintDisplay.h"
#include "ui/SimTextPainter.h"
#include "ui/SkinDialog.h"
#include "ui/UiArt.h"

namespace zandrel::bench {

struct TickParts {
    LiveGame game{[](std::function<void()> work) {
        work();
        return true;
    }};
    Settings settings;
    SkinDialog dialog{DialogTemplate, SkinBitmap};
    GameFeed feed{game.round, [this] { return game.currentScreen(); }, game.engine, settings};
    HintDisplay display{feed};
    DialogView view{dialog, display, 0};
    PlayCycle cycle{game, settings, view};
    SimTextPainter text;
    Picture frame;
};

}  // namespace zandrel::bench
