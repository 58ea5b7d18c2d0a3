// Whether the program's answer to a recorded replica screen is the replica's.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/inspect/Reading.h"

namespace zandrel::inspect {

// Compares a reading with the replica's ground truth for the same capture; the
// verdict says "correct" or "wrong" and why.
json Judge(const Reading& reading, const GameScreen& screen, const json& truth);

}  // namespace zandrel::inspect
