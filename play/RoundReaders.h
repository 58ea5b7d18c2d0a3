// The readers of the played rounds. Each is a function of the frame of one locate
// pass, the origin (page coordinates) and the tables it reads with, and returns what
// it read: the answer, the puzzle's checksum, the hint rectangle, and why it did not
// answer. Rectangles below are relative to the origin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ReadingTables.h"
#include "game/Screen.h"
#include "imaging/Frame.h"
#include "platform/Geometry.h"
#include "play/ScalesItem.h"

namespace zandrel {

struct RoundReading {
    std::vector<Point> clicks;  // the keys or buttons that enter the answer, in order
    ScalesItems scalesItems;    // the scales round's observations
    uint32_t checksum = 0xFFFFFFFF;  // of the puzzle's area: a new puzzle has another
    Rect hint;                  // the part of the frame the hint display shows
    // The arithmetic round's "00" case: its answer stands from the first reading on.
    bool settled = false;
    std::string noAnswer;          // why nothing is answered, when so
    std::string unknownGlyphText;  // the text as read, when a glyph of it was unknown
};

RoundReading ReadArithmeticRound(const Frame& frame, Point origin, const ReadingTables& tables);
RoundReading ReadMissingOperatorRound(const Frame& frame, Point origin, const ReadingTables& tables);
RoundReading ReadCubeCountRound(const Frame& frame, Point origin, const ReadingTables& tables);
RoundReading ReadScalesRound(const Frame& frame, Point origin, const ReadingTables& tables);

// The click points of the scales round's candidates, in the order their markers are
// found.
std::vector<Point> ScalesCandidates(const Frame& frame, Point origin, const TemplateSet& templates);

// The points of the keys for the characters of the answer on the keypad of the round;
// a character without a key (a minus sign) is skipped.
std::vector<Point> KeyClicks(Screen round, Point origin, const std::string& answer);

// Where the arithmetic and missing-operator rounds show their text, relative to the
// origin; nothing for any other screen.
std::optional<Rect> ExpressionRect(Screen round);

// The puzzle text of the arithmetic and missing-operator rounds as read (an unknown
// glyph reads as UnknownGlyph) in the rectangle of the frame.
std::string ReadPuzzleText(const Frame& frame, const Rect& rect, const GlyphIndex& glyphs);

}  // namespace zandrel
