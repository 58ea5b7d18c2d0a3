// Reading a page the browser draws a little larger than one screen pixel per page
// pixel. Where no zoom level meets the display's scale (175 % in Chromium),
// the zoom is set to the level that leaves the page slightly enlarged, and the game's
// board, a canvas drawn pixelated, then shows each of its pixels as one or two screen
// pixels. Taking one screen pixel of each page pixel gives the board back pixel for
// pixel, and every template, offset and glyph fits again.
//
// Where the browser puts the doubled columns and rows is found in the capture itself:
// the two copies of a doubled pixel are equal all along the board.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// One axis: the browser shows a doubled page pixel at window pixels d and d + 1, for
// d = ceil(first + j * period), j = 0, 1, ... (first in (-period, 0]); every other page
// pixel at one window pixel. A page drawn enlarged by r has period r / (r - 1).
struct AxisSampling {
    double first = 0;
    double period = 0;  // 0: nothing doubled
    // The window pixels taken for the page pixels of a window `length` pixels long, in
    // page order: every one but the second copy of a doubled pixel.
    std::vector<int32_t> taken(int32_t length) const;
    // The window pixel taken for page pixel u (u >= 0; a negative u is returned as is).
    int32_t at(int32_t u) const;
};

struct PageSampling {
    AxisSampling x;
    AxisSampling y;
    // The window column (row) taken for each page column (row) of the capture.
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
    // What other placements the capture agrees with about as well would take; a part of
    // the page where they take other pixels is not trusted.
    std::vector<std::vector<int32_t>> otherColumns;
    std::vector<std::vector<int32_t>> otherRows;
    // Whether the capture rules out every placement a whole pixel off on both axes;
    // where it does not, those it allows are among the others.
    bool settled = true;
};

// Enlargements out of this range are not looked for: below it the browser drops
// pixels, above it the zoom would have met the scale more closely.
constexpr double MinSampledRatio = 1.01;
constexpr double MaxSampledRatio = 1.5;

// The sampling of a window capture whose page is drawn enlarged by about `ratio`
// (window pixels per page pixel): for each axis, the doubled columns (rows) that agree
// with the capture best. It is settled where every placement a whole pixel off agrees
// clearly worse; where some agree about as well (a screen with few edges across the
// board), they, and every other placement in range the capture does not rule out, are
// among the others. Nothing when the capture does not tell (too little on it: no
// placement a whole pixel off agrees clearly worse).
std::optional<PageSampling> FindPageSampling(const Picture& window, double ratio);

// The capture's own sampling where it is settled, else `earlier` (a sampling found on
// an earlier capture of the same window at the same zoom, or none) where it is settled
// and this capture still bears it out (a mostly flat screen cannot settle one of its
// own), else the capture's own unsettled one, if any. The capture is measured once for
// all.
std::optional<PageSampling> FindPageSampling(const Picture& window, double ratio, const PageSampling* earlier);

// Whether a later capture of the same window, at the same zoom, still bears out a
// sampling found earlier: on neither axis does a placement a whole pixel off agree
// clearly better with it. A capture with too few edges to place the sampling on its
// own (a mostly flat screen) bears out the one found before.
bool SamplingStillFits(const Picture& window, const PageSampling& sampling);

// The page as the sampling takes it from the window capture (32 bits per pixel).
Picture SamplePage(const Picture& window, const PageSampling& sampling);

// Whether the window pixels under the page rectangle (both corners included) bear the
// sampling out: every column (row) it takes as a doubled pixel's second copy equals the
// first, and every other placement the capture allows gives the same page there. A
// rectangle partly outside the capture does not.
bool SamplingHolds(const Picture& window, const PageSampling& sampling, const Rect& pageRect);

// The page under the rectangle, grown by `margin` page pixels on each side, as each
// placement the capture allows would take it from the window: one page for each way
// of taking the window pixels there (every local way of the columns with every local
// way of the rows, the best placement's first), but for the ways that place a doubled
// pixel whose two copies differ there. Empty when the grown rectangle leaves the
// capture, when no way is left, or when the ways are more than `most`.
std::vector<Picture> PagesUnderEveryPlacement(const Picture& window, const PageSampling& sampling, const Rect& pageRect,
                                              int32_t margin, size_t most);

// The window point of a page point: the window pixel taken for it (beyond the capture,
// where the sampling would take it).
Point WindowPointOf(const PageSampling& sampling, Point page);

}  // namespace zandrel
