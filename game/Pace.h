// The player's pace: the play speed setting (1 fastest to 10) times this many
// milliseconds between two actions of automatic play.
#pragma once

#include <cstdint>

namespace zandrel {

constexpr int64_t SpeedUnitMs = 301;

}  // namespace zandrel
