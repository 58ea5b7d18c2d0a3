// The search tests one distinctive template pixel at many candidate positions at once
// and verifies only the candidates that pass; with a budget, it counts mismatches of
// budget + 1 distinctive pixels for a whole row of candidates at once before looking
// at the rest. Game screens are mostly flat colour, where a candidate-by-candidate
// search spends most of its time on pixels that match.
//
// Both shortcuts only decide earlier what the full comparison would decide: whether a
// candidate is accepted does not depend on the order in which its pixels are compared,
// and candidates are still taken in row order, so the result is the same.
#include "imaging/TemplateSearch.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/Frame.h"

namespace zandrel {

namespace {

// A 32-bit view of a picture: pixel = blue | green << 8 | red << 16 (the fourth byte
// is ignored), rows top-down.
struct Grid {
    const uint8_t* base = nullptr;
    size_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> storage;  // when the picture had to be converted

    const uint8_t* row(int32_t y) const { return base + size_t(y) * stride; }
    uint32_t at(int32_t x, int32_t y) const {
        uint32_t v;
        std::memcpy(&v, row(y) + 4 * size_t(x), 4);
        return v & 0x00FFFFFF;
    }
};

Grid MakeGrid(const Picture& p) {
    Grid g;
    g.width = p.width();
    g.height = p.height();
    if (p.bitsPerPixel() == 32) {
        g.base = p.row(0);
        g.stride = p.stride();
        return g;
    }
    g.stride = size_t(4) * g.width;
    g.storage.resize(g.stride * size_t(g.height));
    for (int32_t y = 0; y < g.height; ++y) {
        uint8_t* d = g.storage.data() + size_t(y) * g.stride;
        const uint8_t* s = p.row(y);
        for (int32_t x = 0; x < g.width; ++x) {
            if (p.bitsPerPixel() == 24) {
                d[4 * x] = s[3 * x];
                d[4 * x + 1] = s[3 * x + 1];
                d[4 * x + 2] = s[3 * x + 2];
            } else {
                const ColorRef c = p.pixel(x, y);
                d[4 * x] = BlueOf(c);
                d[4 * x + 1] = GreenOf(c);
                d[4 * x + 2] = RedOf(c);
            }
            d[4 * x + 3] = 0;
        }
    }
    g.base = g.storage.data();
    return g;
}

inline int ChannelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        d = std::max(d, c < 0 ? -c : c);
    }
    return d;
}

inline bool Within(uint32_t a, uint32_t b, int tolerance) { return ChannelDistance(a, b) <= tolerance; }

struct TemplatePixel {
    int32_t i, r;
    uint32_t color;
};

// Template pixels, most distinctive first: farthest from the template's most common
// colour (the flat background a marker sits on), ties in row order.
std::vector<TemplatePixel> ByDistinctiveness(const Grid& t) {
    std::unordered_map<uint32_t, int> counts;
    for (int32_t r = 0; r < t.height; ++r)
        for (int32_t i = 0; i < t.width; ++i) ++counts[t.at(i, r)];
    uint32_t common = t.at(0, 0);
    int best = 0;
    for (int32_t r = 0; r < t.height; ++r)
        for (int32_t i = 0; i < t.width; ++i)
            if (counts[t.at(i, r)] > best) best = counts[common = t.at(i, r)];
    std::vector<TemplatePixel> pixels;
    pixels.reserve(size_t(t.width) * t.height);
    for (int32_t r = 0; r < t.height; ++r)
        for (int32_t i = 0; i < t.width; ++i) pixels.push_back({i, r, t.at(i, r)});
    std::stable_sort(pixels.begin(), pixels.end(), [&](const TemplatePixel& a, const TemplatePixel& b) {
        const int da = ChannelDistance(a.color, common), db = ChannelDistance(b.color, common);
        if (da != db) return da > db;
        return counts[a.color] < counts[b.color];
    });
    return pixels;
}

}  // namespace

// Ordering a template's pixels costs more than searching a small area with it.
struct SearchTemplate::Prepared {
    Picture picture;
    std::vector<TemplatePixel> order;   // most distinctive first
    std::vector<TemplatePixel> verify;  // the exact search's order: the pivot, then the pixel least like it
    uint32_t common = 0;                // the template's most frequent colour
    int64_t commonCount = 0;            // how many of its pixels have it
};

namespace {

using PreparedTemplate = SearchTemplate::Prepared;

PreparedTemplate Prepare(const Grid& t) {
    PreparedTemplate prepared{Picture(), ByDistinctiveness(t), {}, 0, 0};
    std::map<uint32_t, int64_t> counts;
    for (int32_t r = 0; r < t.height; ++r)
        for (int32_t i = 0; i < t.width; ++i) ++counts[t.at(i, r)];
    for (const auto& [color, count] : counts)
        if (count > prepared.commonCount) prepared.common = color, prepared.commonCount = count;
    const TemplatePixel pivot = prepared.order.front();
    // Where the pivot matches, the pixel least like it is the likeliest to differ
    // (on smooth content the pivot's neighbours tend to match along with it).
    prepared.verify = prepared.order;
    std::vector<TemplatePixel>& verify = prepared.verify;
    const auto unlike = std::max_element(verify.begin() + 1, verify.end(), [&](const auto& a, const auto& b) {
        return ChannelDistance(a.color, pivot.color) < ChannelDistance(b.color, pivot.color);
    });
    if (unlike != verify.end()) std::rotate(verify.begin() + 1, unlike, unlike + 1);
    return prepared;
}

#if defined(__SSE2__)
// Four pixels at once against one colour: all ones in each 32-bit lane whose pixel
// lies within the tolerance (the fourth byte of a pixel is never compared).
struct FourPixelMatcher {
    __m128i color, tolerance, zero;

    FourPixelMatcher(uint32_t c, int t)
        : color(_mm_set1_epi32(int(c))),
          tolerance(_mm_set1_epi32(int(uint32_t(t) * 0x010101u | 0xFF000000u))),
          zero(_mm_setzero_si128()) {}

    __m128i operator()(const uint8_t* pixels) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i distance = _mm_or_si128(_mm_subs_epu8(v, color), _mm_subs_epu8(color, v));
        return _mm_cmpeq_epi32(_mm_subs_epu8(distance, tolerance), zero);
    }
};
#endif

inline bool PixelWithin(const uint8_t* pixel, uint32_t color, int tolerance) {
    uint32_t v;
    std::memcpy(&v, pixel, 4);
    return Within(v & 0x00FFFFFF, color, tolerance);
}

#if defined(__SSE2__)
// Bit k set when pixel k of the eight starting at `pixels` matches.
inline int EightMatches(const FourPixelMatcher& match, const uint8_t* pixels) {
    return _mm_movemask_ps(_mm_castsi128_ps(match(pixels))) |
           (_mm_movemask_ps(_mm_castsi128_ps(match(pixels + 16))) << 4);
}

// Calls visit(first + k) for each set bit k, lowest first, until visit returns true.
template <typename Visit>
bool VisitBits(int mask, int32_t first, Visit& visit) {
    while (mask) {
        if (visit(first + __builtin_ctz(unsigned(mask)))) return true;
        mask &= mask - 1;
    }
    return false;
}
#endif

// Calls visit(x) for each of `count` consecutive pixels starting at `row` that lies
// within the tolerance of `color`, in order, until visit returns true; returns whether
// one did.
template <typename Visit>
bool ForEachMatch(const uint8_t* row, int32_t count, uint32_t color, int tolerance, Visit visit) {
    int32_t x = 0;
#if defined(__SSE2__)
    const FourPixelMatcher match(color, tolerance);
    for (; x + 8 <= count; x += 8) {
        if (VisitBits(EightMatches(match, row + 4 * size_t(x)), x, visit)) return true;
    }
#endif
    for (; x < count; ++x)
        if (PixelWithin(row + 4 * size_t(x), color, tolerance) && visit(x)) return true;
    return false;
}

// As ForEachMatch, for the positions x at which both the pixel of `row` is within the
// tolerance of `color` and the pixel of `second` within it of `secondColor`. The second
// row is read only where the first matches somewhere in a group of eight.
template <typename Visit>
bool ForEachDoubleMatch(const uint8_t* row, uint32_t color, const uint8_t* second, uint32_t secondColor, int32_t count,
                        int tolerance, Visit visit) {
    int32_t x = 0;
#if defined(__SSE2__)
    const FourPixelMatcher match(color, tolerance);
    const FourPixelMatcher matchSecond(secondColor, tolerance);
    for (; x + 8 <= count; x += 8) {
        const int mask = EightMatches(match, row + 4 * size_t(x));
        if (mask && VisitBits(mask & EightMatches(matchSecond, second + 4 * size_t(x)), x, visit)) return true;
    }
#endif
    for (; x < count; ++x)
        if (PixelWithin(row + 4 * size_t(x), color, tolerance) && PixelWithin(second + 4 * size_t(x), secondColor, tolerance) &&
            visit(x))
            return true;
    return false;
}

// Adds 1 to counts[x] for each of `count` pixels that is NOT within the tolerance.
void CountMismatches(const uint8_t* row, int32_t count, uint32_t color, int tolerance, uint16_t* counts) {
    int32_t x = 0;
#if defined(__SSE2__)
    const FourPixelMatcher match(color, tolerance);
    const __m128i one = _mm_set1_epi16(1);
    for (; x + 8 <= count; x += 8) {
        const uint8_t* p = row + 4 * size_t(x);
        // -1 per matching pixel, packed to 16 bits: a mismatch adds 1 + 0, a match 1 - 1.
        const __m128i matches = _mm_packs_epi32(match(p), match(p + 16));
        __m128i* dst = reinterpret_cast<__m128i*>(counts + x);
        _mm_storeu_si128(dst, _mm_add_epi16(_mm_loadu_si128(dst), _mm_add_epi16(one, matches)));
    }
#endif
    for (; x < count; ++x)
        counts[x] = uint16_t(counts[x] + (PixelWithin(row + 4 * size_t(x), color, tolerance) ? 0 : 1));
}

// Whether every pixel of the candidate matches, compared in the given order. A pixel
// that ends a comparison late moves halfway to the front: where the picture looks much
// like the template, the pixels that tell them apart come to be compared first. (The
// order of comparison never changes whether a candidate matches.)
bool AllMatch(const Grid& p, std::vector<TemplatePixel>& order, int32_t x, int32_t y, int tolerance) {
    for (size_t k = 0; k < order.size(); ++k) {
        const TemplatePixel& tp = order[k];
        if (Within(p.at(x + tp.i, y + tp.r), tp.color, tolerance)) continue;
        if (k > 1) std::swap(order[k], order[k / 4 + 1]);
        return false;
    }
    return true;
}

// Whether the candidate has at most `budget` mismatches, counting the pixels from
// `first` on in `order` on top of `already` mismatches.
bool WithinBudget(const Grid& p, const std::vector<TemplatePixel>& order, size_t first, int32_t x, int32_t y,
                  int tolerance, int64_t already, int64_t budget) {
    int64_t mismatches = already;
    for (size_t k = first; k < order.size(); ++k) {
        const TemplatePixel& tp = order[k];
        if (!Within(p.at(x + tp.i, y + tp.r), tp.color, tolerance) && ++mismatches > budget) return false;
    }
    return true;
}

// The search over a grid of pixels; `paletted` when the picture they came from was.
std::optional<Point> Search(const Grid& p, bool paletted, const SearchTemplate& templ, int32_t ruleTolerance, int64_t budget) {
    if (p.width <= 0 || p.height <= 0 || !templ || !templ.prepared()) return std::nullopt;
    const int32_t W = p.width, H = p.height, w = templ.width(), h = templ.height();
    if (w > W || h > H) return std::nullopt;
    // Paletted pictures compare colours for equality.
    int tolerance = (paletted || templ.picture().isPaletted()) ? 0 : ruleTolerance;
    if (tolerance > 255) tolerance = 255;
    const int64_t pixels = int64_t(w) * h;
    const auto found = [&](int32_t x, int32_t y) { return std::optional<Point>(Point{x + w / 2, y + h / 2}); };
    if (budget < 0) return std::nullopt;
    if (budget >= pixels) return found(0, 0);  // every candidate is within budget
    if (tolerance < 0) return std::nullopt;  // nothing matches, and the budget is too small for that

    const PreparedTemplate& prepared = *templ.prepared();
    const std::vector<TemplatePixel>& order = prepared.order;
    const int32_t positions = W - w + 1;

    if (budget <= 0) {
        const TemplatePixel pivot = order.front();
        std::vector<TemplatePixel> verify = prepared.verify;
        const auto candidate = [&](int32_t& hit, int32_t y) {
            return [&, y](int32_t x) { return AllMatch(p, verify, x, y, tolerance) && (hit = x, true); };
        };
        if (verify.size() < 2) {
            for (int32_t y = 0; y + h <= H; ++y) {
                int32_t hit = -1;
                if (ForEachMatch(p.row(y + pivot.r) + 4 * size_t(pivot.i), positions, pivot.color, tolerance,
                                 candidate(hit, y)))
                    return found(hit, y);
            }
            return std::nullopt;
        }
        // Busy pictures match the pivot often: the pixel least like it is tested at once
        // for eight candidates wherever the pivot matches one of them.
        const TemplatePixel unlike = prepared.verify[1];
        for (int32_t y = 0; y + h <= H; ++y) {
            int32_t hit = -1;
            if (ForEachDoubleMatch(p.row(y + pivot.r) + 4 * size_t(pivot.i), pivot.color,
                                   p.row(y + unlike.r) + 4 * size_t(unlike.i), unlike.color, positions, tolerance,
                                   candidate(hit, y)))
                return found(hit, y);
        }
        return std::nullopt;
    }

    // An accepted candidate matches at least commonCount - budget of the template's
    // pixels of its most frequent colour, so its area holds at least that many pixels
    // near that colour: counted for every candidate at once with a summed-area table,
    // this rules out most candidates of a picture without the template's background.
    const int64_t needCommon = prepared.commonCount - budget;
    // The table's rows (W + 1 entries each: pixels near the common colour above and left
    // of (x, y)) are made as the candidates' rows go down, and only the h + 1 a row of
    // candidates reads are kept: row r in slot r % (h + 1).
    const size_t tableWidth = size_t(W) + 1, slots = size_t(h) + 1;
    std::vector<uint32_t> near;
    std::vector<uint16_t> off;
    std::vector<uint8_t> possible;
    int32_t tableRows = 0;  // rows made so far
    const auto tableRow = [&](int32_t r) { return near.data() + size_t(r) % slots * tableWidth; };
    const auto makeTableRow = [&] {
        uint32_t* here = tableRow(tableRows);
        if (tableRows == 0) {
            std::fill(here, here + tableWidth, 0u);
        } else {
            const uint32_t* above = tableRow(tableRows - 1);
            std::fill(off.begin(), off.end(), uint16_t(0));
            CountMismatches(p.row(tableRows - 1), W, prepared.common, tolerance, off.data());
            uint32_t rowSum = 0;
            here[0] = 0;
            for (int32_t x = 0; x < W; ++x) {
                rowSum += 1u - off[size_t(x)];
                here[size_t(x) + 1] = above[size_t(x) + 1] + rowSum;
            }
        }
        ++tableRows;
    };
    if (needCommon > 0) {
        near.resize(slots * tableWidth);
        off.resize(static_cast<size_t>(W));
        possible.resize(static_cast<size_t>(positions));
    }
    const auto nearInArea = [&](int32_t x, int32_t y) {
        const uint32_t* top = tableRow(y);
        const uint32_t* bottom = tableRow(y + h);
        return int64_t(bottom[x + w]) - bottom[x] - top[x + w] + top[x];
    };

    // Any budget + 1 pixels of an accepted candidate include one that matches. (The
    // 16-bit counters bound how many pivots a row pass may count.)
    const size_t pivots = size_t(std::min<int64_t>(budget + 1, 60000));
    std::vector<uint16_t> counts(static_cast<size_t>(positions));
    for (int32_t y = 0; y + h <= H; ++y) {
        if (needCommon > 0) {
            while (tableRows <= y + h) makeTableRow();
            bool any = false;
            for (int32_t x = 0; x < positions; ++x) any |= (possible[size_t(x)] = nearInArea(x, y) >= needCommon) != 0;
            if (!any) continue;
        }
        std::fill(counts.begin(), counts.end(), uint16_t(0));
        for (size_t k = 0; k < pivots; ++k)
            CountMismatches(p.row(y + order[k].r) + 4 * size_t(order[k].i), positions, order[k].color, tolerance,
                            counts.data());
        for (int32_t x = 0; x < positions; ++x)
            if ((needCommon <= 0 || possible[size_t(x)]) && counts[size_t(x)] <= budget &&
                WithinBudget(p, order, pivots, x, y, tolerance, counts[size_t(x)], budget))
                return found(x, y);
    }
    return std::nullopt;
}

}  // namespace

SearchTemplate::SearchTemplate(Picture picture) {
    if (!picture) return;
    Prepared prepared = Prepare(MakeGrid(picture));
    prepared.picture = std::move(picture);
    prepared_ = std::make_shared<const Prepared>(std::move(prepared));
}

const Picture& SearchTemplate::picture() const {
    static const Picture none;
    return prepared_ ? prepared_->picture : none;
}

int64_t MismatchBudget(int32_t percent, int32_t width, int32_t height) {
    const double exact = double(percent) / 100.0 * (double(width) * double(height));
    const float single = float(std::clamp(exact, -1e15, 1e15));
    return int64_t(single);
}

std::optional<Point> FindTemplate(const Picture& picture, const SearchTemplate& templ, MatchRule rule) {
    if (!picture) return std::nullopt;
    return Search(MakeGrid(picture), picture.isPaletted(), templ, rule.tolerance,
                  MismatchBudget(rule.budgetPercent, templ.width(), templ.height()));
}

std::optional<Point> FindTemplate(const Picture& picture, const Rect& area, const SearchTemplate& templ, MatchRule rule) {
    if (!picture || area.empty()) return std::nullopt;
    const bool inside = area.left >= 0 && area.top >= 0 && area.right < picture.width() && area.bottom < picture.height();
    // Past the picture's edge the area reads black, as a cut-out does; a 32-bit picture's
    // area inside it is searched where it lies.
    if (!inside || picture.bitsPerPixel() != 32) return FindTemplate(Crop(picture, area), templ, rule);
    Grid g;
    g.stride = picture.stride();
    g.base = picture.row(area.top) + 4 * size_t(area.left);
    g.width = int32_t(area.width());
    g.height = int32_t(area.height());
    return Search(g, false, templ, rule.tolerance, MismatchBudget(rule.budgetPercent, templ.width(), templ.height()));
}

std::optional<Point> FindTemplate(const Picture& picture, const Picture& templ, MatchRule rule) {
    if (!picture || !templ) return std::nullopt;
    return FindTemplate(picture, SearchTemplate(templ.clone()), rule);
}

}  // namespace zandrel
