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

// Compares a reading with the replica's ground truth for the same capture; the
// verdict says "correct" or "wrong" and why.
json Judge(const Reading& reading, const Seen& seen, const json& truth);

}  // namespace zandrel::inspect
