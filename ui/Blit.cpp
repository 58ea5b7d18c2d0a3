/*
 * Copies a rectangular block between pictures with clipping: CopyBlock trims the block to the
 * columns and rows that land in the target, then on each row blacks out what the source does not
 * cover and copies the rest, by bytes when both pictures share a pixel depth and pixel by pixel
 * otherwise.
 */
#include "ui/Blit.h"

#include <algorithm>
#include <cstring>

#include "ui/PixelAccess.h"

namespace zandrel {

namespace {

void Black(Picture& target, uint8_t* out, int64_t from, int64_t to) {
    for (int64_t x = from; x < to; ++x) SetPixelInside(target, out, int32_t(x), 0);
}

}  // namespace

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
    const int32_t targetBytes = target.bitsPerPixel() / 8;
    const bool sameLayout = source.bitsPerPixel() == target.bitsPerPixel();
    const bool direct = IsTrueColor(source);
    for (int64_t j = j0; j < j1; ++j) {
        uint8_t* out = target.row(int32_t(to.y + j));
        const int64_t sy = int64_t(from.y) + j;
        const uint8_t* in = (sy >= 0 && sy < source.height()) ? source.row(int32_t(sy)) : nullptr;
        if (!in) {
            Black(target, out, to.x + i0, to.x + i1);
            continue;
        }
        Black(target, out, to.x + i0, to.x + s0);
        Black(target, out, to.x + s1, to.x + i1);
        if (s0 >= s1) continue;
        if (sameLayout) {
            std::memcpy(out + size_t(to.x + s0) * targetBytes, in + size_t(from.x + s0) * targetBytes,
                        size_t(s1 - s0) * targetBytes);
            continue;
        }
        for (int64_t i = s0; i < s1; ++i) {
            const int32_t sx = int32_t(from.x + i);
            SetPixelInside(target, out, int32_t(to.x + i), direct ? PixelInside(source, in, sx) : source.pixel(sx, int32_t(sy)));
        }
    }
}

}  // namespace zandrel
