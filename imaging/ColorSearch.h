// Finding and counting pixels of a colour, and reducing a picture to two colours.
#pragma once

#include <cstdint>

#include "imaging/Capture.h"

namespace zandrel {

// Searches columns x0..x1-1 and rows y0..y1-1 (x1, y1 + 1 when inclusive; bounds
// limited to the picture) for pixels within ColorTolerance of the colour.
// mode 1: the first row with a match, from the top (direction 0) or the bottom (1);
//         out = leftmost match of that row.
// mode 0: the leftmost (direction 0) or rightmost (1) matching pixel, topmost of its
//         column.
// Returns false without touching out when x0 or y0 lies past the picture; otherwise
// out is (-1, -1) unless something matched.
bool FindColorPixel(const Picture& picture, ColorRef color, Point& out, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1, int32_t mode, int32_t direction, bool inclusive);

int32_t CountColorPixels(const Picture& picture, ColorRef color, int32_t tolerance);
int32_t CountColorInWindow(WindowHandle window, ColorRef color, const Rect& rect, int32_t tolerance);
int32_t CountColorInBitmapRect(const Picture& source, ColorRef color, const Rect& rect, int32_t tolerance);

// Sets every pixel within the tolerance of ink to ink, every other to background, and
// stores the two-colour picture in `result` (which may be the very variable holding
// the input). True when at least one pixel was ink.
bool IsolateColor(const Picture& picture, ColorRef ink, ColorRef background, Picture& result, int32_t tolerance);

}  // namespace zandrel
