// Outlines drawn into pictures: what a trace shows of where the program looked, and
// the marks a reader leaves on its own copy of a picture over what it has found.
#pragma once

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// Pens: green for a searched area, red for a match.
constexpr ColorRef SearchAreaPen = Rgb(0, 255, 0);
constexpr ColorRef MatchPen = Rgb(255, 0, 0);

// Draws the outline of the inclusive rectangle into a 24- or 32-bit picture: the
// pixels of its four edges that lie inside the picture.
void DrawFrame(Picture& picture, const Rect& rect, ColorRef pen);
// Marks a place in a picture with the search-area pen, so that a later search of the
// same picture passes over what was found there.
void CrossOut(Picture& picture, const Rect& rect);

}  // namespace zandrel
