#include "ui/TransparentPicture.h"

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

// Exact division by a fixed divisor without a 64-bit division per pixel: the quotient
// estimated in double precision (off by at most one for the sums here, below 2^52)
// and corrected.
struct Divider {
    explicit Divider(uint64_t divisor) : d(divisor), inverse(1.0 / double(divisor)) {}
    uint64_t operator()(uint64_t n) const {
        uint64_t q = uint64_t(double(n) * inverse);
        if (q > 0 && q * d > n) --q;
        else if ((q + 1) * d <= n) ++q;
        return q;
    }
    uint64_t d;
    double inverse;
};

template <int Bytes, typename Sum>
void SumPixels(const uint8_t* in, const std::vector<Share>& across, const std::vector<size_t>& first, Sum* sums) {
    const size_t columns = first.size() - 1;
    for (size_t i = 0; i < columns; ++i) {
        Sum blue = 0, green = 0, red = 0, cover = 0;
        for (size_t a = first[i]; a < first[i + 1]; ++a) {
            const uint8_t* p = in + size_t(across[a].source) * Bytes;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            const Sum w = Sum(across[a].weight);
            blue += w * p[0];
            green += w * p[1];
            red += w * p[2];
            cover += w;
        }
        sums[4 * i] = blue;
        sums[4 * i + 1] = green;
        sums[4 * i + 2] = red;
        sums[4 * i + 3] = cover;
    }
}

// For every destination column: the weighted sums of blue, green and red of the
// non-white source pixels of row `row` under it, and their weight.
template <typename Sum>
void SumRow(const Picture& picture, int32_t row, const std::vector<Share>& across, const std::vector<size_t>& first,
            std::vector<uint8_t>& converted, Sum* sums) {
    if (picture.bitsPerPixel() == 32) return SumPixels<4>(picture.row(row), across, first, sums);
    if (picture.bitsPerPixel() == 24) return SumPixels<3>(picture.row(row), across, first, sums);
    // Paletted: through the palette into 32 bits first.
    converted.resize(size_t(picture.width()) * 4);
    for (int32_t i = 0; i < picture.width(); ++i) {
        const ColorRef c = picture.pixel(i, row);
        converted[4 * size_t(i)] = BlueOf(c);
        converted[4 * size_t(i) + 1] = GreenOf(c);
        converted[4 * size_t(i) + 2] = RedOf(c);
    }
    SumPixels<4>(converted.data(), across, first, sums);
}

}  // namespace

bool TransparentPicture::load(int32_t id) {
    picture_ = LoadUiBitmap(id);
    return !picture_.isNull();
}

void DrawTransparent(Picture& target, const Picture& picture, int32_t x, int32_t y) {
    if (!IsTrueColor(target) || picture.isNull()) return;
    int32_t i0, i1, j0, j1;
    if (!VisibleSpan(x, picture.width(), target.width(), i0, i1) ||
        !VisibleSpan(y, picture.height(), target.height(), j0, j1))
        return;
    const bool direct = IsTrueColor(picture);
    for (int32_t j = j0; j < j1; ++j) {
        const uint8_t* in = picture.row(j);
        uint8_t* out = target.row(y + j);
        for (int32_t i = i0; i < i1; ++i) {
            const ColorRef c = direct ? PixelInside(picture, in, i) : picture.pixel(i, j);
            if (c != TransparentWhite) SetPixelInside(target, out, x + i, c);
        }
    }
}

namespace {

// to[k] += add[k] x weight: the inner loop of the vertical pass, written so that the
// compiler can vectorise it.
template <typename Sum>
void AddWeighted(Sum* __restrict to, const Sum* __restrict add, size_t count, Sum weight) {
    for (size_t k = 0; k < count; ++k) to[k] += add[k] * weight;
}

// The stretch with sums of type Sum, which holds 255 x the source's pixel count twice.
template <typename Sum>
void Stretch(Picture& target, const Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t i0,
             int32_t i1, int32_t j0, int32_t j1) {
    std::vector<Share> across, down;
    std::vector<size_t> firstAcross, firstDown;
    Footprints(picture.width(), width, i0, i1, across, firstAcross);
    Footprints(picture.height(), height, j0, j1, down, firstDown);
    // Every destination pixel's weights add up to the source's width x height.
    const Divider total(uint64_t(picture.width()) * uint64_t(picture.height()));
    const size_t columns = size_t(i1 - i0);

    // The sums of one source row over each destination column, kept for the next
    // destination row, which starts with the same source row when they share it.
    std::vector<Sum> rowSums(columns * 4), sums(columns * 4);
    std::vector<uint8_t> converted;
    int32_t summedRow = -1;
    for (int32_t j = j0; j < j1; ++j) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (size_t b = firstDown[size_t(j - j0)]; b < firstDown[size_t(j - j0) + 1]; ++b) {
            const Share& sy = down[b];
            if (sy.source != summedRow) {
                SumRow(picture, sy.source, across, firstAcross, converted, rowSums.data());
                summedRow = sy.source;
            }
            AddWeighted(sums.data(), rowSums.data(), sums.size(), Sum(sy.weight));
        }
        uint8_t* out = target.row(y + j);
        for (size_t i = 0; i < columns; ++i) {
            const Sum* s = &sums[4 * i];  // blue, green, red, cover
            if (s[3] == 0) continue;
            const int32_t at = x + i0 + int32_t(i);
            // The white share of the footprint shows the destination.
            const uint64_t clear = total.d - s[3];
            const ColorRef under = clear ? PixelInside(target, out, at) : 0;
            const uint64_t half = total.d / 2;
            SetPixelInside(target, out, at,
                           Rgb(uint8_t(total(s[2] + clear * RedOf(under) + half)),
                               uint8_t(total(s[1] + clear * GreenOf(under) + half)),
                               uint8_t(total(s[0] + clear * BlueOf(under) + half))));
        }
    }
}

}  // namespace

void DrawTransparentStretched(Picture& target, const Picture& picture, int32_t x, int32_t y, int32_t width,
                              int32_t height) {
    if (!IsTrueColor(target) || picture.isNull() || width < 1 || height < 1) return;
    if (width == picture.width() && height == picture.height()) {
        DrawTransparent(target, picture, x, y);  // every footprint is one source pixel
        return;
    }
    int32_t i0, i1, j0, j1;
    if (!VisibleSpan(x, width, target.width(), i0, i1) || !VisibleSpan(y, height, target.height(), j0, j1)) return;
    // 32-bit sums are faster and hold any hint picture; the rest take 64 bits.
    const uint64_t pixels = uint64_t(picture.width()) * uint64_t(picture.height());
    if (pixels * 255 * 2 < (uint64_t(1) << 32)) Stretch<uint32_t>(target, picture, x, y, width, height, i0, i1, j0, j1);
    else Stretch<uint64_t>(target, picture, x, y, width, height, i0, i1, j0, j1);
}

}  // namespace zandrel
