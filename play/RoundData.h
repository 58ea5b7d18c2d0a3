// What the readings of the game left for the planner and the hint display, and what
// one reading remembers of the earlier ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Screen.h"
#include "game/Status.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "play/ScalesItem.h"

namespace zandrel {

struct RoundData {
    std::vector<Point> clickList;   // clicks that enter the answer (click rounds), page coordinates
    ScalesItems scalesItems;        // observations of the scales round
    uint32_t roundChecksum = 0;     // identifies the puzzle on screen
    // The checksum of the previous reading of each settling round: an answer stands
    // once two readings in a row saw the same puzzle.
    uint32_t lastChecksumScales = 0;
    uint32_t lastChecksumArithmetic = 0;
    uint32_t lastChecksumCubes = 0;
    std::array<Picture, ControlCount> slotPictures;  // each control as first seen
    Status rememberedStatus;
    // The part of the frame the hint display shows (the keypad, the candidates), and
    // its rectangle: kept from the latest round that took one.
    Picture hintPicture;
    Rect hintRect;
    // Why the latest reading of a round left no answer ("" when it answered or had
    // nothing to answer): shown by the tools, so a refusal is never silent.
    std::string noAnswer;
    // The puzzle text as read when a glyph of it was unknown ("" otherwise), so that the
    // screen can be kept for the player to teach the program that glyph.
    std::string unknownGlyphText;
};

}  // namespace zandrel
