#include "desktop/ButtonRegions.h"

namespace zandrel {

namespace {

constexpr Rect Offsets[] = {
    {23, -122, 125, -76},  // 0: control reported at status index 0
    {90, 117, 310, 209},   // 1: control reported at status index 1
    {-268, -25, -220, 18}, // 2: control reported at status index 2
    {-24, -21, 96, 24},    // 3: control reported at status index 3
    {494, 48, 655, 86},    // 4: the results screen's play-again button
};

}  // namespace

std::span<const Rect> ButtonRegionOffsets() { return Offsets; }

}  // namespace zandrel
