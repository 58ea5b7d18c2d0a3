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

// The click of the scales round: the heaviest candidate when the scales read determine
// it; nothing otherwise. The game asks only what its scales decide, so scales that do
// not decide it were not all read (an item missed, a pan not fully seen), and the
// ranking rule of chooseScalesItem would be a guess; relations that contradict each
// other are a misreading.
Point chooseScalesAnswer(const ScalesItems& items);
// Fewer candidates found than this leave the round unanswered.
inline constexpr int32_t MinCandidates = 2;

}  // namespace zandrel
