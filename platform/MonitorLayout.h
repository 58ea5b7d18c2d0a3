// Questions about a desktop's monitors, answered from their rectangles: which monitor
// holds a point (or lies nearest to it), the rectangle around them all, and a point
// kept inside a rectangle.
#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace zandrel::platform {

// The monitor that holds the point; otherwise the one nearest to it (the first of
// equally near ones). An empty rectangle when there is no monitor.
Rect MonitorHolding(const std::vector<Rect>& monitors, Point p);

// The smallest rectangle around every non-empty monitor; empty when there is none.
Rect BoundsOf(const std::vector<Rect>& monitors);

// The point of the rectangle nearest to p; p itself for an empty rectangle.
Point KeptInside(Point p, const Rect& r);

}  // namespace zandrel::platform
