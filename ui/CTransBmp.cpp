#include "ui/CTransBmp.h"

#include <algorithm>
#include <vector>

#include "ui/PixelAccess.h"
#include "ui/UiArt.h"

namespace zandrel {

namespace {

// A source pixel and how much of one destination pixel's footprint it covers.
struct Share {
    int32_t source;
    uint32_t weight;
};

// For every destination index d0..d1-1 of 0..to-1 the source pixels 0..from-1 it
// covers, with the lengths of the overlaps measured so that one source pixel is `to`
// long and one destination pixel `from` long: the weights of every destination pixel
// add up to `from`. `first[d - d0]` .. `first[d - d0 + 1]` index destination d's shares.
void Footprints(int32_t from, int32_t to, int32_t d0, int32_t d1, std::vector<Share>& shares,
                std::vector<size_t>& first) {
    shares.clear();
    first.assign(size_t(d1 - d0) + 1, 0);
    for (int32_t d = d0; d < d1; ++d) {
        first[size_t(d - d0)] = shares.size();
        const int64_t begin = int64_t(d) * from, end = begin + from;
        for (int64_t s = begin / to; s < from && s * to < end; ++s) {
            const int64_t overlap = std::min(end, (s + 1) * to) - std::max(begin, s * to);
            if (overlap > 0) shares.push_back({int32_t(s), uint32_t(overlap)});
        }
    }
    first[size_t(d1 - d0)] = shares.size();
}

// The indexes i0..i1-1 of a run of `length` pixels placed at `at` that land on 0..size-1;
// false when none do.
bool VisibleSpan(int32_t at, int32_t length, int32_t size, int32_t& i0, int32_t& i1) {
    const int64_t from = std::max<int64_t>(0, -int64_t(at));
    const int64_t to = std::min<int64_t>(length, int64_t(size) - at);
    if (from >= to) return false;
    i0 = int32_t(from);
    i1 = int32_t(to);
    return true;
}

}  // namespace

bool CTransBmp::LoadBitmap(int32_t id) {
    picture_ = LoadUiBitmap(id);
    return !picture_.isNull();
}

void DrawTransparent(Picture& dc, const Picture& picture, int32_t x, int32_t y) {
    if (!IsTrueColor(dc) || picture.isNull()) return;
    int32_t i0, i1, j0, j1;
    if (!VisibleSpan(x, picture.width(), dc.width(), i0, i1) || !VisibleSpan(y, picture.height(), dc.height(), j0, j1))
        return;
    const bool direct = IsTrueColor(picture);
    for (int32_t j = j0; j < j1; ++j) {
        const uint8_t* in = picture.row(j);
        uint8_t* out = dc.row(y + j);
        for (int32_t i = i0; i < i1; ++i) {
            const ColorRef c = direct ? PixelInside(picture, in, i) : picture.pixel(i, j);
            if (c != TransparentWhite) SetPixelInside(dc, out, x + i, c);
        }
    }
}

void DrawTransparentStretched(Picture& dc, const Picture& picture, int32_t x, int32_t y, int32_t width,
                              int32_t height) {
    if (!IsTrueColor(dc) || picture.isNull() || width < 1 || height < 1) return;
    int32_t i0, i1, j0, j1;
    if (!VisibleSpan(x, width, dc.width(), i0, i1) || !VisibleSpan(y, height, dc.height(), j0, j1)) return;

    std::vector<Share> across, down;
    std::vector<size_t> firstAcross, firstDown;
    Footprints(picture.width(), width, i0, i1, across, firstAcross);
    Footprints(picture.height(), height, j0, j1, down, firstDown);
    // Every destination pixel's weights add up to the source's width x height.
    const uint64_t total = uint64_t(picture.width()) * uint64_t(picture.height());
    const bool direct = IsTrueColor(picture);

    for (int32_t j = j0; j < j1; ++j) {
        uint8_t* out = dc.row(y + j);
        for (int32_t i = i0; i < i1; ++i) {
            uint64_t red = 0, green = 0, blue = 0, cover = 0;
            for (size_t b = firstDown[size_t(j - j0)]; b < firstDown[size_t(j - j0) + 1]; ++b) {
                const Share& sy = down[b];
                const uint8_t* in = picture.row(sy.source);
                for (size_t a = firstAcross[size_t(i - i0)]; a < firstAcross[size_t(i - i0) + 1]; ++a) {
                    const Share& sx = across[a];
                    const ColorRef c = direct ? PixelInside(picture, in, sx.source) : picture.pixel(sx.source, sy.source);
                    if (c == TransparentWhite) continue;
                    const uint64_t w = uint64_t(sx.weight) * sy.weight;
                    red += w * RedOf(c);
                    green += w * GreenOf(c);
                    blue += w * BlueOf(c);
                    cover += w;
                }
            }
            if (cover == 0) continue;
            ColorRef mixed;
            if (cover == total) {
                mixed = Rgb(uint8_t((red + total / 2) / total), uint8_t((green + total / 2) / total),
                            uint8_t((blue + total / 2) / total));
            } else {
                // The white share of the footprint shows the destination.
                const ColorRef under = PixelInside(dc, out, x + i);
                const uint64_t clear = total - cover;
                mixed = Rgb(uint8_t((red + clear * RedOf(under) + total / 2) / total),
                            uint8_t((green + clear * GreenOf(under) + total / 2) / total),
                            uint8_t((blue + clear * BlueOf(under) + total / 2) / total));
            }
            SetPixelInside(dc, out, x + i, mixed);
        }
    }
}

}  // namespace zandrel
