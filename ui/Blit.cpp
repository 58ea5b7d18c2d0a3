#include "ui/Blit.h"

#include <algorithm>

#include "ui/PixelAccess.h"

namespace zandrel {

void CopyBlock(Picture& target, Point to, const Picture& source, Point from, int32_t width, int32_t height) {
    if (!IsTrueColor(target) || width < 1 || height < 1) return;
    // The part of the block that lands inside the target, in block coordinates.
    const int64_t i0 = std::max<int64_t>(0, -int64_t(to.x));
    const int64_t i1 = std::min<int64_t>(width, int64_t(target.width()) - to.x);
    const int64_t j0 = std::max<int64_t>(0, -int64_t(to.y));
    const int64_t j1 = std::min<int64_t>(height, int64_t(target.height()) - to.y);
    if (i0 >= i1 || j0 >= j1) return;
    // The part of the block that the source covers.
    const int64_t s0 = std::clamp<int64_t>(-int64_t(from.x), i0, i1);
    const int64_t s1 = std::clamp<int64_t>(int64_t(source.width()) - from.x, s0, i1);
    const bool direct = IsTrueColor(source);
    for (int64_t j = j0; j < j1; ++j) {
        uint8_t* out = target.row(int32_t(to.y + j));
        const int64_t sy = int64_t(from.y) + j;
        const uint8_t* in = (sy >= 0 && sy < source.height()) ? source.row(int32_t(sy)) : nullptr;
        for (int64_t i = i0; i < i1; ++i) {
            ColorRef c = 0;
            if (in && i >= s0 && i < s1) {
                const int32_t sx = int32_t(from.x + i);
                c = direct ? PixelInside(source, in, sx) : source.pixel(sx, int32_t(sy));
            }
            SetPixelInside(target, out, int32_t(to.x + i), c);
        }
    }
}

}  // namespace zandrel
