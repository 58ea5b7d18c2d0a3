// Whether the program's answer to a recorded replica screen is the replica's.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/inspect/Reading.h"

namespace zandrel::inspect {

// What the judge compares with the ground truth beside the reading: the screen the
// latest pass recognised, its origin, where the window shows the page, and the
// controls' rectangles.
struct Seen {
    Screen screen = Screen::Unrecognised;
    Point origin;
    PageMapping mapping;
    ReportedRegions regions;
};
Seen SeenBy(const Replay& replay);

// Compares a reading with the replica's ground truth for the same capture: "verdict"
// is "correct", "wrong" (a click or press the game takes otherwise, or a counter read
// other than the card shows) or "unanswered" (nothing clicked or pressed on a screen
// that wants it), "why" says why, and "tolerance" whether the screen's colours stayed
// "within" what the readers accept or some drawn element went "past" it (the ground
// truth's "pastTolerance").
json Judge(const Reading& reading, const Seen& seen, const json& truth);

// The verdict alone, without "tolerance".
json JudgeAnswer(const Reading& reading, const Seen& seen, const json& truth);

}  // namespace zandrel::inspect
