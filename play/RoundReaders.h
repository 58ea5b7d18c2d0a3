// The readers of the playable rounds. Each works on the capture of the latest locate
// pass, in window coordinates relative to the origin, and leaves its answer in the
// round data: clicks for codes 6, 8 and 9, observations for code 7.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "play/RoundData.h"

namespace zandrel {

class GameScreen;

// Appends the key of each character of the answer on the keypad of that code; a
// character without a key (a minus sign) is skipped.
void enterKeys(const GameScreen& screen, RoundData& round, const std::string& answer, int32_t keypad);

void readArithmeticRound(GameScreen& screen, RoundData& round);       // code 8
void readMissingOperatorRound(GameScreen& screen, RoundData& round);  // code 6
void readCubeCountRound(GameScreen& screen, RoundData& round);        // code 9
void readScalesRound(GameScreen& screen, RoundData& round);           // code 7

// Where the arithmetic (code 8) and missing-operator (code 6) rounds show their text,
// relative to the origin; an empty rectangle for any other code.
Rect ExpressionRect(int32_t code);

// The click points of the scales round's candidates, in the order found; also takes
// the hint picture.
std::vector<Point> findCandidates(GameScreen& screen);

}  // namespace zandrel
