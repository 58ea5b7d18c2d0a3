// Outlines that show where the program looks: on the desktop, or into a picture.
#pragma once

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

using platform::WindowHandle;

// Pens: green for a searched area, red for a match.
constexpr ColorRef SearchAreaPen = Rgb(0, 255, 0);
constexpr ColorRef MatchPen = Rgb(255, 0, 0);

// Draws the outline of the inclusive rectangle into a 24- or 32-bit picture: the
// pixels of its four edges that lie inside the picture.
void DrawFrame(Picture& picture, const Rect& rect, ColorRef pen);
// Outlines the rectangle on the desktop, in the window's coordinates.
void DrawFrame(WindowHandle window, const Rect& rect, ColorRef pen);
// Marks a place in a picture with the search-area pen, so that a later search of the
// same picture passes over it.
void DrawFrameOnBitmap(Picture& picture, const Rect& rect);

}  // namespace zandrel
