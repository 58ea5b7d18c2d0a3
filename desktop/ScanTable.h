// The parts of the game window that one locate pass searches: six free steps that a
// search for the game cycles through, and the locked step around the previous hit.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel {

constexpr int32_t FirstFreeScanStep = 1;
constexpr int32_t LastFreeScanStep = 6;
constexpr int32_t LockedScanStep = 7;

// Half the side of the locked box: 25 pixels on each side of the previous hit.
constexpr int32_t LockedScanReach = 25;

// The rectangle (inclusive, window coordinates) that scan step 1..7 searches in a
// window of width w and height h (right - left and bottom - top of its rectangle).
// Any other step gives an empty rectangle.
Rect ScanRect(int32_t step, int32_t w, int32_t h, Point lastHit);

}  // namespace zandrel
