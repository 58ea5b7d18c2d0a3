#include "imaging/PageSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace zandrel {

namespace {

// A placement is told apart from the others when every placement at least one pixel
// off has its doubled pixels differing this much more (in rows, or bands of rows, summed
// over as many doubled pixels as the best one places).
constexpr int64_t MinDistinct = 8;
// A capture places the doubled pixels at all where some placement a whole pixel off
// has them differing this much more: fewer than MinDistinct, as a screen with a few
// lines of text across the board rules out no more, and the placements it leaves
// stand beside the best.
constexpr int64_t MinTold = 4;
// How far beside a rectangle another placement's doubled pixels are looked at to rule
// it out: a thin rectangle holds too few of them.
constexpr int32_t RefuteReach = 8;
// The least height of the bands columns are compared in (see
// EnlargedColumnDifferences).
constexpr int32_t BandLength = 16;
// How far the browser's enlargement may stray from the zoom's nominal one: it snaps
// the board's size to whole pixels, less than a pixel over the board's 556 rows
// (0.1 % at 7/6). A wider range lets a screen with few edges, such as the results
// screen, fit a wrong enlargement that its few edges happen to bear out. The board's
// width and height are snapped apart, so each axis strays on its own (in Firefox at
// 60/57 the rows of the replica's board came out 0.13 % more enlarged than nominal
// and its columns 0.07 % less).
constexpr double RatioSlack = 0.0015;
// Placements are tried a quarter of a pixel apart, and periods so close that the last
// doubled pixel of the window moves by at most a quarter of a pixel.
constexpr double PlacementStep = 0.25;
// Page pixels beyond this are taken to be where they stand (no capture is that large).
constexpr int32_t MaxPagePixel = 1 << 20;
// Steps of the closer look, each way, per step of the first look.
constexpr int32_t RefineSteps = 40;

int32_t DoubledAt(const AxisSampling& axis, int64_t j) {
    return int32_t(std::ceil(axis.first + double(j) * axis.period - 1e-9));
}

// Pixels of a 24- or 32-bit picture compare as their three colour bytes; others
// through pixel().
struct PixelReader {
    const Picture& picture;
    int32_t bytes = picture.bitsPerPixel() == 32 ? 4 : picture.bitsPerPixel() == 24 ? 3 : 0;
    bool same(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
        if (bytes == 0) return picture.pixel(x1, y1) == picture.pixel(x2, y2);
        return std::memcmp(picture.row(y1) + size_t(x1) * size_t(bytes), picture.row(y2) + size_t(x2) * size_t(bytes),
                           3) == 0;
    }
};

// differ[y]: 1 where rows y and y + 1 differ anywhere, else 0. A row of the browser
// frame or of the page around the board differs from the next in many places at once,
// where a row of the board under a wrong placement may differ in a few: each row counts
// once.
std::vector<int64_t> RowDifferences(const Picture& picture) {
    const PixelReader reader{picture};
    const int32_t w = picture.width(), h = picture.height();
    std::vector<int64_t> differ(size_t(std::max(h - 1, 0)), 0);
    for (int32_t y = 0; y + 1 < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (!reader.same(x, y, x, y + 1)) {
                differ[size_t(y)] = 1;
                break;
            }
    return differ;
}

// How often, on average over the doubled pixels a placement puts in the window, their
// two copies differ (in how many rows, or bands of rows). The board, drawn pixelated, has its true
// doubled pixels equal all along and almost every other neighbour pair differing
// somewhere; the browser frame and the page around the board, not enlarged the same
// way, differ alike under every placement.
double Disagreement(const std::vector<int64_t>& differ, const AxisSampling& axis, int64_t* placed = nullptr) {
    int64_t sum = 0, count = 0;
    const int64_t pairs = int64_t(differ.size());
    for (int64_t j = 0;; ++j) {
        const int32_t d = DoubledAt(axis, j);
        if (d >= pairs) break;
        if (d < 0) continue;
        sum += differ[size_t(d)];
        ++count;
    }
    if (placed) *placed = count;
    return count == 0 ? 1e300 : double(sum) / double(count);
}

AxisSampling Normalised(double first, double period) {
    while (first <= -period) first += period;
    while (first > 0) first -= period;
    return AxisSampling{first, period};
}

// The window pixels a placement doubles, each the first of its two copies, below
// `pairs` (a window `pairs` + 1 pixels long).
std::vector<int32_t> DoubledPixels(const AxisSampling& axis, int64_t pairs) {
    std::vector<int32_t> doubled;
    for (int64_t j = 0;; ++j) {
        const int32_t d = DoubledAt(axis, j);
        if (d >= pairs) break;
        if (d >= 0) doubled.push_back(d);
    }
    return doubled;
}

// Whether `other` puts a doubled pixel whose copies differ where `best` agrees with the
// capture all around (a period each way, holding a doubled pixel of its own): there
// the capture shows the board enlarged, whose doubled pixels are equal all along, so
// `other` cannot be the browser's. Where `best` disagrees too (the browser frame, or
// the page around the board, not enlarged alike), that tells nothing. A large window
// with flat page around the board leaves many such placements about as good overall.
// `mine` holds the doubled pixels of `best` (DoubledPixels).
bool DisagreesOnTheBoard(const std::vector<int64_t>& differ, const AxisSampling& other, const AxisSampling& best,
                         const std::vector<int32_t>& mine) {
    const int64_t pairs = int64_t(differ.size());
    const int32_t reach = int32_t(std::ceil(best.period));
    for (int64_t j = 0;; ++j) {
        const int32_t d = DoubledAt(other, j);
        if (d >= pairs) break;
        if (d < 0 || differ[size_t(d)] == 0) continue;
        const auto from = std::lower_bound(mine.begin(), mine.end(), d - reach);
        const auto to = std::upper_bound(mine.begin(), mine.end(), d + reach);
        if (from != to && std::all_of(from, to, [&](int32_t m) { return differ[size_t(m)] == 0; })) return true;
    }
    return false;
}

struct AxisFit {
    AxisSampling best;
    std::vector<int32_t> taken;
    std::vector<std::vector<int32_t>> others;
    bool settled = true;
};

// differ[x]: in how many bands of rows the columns x and x + 1 differ, counting only the
// bands the rows' placement shows enlarged at both columns (each doubled row there equal
// to its first copy). Bands of the browser frame and of the page around the board, where
// text is drawn at the display's scale, then count for no placement. With `rowDiffer`
// (RowDifferences), only bands whose doubled rows are equal to their first copies all
// across the capture count: where the rows' placement is unsettled, a band of the frame
// whose doubled row falls on a row flat at some columns would count its text there.
std::vector<int64_t> EnlargedColumnDifferences(const Picture& picture, const AxisSampling& rows,
                                               const std::vector<int64_t>* rowDiffer = nullptr) {
    const PixelReader reader{picture};
    const int32_t w = picture.width(), h = picture.height();
    const std::vector<int32_t> doubled = DoubledPixels(rows, int64_t(h) - 1);
    // Every band holds a doubled row.
    const int32_t band = std::max(BandLength, int32_t(std::ceil(rows.period)) + 1);
    std::vector<int64_t> differ(size_t(std::max(w - 1, 0)), 0);
    std::vector<uint8_t> shows(static_cast<size_t>(w), 0);
    size_t k = 0;
    for (int32_t top = 0; top < h; top += band) {
        const int32_t bottom = std::min(top + band, h);
        while (k < doubled.size() && doubled[k] < top) ++k;
        size_t end = k;
        while (end < doubled.size() && doubled[end] + 1 < bottom) ++end;
        if (rowDiffer && std::any_of(doubled.begin() + ptrdiff_t(k), doubled.begin() + ptrdiff_t(end),
                                     [&](int32_t d) { return (*rowDiffer)[size_t(d)] != 0; }))
            continue;
        for (int32_t x = 0; x < w; ++x) {
            bool same = true;
            for (size_t i = k; i < end && same; ++i) same = reader.same(x, doubled[i], x, doubled[i] + 1);
            shows[size_t(x)] = same && end > k;
        }
        for (int32_t x = 0; x + 1 < w; ++x) {
            if (!shows[size_t(x)] || !shows[size_t(x) + 1]) continue;
            for (int32_t y = top; y < bottom; ++y)
                if (!reader.same(x, y, x + 1, y)) {
                    ++differ[size_t(x)];
                    break;
                }
        }
    }
    return differ;
}

std::optional<AxisFit> FitAxis(const std::vector<int64_t>& differ, double ratio, double slack) {
    const double length = double(differ.size()) + 1;
    if (length < 2) return std::nullopt;
    const auto periodOf = [](double r) { return r / (r - 1); };
    const double longest = periodOf(ratio * (1 - slack)), shortest = periodOf(ratio * (1 + slack));
    // The last doubled pixel lies about length / period periods out.
    const double periodStep = PlacementStep * periodOf(ratio) / length;

    // Every placement in range, a placement step apart, with its disagreement.
    const auto forEachPlacement = [&](auto visit) {
        for (double period = shortest; period <= longest; period += periodStep)
            for (double first = -period + PlacementStep; first <= 0; first += PlacementStep) {
                const AxisSampling axis = Normalised(first, period);
                visit(Disagreement(differ, axis), axis);
            }
    };
    AxisSampling best;
    double bestScore = 1e300;
    forEachPlacement([&](double score, const AxisSampling& axis) {
        if (score < bestScore) {
            bestScore = score;
            best = axis;
        }
    });
    // The doubled pixels fall exactly where the browser put them only within a much
    // narrower range of placements: look closer around the best one.
    const AxisSampling coarse = best;
    std::vector<std::pair<double, AxisSampling>> near;
    for (int32_t k = -RefineSteps; k <= RefineSteps; ++k)
        for (int32_t i = -RefineSteps; i <= RefineSteps; ++i) {
            const AxisSampling axis = Normalised(coarse.first + i * PlacementStep / RefineSteps,
                                                 coarse.period + k * periodStep / RefineSteps);
            const double score = Disagreement(differ, axis);
            bestScore = std::min(bestScore, score);
            near.emplace_back(score, axis);
        }
    int64_t placed = 0;
    // Of the placements that agree best, the one amid them is the likeliest.
    double firstSum = 0, periodSum = 0;
    int64_t tied = 0;
    for (const auto& [score, axis] : near) {
        if (score != bestScore) continue;
        if (tied == 0) best = axis;
        // the firsts of one run of ties, unwrapped next to the first tie's
        double first = axis.first;
        while (first < best.first - axis.period / 2) first += axis.period;
        while (first > best.first + axis.period / 2) first -= axis.period;
        firstSum += first;
        periodSum += axis.period;
        ++tied;
    }
    const AxisSampling centre = Normalised(firstSum / double(tied), periodSum / double(tied));
    if (Disagreement(differ, centre) == bestScore) best = centre;
    bestScore = Disagreement(differ, best, &placed);
    if (placed == 0) return std::nullopt;

    // The placements at least a whole pixel off. The capture must rule some of them out
    // clearly (a flat one fits them all), and settles the placement when it rules out
    // every one. Where it does not (a screen with few edges across the board), every
    // placement it does not rule out, at any enlargement in range, stands beside the
    // best.
    const auto worseBy = [&](double score, int64_t doubled) { return (score - bestScore) * double(placed) >= double(doubled); };
    const auto clearlyWorse = [&](double score) { return worseBy(score, MinDistinct); };
    bool anyWorse = false, settled = true;
    for (double shift = 1; shift <= best.period - 1; shift += PlacementStep) {
        const double score = Disagreement(differ, Normalised(best.first - shift, best.period));
        anyWorse |= worseBy(score, MinTold);
        settled &= clearlyWorse(score);
    }
    if (!anyWorse) return std::nullopt;
    // Walked again only then: most captures settle it.
    if (!settled) forEachPlacement([&](double score, const AxisSampling& axis) { near.emplace_back(score, axis); });

    // The placements that are not clearly worse and double other pixels: a part of the
    // page is trusted only where they all show the same (SamplingHolds).
    const int32_t pixels = int32_t(differ.size()) + 1;
    AxisFit fit{best, best.taken(pixels), {}, settled};
    const std::vector<int32_t> bestDoubled = DoubledPixels(best, int64_t(differ.size()));
    std::set<std::vector<int32_t>> seen{bestDoubled};
    for (const auto& [score, axis] : near) {
        if (clearlyWorse(score)) continue;
        std::vector<int32_t> doubled = DoubledPixels(axis, int64_t(differ.size()));
        if (seen.contains(doubled) || DisagreesOnTheBoard(differ, axis, best, bestDoubled)) continue;
        seen.insert(std::move(doubled));
        fit.others.push_back(axis.taken(pixels));
    }
    return fit;
}

// The browser's doubled pixels lie where the placement puts them but for a pixel here
// and there, where its rounding and the placement's part. A doubled pixel whose two
// copies differ is moved a pixel to the side where they agree and the doubled pixels
// stay a period apart, when only one side does: that is where the capture shows it.
void FollowTheCapture(std::vector<int32_t>& taken, const std::vector<int64_t>& differ, double period) {
    // The window pixels left out are the second copies.
    const int32_t length = int32_t(differ.size()) + 1;
    std::vector<int32_t> doubled;
    size_t k = 0;
    for (int32_t x = 0; x < length; ++x) {
        if (k < taken.size() && taken[k] == x) ++k;
        else doubled.push_back(x - 1);
    }
    const auto agrees = [&](int32_t d) { return d >= 0 && size_t(d) < differ.size() && differ[size_t(d)] == 0; };
    const int32_t shortest = int32_t(std::floor(period)), longest = int32_t(std::ceil(period));
    const auto spaced = [&](int32_t gap) { return gap >= shortest && gap <= longest; };
    bool moved = false;
    for (size_t i = 0; i < doubled.size(); ++i) {
        const int32_t d = doubled[i];
        if (agrees(d)) continue;
        int32_t to = -1, choices = 0;
        for (const int32_t c : {d - 1, d + 1}) {
            if (!agrees(c) || (i > 0 && !spaced(c - doubled[i - 1])) ||
                (i + 1 < doubled.size() && !spaced(doubled[i + 1] - c)))
                continue;
            to = c;
            ++choices;
        }
        if (choices != 1) continue;
        doubled[i] = to;
        moved = true;
    }
    if (!moved) return;
    taken.clear();
    size_t i = 0;
    for (int32_t x = 0; x < length; ++x) {
        if (i < doubled.size() && x == doubled[i] + 1) {
            ++i;
            continue;
        }
        taken.push_back(x);
    }
}

// Whether some placement a whole pixel off agrees clearly better than `axis`.
bool ClearlyBeaten(const std::vector<int64_t>& differ, const AxisSampling& axis) {
    int64_t placed = 0;
    const double score = Disagreement(differ, axis, &placed);
    if (placed == 0) return true;
    for (double shift = 1; shift <= axis.period - 1; shift += PlacementStep)
        if ((score - Disagreement(differ, Normalised(axis.first - shift, axis.period))) * double(placed) >=
            double(MinDistinct))
            return true;
    return false;
}

// How many page pixels further on `other` numbers the window pixel `mine` takes for
// page pixel `from` (the first it takes there, where it takes that one not): another
// placement may number the page apart, a doubled pixel more or less before it.
int64_t NumberingShift(const std::vector<int32_t>& mine, const std::vector<int32_t>& other, int32_t from) {
    return int64_t(std::lower_bound(other.begin(), other.end(), mine[size_t(from)]) - other.begin()) - from;
}

}  // namespace

std::vector<int32_t> AxisSampling::taken(int32_t length) const {
    std::vector<int32_t> out;
    out.reserve(size_t(std::max(length, 0)));
    int64_t j = 0;
    int32_t skip = period > 0 ? DoubledAt(*this, j) + 1 : INT32_MAX;
    for (int32_t x = 0; x < length; ++x) {
        while (period > 0 && skip < x) skip = DoubledAt(*this, ++j) + 1;
        if (x == skip) continue;
        out.push_back(x);
    }
    return out;
}

int32_t AxisSampling::at(int32_t u) const {
    // A page pixel spans at most two window pixels, so the first 2u + 2 hold page pixel u.
    if (u < 0 || u > MaxPagePixel) return u;
    return taken(2 * u + 2)[size_t(u)];
}

namespace {

std::optional<PageSampling> FitSampling(const Picture& window, const std::vector<int64_t>& rowDiffer, double ratio) {
    if (!window || !(ratio >= MinSampledRatio && ratio <= MaxSampledRatio)) return std::nullopt;
    // Rows first: a row of the browser frame counts no more than a row of the board.
    std::optional<AxisFit> y = FitAxis(rowDiffer, ratio, RatioSlack);
    if (!y) return std::nullopt;
    const std::vector<int64_t> columnDiffer =
        EnlargedColumnDifferences(window, y->best, y->settled ? nullptr : &rowDiffer);
    std::optional<AxisFit> x = FitAxis(columnDiffer, ratio, RatioSlack);
    if (!x) return std::nullopt;
    FollowTheCapture(y->taken, rowDiffer, y->best.period);
    FollowTheCapture(x->taken, columnDiffer, x->best.period);
    return PageSampling{x->best,
                        y->best,
                        std::move(x->taken),
                        std::move(y->taken),
                        std::move(x->others),
                        std::move(y->others),
                        x->settled && y->settled};
}

bool StillFits(const Picture& window, const std::vector<int64_t>& rowDiffer, const PageSampling& sampling) {
    if (!window || sampling.x.period <= 1 || sampling.y.period <= 1 ||
        sampling.columns.size() > size_t(window.width()) || sampling.rows.size() > size_t(window.height()))
        return false;
    if (ClearlyBeaten(rowDiffer, sampling.y)) return false;
    return !ClearlyBeaten(EnlargedColumnDifferences(window, sampling.y), sampling.x);
}

}  // namespace

std::optional<PageSampling> FindPageSampling(const Picture& window, double ratio) {
    return FindPageSampling(window, ratio, nullptr);
}

std::optional<PageSampling> FindPageSampling(const Picture& window, double ratio, const PageSampling* earlier) {
    if (!window) return std::nullopt;
    const std::vector<int64_t> rowDiffer = RowDifferences(window);
    std::optional<PageSampling> own = FitSampling(window, rowDiffer, ratio);
    // An unsettled sampling's other placements are those its own capture allowed: only a
    // settled one is carried over to another capture.
    if ((own && own->settled) || !earlier || !earlier->settled || !StillFits(window, rowDiffer, *earlier)) return own;
    return *earlier;
}

bool SamplingStillFits(const Picture& window, const PageSampling& sampling) {
    return window && StillFits(window, RowDifferences(window), sampling);
}

Picture SamplePage(const Picture& window, const PageSampling& sampling) {
    if (!window) return {};
    const std::vector<int32_t>&xs = sampling.columns, &ys = sampling.rows;
    Picture page = Picture::create(int32_t(xs.size()), int32_t(ys.size()), 32);
    if (!page) return page;
    for (size_t v = 0; v < ys.size(); ++v)
        for (size_t u = 0; u < xs.size(); ++u) page.setPixel(int32_t(u), int32_t(v), window.pixel(xs[u], ys[v]));
    return page;
}

bool SamplingHolds(const Picture& window, const PageSampling& sampling, const Rect& pageRect) {
    const std::vector<int32_t>&xs = sampling.columns, &ys = sampling.rows;
    if (!window || pageRect.left < 0 || pageRect.top < 0 || pageRect.right < pageRect.left ||
        pageRect.bottom < pageRect.top || size_t(pageRect.right) >= xs.size() || size_t(pageRect.bottom) >= ys.size())
        return false;
    const int32_t left = xs[size_t(pageRect.left)], right = xs[size_t(pageRect.right)];
    const int32_t top = ys[size_t(pageRect.top)], bottom = ys[size_t(pageRect.bottom)];
    if (right >= window.width() || bottom >= window.height()) return false;
    const PixelReader reader{window};
    // Window columns (rows) from..to - 1 each equal their right (lower) neighbour over
    // the rectangle's rows (columns).
    const auto flat = [&](int32_t from, int32_t to, bool columns) {
        for (int32_t p = from; p < to; ++p)
            for (int32_t q = columns ? top : left; q <= (columns ? bottom : right); ++q)
                if (columns ? !reader.same(p, q, p + 1, q) : !reader.same(q, p, q, p + 1)) return false;
        return true;
    };
    // A window pixel left out between two taken ones is a doubled pixel's second copy.
    for (int32_t u = pageRect.left; u < pageRect.right; ++u)
        if (!flat(xs[size_t(u)], xs[size_t(u) + 1] - 1, true)) return false;
    for (int32_t v = pageRect.top; v < pageRect.bottom; ++v)
        if (!flat(ys[size_t(v)], ys[size_t(v) + 1] - 1, false)) return false;
    // Every other placement the capture allows must show the same there, unless the
    // rectangle itself rules it out: the true placement's doubled pixels are equal all
    // over the board.
    // The other placement may number the page pixels apart from this one (a doubled
    // pixel more or less before the rectangle, as in the browser frame): what counts is
    // the window pixels it takes under the rectangle, from the one it takes first there.
    const auto same = [&](const std::vector<int32_t>& mine, const std::vector<int32_t>& other, int32_t from, int32_t to,
                          bool columns) {
        const int32_t shift = int32_t(NumberingShift(mine, other, from));
        if (int64_t(to) + shift >= int64_t(other.size())) return false;
        const int32_t last = int32_t(std::min<int64_t>(int64_t(mine.size()), int64_t(other.size()) - shift)) - 1;
        for (int32_t u = std::max({from - RefuteReach, 0, -shift}); u < std::min(to + RefuteReach, last); ++u)
            if (!flat(other[size_t(u + shift)], other[size_t(u + shift) + 1] - 1, columns)) return true;
        for (int32_t u = from; u <= to; ++u) {
            const int32_t a = mine[size_t(u)], b = other[size_t(u + shift)];
            if (!flat(std::min(a, b), std::max(a, b), columns)) return false;
        }
        return true;
    };
    for (const std::vector<int32_t>& other : sampling.otherColumns)
        if (!same(xs, other, pageRect.left, pageRect.right, true)) return false;
    for (const std::vector<int32_t>& other : sampling.otherRows)
        if (!same(ys, other, pageRect.top, pageRect.bottom, false)) return false;
    return true;
}

std::vector<Picture> PagesUnderEveryPlacement(const Picture& window, const PageSampling& sampling, const Rect& pageRect,
                                              int32_t margin, size_t most) {
    // The window pixels each placement takes for page pixels from - margin to to +
    // margin, numbered as in SamplingHolds from the one it takes first under `from`.
    const auto ways = [margin](const std::vector<int32_t>& mine, const std::vector<std::vector<int32_t>>& others,
                               int32_t from, int32_t to) {
        std::vector<std::vector<int32_t>> out;
        const int64_t first = int64_t(from) - margin, last = int64_t(to) + margin;
        if (margin < 0 || from > to || first < 0 || last >= int64_t(mine.size())) return out;
        out.emplace_back(mine.begin() + first, mine.begin() + last + 1);
        std::set<std::vector<int32_t>> seen{out.front()};
        for (const std::vector<int32_t>& other : others) {
            const int64_t shift = NumberingShift(mine, other, from);
            if (first + shift < 0 || last + shift >= int64_t(other.size())) return std::vector<std::vector<int32_t>>{};
            std::vector<int32_t> way(other.begin() + (first + shift), other.begin() + (last + shift + 1));
            if (seen.insert(way).second) out.push_back(std::move(way));
        }
        return out;
    };
    std::vector<Picture> pages;
    if (!window) return pages;
    std::vector<std::vector<int32_t>> columns = ways(sampling.columns, sampling.otherColumns, pageRect.left, pageRect.right);
    std::vector<std::vector<int32_t>> rows = ways(sampling.rows, sampling.otherRows, pageRect.top, pageRect.bottom);
    if (columns.empty() || rows.empty()) return pages;
    // A way of taking the pixels is ruled out here where a doubled pixel's two copies
    // differ across the rectangle: on the board the browser's doubled pixels are equal.
    const PixelReader reader{window};
    const auto ruledOut = [&](const std::vector<int32_t>& way, const std::vector<int32_t>& across, bool isColumns) {
        // (and a way that leaves the capture: the sampling was found on another one)
        if (way.back() >= (isColumns ? window.width() : window.height()) ||
            across.back() >= (isColumns ? window.height() : window.width()))
            return true;
        for (size_t i = 0; i + 1 < way.size(); ++i) {
            if (way[i + 1] - way[i] < 2) continue;
            for (int32_t q = across.front(); q <= across.back(); ++q)
                if (isColumns ? !reader.same(way[i], q, way[i] + 1, q) : !reader.same(q, way[i], q, way[i] + 1))
                    return true;
        }
        return false;
    };
    const std::vector<int32_t> bestColumns = columns.front(), bestRows = rows.front();
    std::erase_if(columns, [&](const std::vector<int32_t>& way) { return ruledOut(way, bestRows, true); });
    std::erase_if(rows, [&](const std::vector<int32_t>& way) { return ruledOut(way, bestColumns, false); });
    if (columns.empty() || rows.empty() || columns.size() > most / rows.size()) return pages;
    for (const std::vector<int32_t>& ys : rows)
        for (const std::vector<int32_t>& xs : columns) {
            Picture page = SamplePage(window, PageSampling{{}, {}, xs, ys, {}, {}});
            if (!page) return {};
            pages.push_back(std::move(page));
        }
    return pages;
}

Point WindowPointOf(const PageSampling& sampling, Point page) {
    const auto along = [](const std::vector<int32_t>& taken, const AxisSampling& axis, int32_t u) {
        if (u < 0) return u;
        return size_t(u) < taken.size() ? taken[size_t(u)] : axis.at(u);
    };
    return Point{along(sampling.columns, sampling.x, page.x), along(sampling.rows, sampling.y, page.y)};
}

}  // namespace zandrel
