#include "desktop/ControlPlaces.h"

namespace zandrel {

namespace {

// Offsets (x1, y1, x2, y2) from the origin, by control.
constexpr ControlRects Offsets = {{
    {23, -122, 125, -76},   // the green strip
    {90, 117, 310, 209},    // the yellow button
    {-268, -25, -220, 18},  // the check mark
    {-24, -21, 96, 24},     // the yellow bar
    {494, 48, 655, 86},     // the results screen's play-again button
}};

}  // namespace

ControlRects ControlRectsAt(Point origin) {
    ControlRects rects;
    for (size_t i = 0; i < rects.size(); ++i) rects[i] = Offset(Offsets[i], origin);
    return rects;
}

}  // namespace zandrel
