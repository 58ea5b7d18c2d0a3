/*
 * Cuts rectangles out of pictures and out of a frame's page. Crop makes a picture of the
 * rectangle's size in the source's format and copies only the part that overlaps the source. Frame
 * keeps the page pixels and, for a sampled page, the capture and its sampling, which decide
 * whether cut blanks its result.
 */
#include "imaging/Frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zandrel {

Picture Crop(const Picture& source, const Rect& rect) {
    // Sizes beyond int32 cannot become a picture's size, so such a rectangle gives no picture, as
    // an empty one does.
    if (!source || rect.empty() || rect.width() > INT32_MAX || rect.height() > INT32_MAX) return Picture();
    const int32_t w = int32_t(rect.width()), h = int32_t(rect.height());
    Picture out = Picture::create(w, h, source.bitsPerPixel());
    if (!out) return out;
    out.palette() = source.palette();
    // Only output columns [x0, x1) have source pixels: with left = -3, a source 10 wide and a
    // rectangle 5 wide, x0 = 3 and x1 = min(5, 13) = 5, so output columns 3 and 4 take source
    // columns 0 and 1.
    const int64_t x0 = std::max<int64_t>(0, -int64_t(rect.left));
    const int64_t x1 = std::min<int64_t>(w, int64_t(source.width()) - rect.left);
    for (int32_t y = 0; y < h; ++y) {
        // Clamping keeps the cast from wrapping; a row above the source becomes -1 and, like a row
        // below it, is skipped wherever row() gives no pointer.
        const uint8_t* src = source.row(int32_t(std::clamp<int64_t>(int64_t(rect.top) + y, -1, INT32_MAX)));
        if (!src || x0 >= x1) continue;  // rows outside the source stay black
        uint8_t* dst = out.row(y);
        const int bits = source.bitsPerPixel();
        if (bits >= 24) {
            const size_t bpp = size_t(bits / 8);
            std::memcpy(dst + bpp * x0, src + bpp * (rect.left + x0), bpp * size_t(x1 - x0));
        } else {
            for (int64_t x = x0; x < x1; ++x) {
                const int64_t sx = rect.left + x;
                unsigned index;
                if (bits == 8) index = src[sx];
                else if (bits == 4) index = (sx % 2 == 0) ? (src[sx / 2] >> 4) : (src[sx / 2] & 0x0F);
                else index = (src[sx / 8] >> (7 - sx % 8)) & 1;
                if (bits == 8) dst[x] = uint8_t(index);
                else if (bits == 4) dst[x / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
                else dst[x / 8] |= uint8_t(index << (7 - x % 8));
            }
        }
    }
    return out;
}

Frame::Frame(Picture capture) : pixels_(std::move(capture)) {}

Frame::Frame(Picture capture, PageSampling sampling)
    : pixels_(SamplePage(capture, sampling)), capture_(std::move(capture)), mapping_(sampling), sampling_(std::move(sampling)) {}

bool Frame::trusted(const Rect& rect) const { return !sampling_ || SamplingHolds(capture_, *sampling_, rect); }

Picture Frame::cut(const Rect& rect) const {
    Picture out = Crop(pixels_, rect);
    // An untrusted rectangle keeps its size and format, but its pixels are replaced by a freshly
    // created picture.
    if (out && !trusted(rect)) out = Picture::create(out.width(), out.height(), out.bitsPerPixel());
    return out;
}

Picture Frame::cutUnchecked(const Rect& rect) const { return Crop(pixels_, rect); }

std::vector<Picture> Frame::pagesUnderEveryPlacement(const Rect& rect, int32_t margin, size_t most) const {
    if (!sampling_) {
        std::vector<Picture> one;
        one.push_back(Crop(pixels_, Rect{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin}));
        return one;
    }
    return PagesUnderEveryPlacement(capture_, *sampling_, rect, margin, most);
}

}  // namespace zandrel
