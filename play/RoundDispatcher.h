// One reading of a located screen: the reader of its round, then the detector of the
// control the player has to press.
#pragma once

#include "desktop/ControlPlaces.h"
#include "desktop/LocatedScreen.h"
#include "game/ReadingTables.h"
#include "game/Status.h"
#include "play/RoundData.h"

namespace zandrel {

// What a reading tells beside the round data: which control shows, and where each
// control is pressed (page coordinates; a control found moves its own rectangle onto
// itself).
struct ScreenReading {
    Status status;
    ControlRects controls;
};

// Reads the located screen into the round data: a played round's answer (an answer of
// a settling round stands once two readings in a row saw the same puzzle), its hint
// picture and why it was not answered; each control the first time it shows.
ScreenReading ReadScreen(const LocatedScreen& located, RoundData& round, const ReadingTables& tables);

}  // namespace zandrel
