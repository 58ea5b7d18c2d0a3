// The coordinates of an absolute pointer move in the system's input queue: 0..65535
// across the virtual desktop (every monitor, MOUSEEVENTF_VIRTUALDESK), which the system
// maps back to the pixel origin + floor(value * extent / 65536). Pure arithmetic, free
// of the system's headers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel::platform {

// The value for a pixel along one axis of `extent` pixels that starts at `origin`: the
// pixel's centre, so that the value maps back to that pixel whether the system
// truncates or rounds, at either end of the axis too. A pixel off the axis counts as the
// nearest one on it; 0 for an axis of no pixels.
constexpr int32_t NormalizedCoordinate(int32_t pixel, int32_t origin, int32_t extent) {
    if (extent <= 0) return 0;
    const int64_t offset = std::clamp<int64_t>(int64_t(pixel) - origin, 0, int64_t(extent) - 1);
    return int32_t(std::min<int64_t>((offset * 65536 + 32768) / extent, 65535));
}

struct NormalizedPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const NormalizedPoint&, const NormalizedPoint&) = default;
};

// The move's coordinates for a desktop point; `desktop` is the virtual desktop, both
// corners inside.
constexpr NormalizedPoint Normalized(Point p, const Rect& desktop) {
    const int64_t w = std::clamp<int64_t>(int64_t(desktop.right) - desktop.left + 1, 0, INT32_MAX);
    const int64_t h = std::clamp<int64_t>(int64_t(desktop.bottom) - desktop.top + 1, 0, INT32_MAX);
    return NormalizedPoint{NormalizedCoordinate(p.x, desktop.left, int32_t(w)),
                           NormalizedCoordinate(p.y, desktop.top, int32_t(h))};
}

}  // namespace zandrel::platform
