// What a locate pass found: the frame of the game window it captured, the screen it
// recognised there and the screen's origin, the point every offset of the game's
// tables is counted from.
#pragma once

#include "game/Screen.h"
#include "imaging/Frame.h"
#include "platform/Geometry.h"

namespace zandrel {

struct LocatedScreen {
    Frame frame;
    Screen screen = Screen::Unrecognised;
    Point origin;
    // On the results screen: its panel stands in the left third of the window (a game
    // that is not counted).
    bool resultsPanelLeft = false;
};

}  // namespace zandrel
