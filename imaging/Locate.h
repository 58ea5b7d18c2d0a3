// Searching a template in a rectangle of a window capture (the screen, or the game
// window's snapshot), reporting the match centre in the source's coordinates.
#pragma once

#include <cstdint>

#include "imaging/Capture.h"

namespace zandrel {

bool LocateTemplate(WindowHandle window, const Picture& templ, Point& out, const Rect& rect, bool drawMatch,
                    bool drawArea);
bool LocateTemplateWithBudget(WindowHandle window, const Picture& templ, Point& out, const Rect& rect,
                              bool drawMatch, bool drawArea, int32_t percent);
bool LocateResource(WindowHandle window, int32_t resourceId, Point& out, const Rect& rect, bool drawMatch,
                    bool drawArea);
bool LocateResourceWithBudget(WindowHandle window, int32_t resourceId, Point& out, const Rect& rect,
                              bool drawMatch, bool drawArea, int32_t percent);
bool LocateResourceInBitmapRect(const Picture& source, int32_t resourceId, Point& out, const Rect& rect);
bool LocateResourceInBitmap(const Picture& source, int32_t resourceId, Point& out);

}  // namespace zandrel
