#include "imaging/PageMapping.h"

#include <algorithm>
#include <utility>

namespace zandrel {

PageMapping::PageMapping(const PageSampling& sampling)
    : sampling_(PageSampling{sampling.x, sampling.y, sampling.columns, sampling.rows, {}, {}, sampling.settled}) {}

Point PageMapping::windowPoint(Point page) const { return sampling_ ? WindowPointOf(*sampling_, page) : page; }

Rect PageMapping::clickRect(const Rect& page) const {
    if (!sampling_) return page;
    // The browser snaps the board's size and place to whole pixels and takes a click at
    // the pixel's corner, while the game's control rectangles reach the very edges of its
    // controls: clicks keep a page pixel inside each edge. Where the capture leaves other
    // placements of the doubled pixels (a screen with few edges), a control matched under
    // all of them may show up to a pixel further off under the browser's own: two page
    // pixels then.
    const int32_t inset = sampling_->settled ? 1 : 2;
    const auto inner = [inset](int32_t from, int32_t to) {
        for (int32_t k = inset; k > 0; --k)
            if (to - from >= 2 * k + 1) return std::pair{from + k, to - k};
        return std::pair{from, to};
    };
    const auto [left, right] = inner(page.left, page.right);
    const auto [top, bottom] = inner(page.top, page.bottom);
    const Point from = windowPoint(Point{left, top}), to = windowPoint(Point{right, bottom});
    return Rect{from.x, from.y, std::max(to.x, from.x), std::max(to.y, from.y)};
}

}  // namespace zandrel
