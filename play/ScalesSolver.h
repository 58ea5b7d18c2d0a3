// What the scales shown say about the candidates' weights. Each scale whose pans are
// fully read (every item on both pans matched to exactly one candidate, and which pan
// hangs lower, or that it is balanced) gives one exact relation between sums of
// weights; weights are positive. The answer of the round is the heaviest candidate.
#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "play/ScalesItem.h"

namespace zandrel {

struct ScalesVerdict {
    bool consistent = true;        // some positive weights satisfy every relation read
    std::optional<int32_t> heaviest;  // the candidate heaviest under all such weights
};

// The relations of the observations, solved exactly (Fourier-Motzkin elimination over
// integers). Scales that are not fully read add no relation, which can only make the
// verdict less certain, never wrong.
ScalesVerdict solveScales(const ScalesItems& items);

// The click of the scales round: the heaviest candidate when the scales determine it;
// the ranking rule of chooseScalesItem when they do not; nothing when the relations
// read contradict each other (a misreading).
Point chooseScalesAnswer(const ScalesItems& items);

}  // namespace zandrel
