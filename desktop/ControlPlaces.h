// Where the controls between rounds lie relative to the origin: the rectangles every
// recognised screen starts with, before a control found elsewhere moves its own.
#pragma once

#include <array>

#include "game/Screen.h"
#include "platform/Geometry.h"

namespace zandrel {

using ControlRects = std::array<Rect, ControlCount>;

// The rectangle of each control (both corners inside, page coordinates) on a screen
// whose origin is at `origin`.
ControlRects ControlRectsAt(Point origin);

}  // namespace zandrel
