// Where things sit in the main dialog, in client pixels at 96 dots per inch: the skin
// is the whole client area and the hint display, the statistics, the buttons and the
// status bar are drawn onto it at these places.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel {

constexpr int32_t SkinWidth = 227;
constexpr int32_t SkinHeight = 328;

// Skin rows hidden while the dialog is collapsed: the collapsed dialog shows the skin
// from this row on, with the buttons moved up by as much.
constexpr int32_t CollapseShift = 232;

// The hint display (control 1009): its top-left corner in the dialog and its client
// size. The dialog places it there explicitly on screens above 96 dots per inch; the
// skin's picture frame is drawn for the same place, so the display continues the skin
// seamlessly.
constexpr Point DisplayOrigin{8, 11};
constexpr int32_t DisplayWidth = 220;
constexpr int32_t DisplayHeight = 180;

// The four buttons of the expanded dialog: x, y, width, height.
struct Placement {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
constexpr Placement ShowHintPlacement{9, 234, 103, 33};
constexpr Placement PlayHintPlacement{9, 267, 103, 33};
constexpr Placement AutoPlayPlacement{115, 234, 103, 33};
constexpr Placement CollapsePlacement{115, 267, 103, 33};

}  // namespace zandrel
