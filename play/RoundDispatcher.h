// One reading of the game: a locate pass, the reader of the recognised screen, and
// the detector of the control the player has to press.
#pragma once

#include "play/GameTypes.h"
#include "play/RoundData.h"

namespace zandrel {

class GameScreen;

// The status string of the screen: blank when no game screen was recognised; the
// previous one, with nothing read, while the primary mouse button is held.
StatusString readRound(GameScreen& screen, RoundData& round);

}  // namespace zandrel
