/*
 * Draws one-pixel outlines into a picture. CrossOut is DrawFrame with the green search-area pen.
 */
#include "imaging/Drawing.h"

namespace zandrel {

void DrawFrame(Picture& picture, const Rect& rect, ColorRef pen) {
    if (rect.empty()) return;
    // The counter is 64-bit, so a right edge at INT32_MAX ends the loop instead of overflowing.
    for (int64_t x = rect.left; x <= rect.right; ++x) {
        if (x < 0 || x >= picture.width()) continue;
        picture.setPixel(int32_t(x), rect.top, pen);
        picture.setPixel(int32_t(x), rect.bottom, pen);
    }
    for (int64_t y = rect.top; y <= rect.bottom; ++y) {
        if (y < 0 || y >= picture.height()) continue;
        picture.setPixel(rect.left, int32_t(y), pen);
        picture.setPixel(rect.right, int32_t(y), pen);
    }
}

void CrossOut(Picture& picture, const Rect& rect) { DrawFrame(picture, rect, SearchAreaPen); }

}  // namespace zandrel
