// One observation of the scales round: a candidate's picture seen on a pan.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace zandrel {

// Which pan of a scale hangs lower.
enum class ScaleTilt : int32_t { Unknown = 0, LeftLower = 1, RightLower = 2, Balanced = 3 };

class ScalesItem {
public:
    virtual ~ScalesItem() = default;

    bool inPair = false;    // on a pan whose lower row holds two items and whose upper row is empty
    bool alone = false;     // on a pan whose lower row holds a single item
    bool atMiddle = false;  // 66 to 90 pixels above the scale's base
    bool atLow = false;     // less than 66 pixels above the base: the heavier side
    bool atHigh = false;    // more than 90 pixels above the base: the lighter side
    int32_t candidateIndex = -1;
    int32_t clickX = -1;
    int32_t clickY = -1;

    // Where the match lies and what its scale shows, for the exact solution of the
    // round (play/ScalesSolver.h).
    int32_t candidateCount = 0;  // candidates found in the row
    int32_t scaleIndex = -1;     // the scale, in the order the bases were found
    int32_t panSide = -1;        // 0 left pan, 1 right pan
    int32_t slotIndex = -1;      // 0 and 1 lower row, 2 upper row
    ScaleTilt tilt = ScaleTilt::Unknown;
    std::array<int32_t, 2> panItems{0, 0};  // items on the left and on the right pan
};

using ScalesItems = std::vector<ScalesItem>;

// Observations of that candidate, and those of them on a high pan.
int32_t appearanceCount(const ScalesItems& items, int32_t candidate);
int32_t highCount(const ScalesItems& items, int32_t candidate);

// The candidate to click: an observation on a low pan beats one alone on a pan, which
// beats one in a pair; within a class the candidate seen high (low class) or seen at
// all (other classes) the fewest times wins, the earlier on ties. (-1, -1) when no
// observation qualifies.
Point chooseScalesItem(const ScalesItems& items);

}  // namespace zandrel
