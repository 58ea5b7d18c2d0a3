// Finding and counting pixels of a colour, and reducing a picture to two colours.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// Searches columns x0..x1-1 and rows y0..y1-1 (x1, y1 + 1 when inclusive; bounds
// limited to the picture) for pixels within the tolerance of the colour (per channel).
// mode 1: the first row with a match, from the top (direction 0) or the bottom (1);
//         out = leftmost match of that row.
// mode 0: the leftmost (direction 0) or rightmost (1) matching pixel, topmost of its
//         column.
// Returns false without touching out when x0 or y0 lies past the picture; otherwise
// out is (-1, -1) unless something matched.
bool FindColorPixel(const Picture& picture, ColorRef color, int32_t tolerance, Point& out, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t mode, int32_t direction, bool inclusive);

// The pixels within the tolerance of the colour (exactly it, on a paletted picture).
int32_t CountColorPixels(const Picture& picture, ColorRef color, int32_t tolerance);
// The same in a rectangle of the picture, which reads black where it leaves it.
int32_t CountColorIn(const Picture& source, const Rect& rect, ColorRef color, int32_t tolerance);

// Sets every pixel within the tolerance of ink to ink, every other to background, and
// stores the two-colour picture in `result` (which may be the very variable holding
// the input). True when at least one pixel was ink.
bool IsolateColor(const Picture& picture, ColorRef ink, ColorRef background, Picture& result, int32_t tolerance);

}  // namespace zandrel
