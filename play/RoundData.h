// What the latest reading of the game left for the planner and the hint display.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "play/GameTypes.h"
#include "play/ScalesItem.h"

namespace zandrel {

struct RoundData {
    std::vector<Point> clickList;   // clicks that enter the answer (codes 6, 8, 9)
    ScalesItems scalesItems;        // observations of the scales round (code 7)
    uint32_t roundChecksum = 0;     // identifies the puzzle on screen
    uint32_t lastChecksumScales = 0;      // roundChecksum of the previous reading of code 7
    uint32_t lastChecksumArithmetic = 0;  // ... of code 8
    uint32_t lastChecksumCubes = 0;       // ... of code 9
    std::array<Picture, StatusLength> slotPictures;  // each control as first seen
    StatusString rememberedStatus = BlankStatus();
    // Why the latest reading of a round left no answer ("" when it answered or had
    // nothing to answer): shown by the tools, so a refusal is never silent.
    std::string noAnswer;
    // The puzzle text as read when a glyph of it was unknown ("" otherwise), so that the
    // screen can be kept for the player to teach the program that glyph.
    std::string unknownGlyphText;
};

}  // namespace zandrel
