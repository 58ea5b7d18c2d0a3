// Where the game's fixed buttons lie relative to the origin: the click regions that
// every successful locate pass resets.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Geometry.h"

namespace zandrel {

constexpr int32_t RegionCount = 8;

// Regions without a button: never clicked.
constexpr Rect UnusedRegion{0, 10, 0, 10};

// Regions 0 to 4 as offsets (x1, y1, x2, y2) from the origin; region i is the control
// that index i of the status string reports and action i clicks.
std::span<const Rect> ButtonRegionOffsets();

}  // namespace zandrel
