#include "imaging/Locate.h"

#include <algorithm>
#include <vector>

namespace zandrel {

namespace {

// Page pixels around a match within which every placement the capture allows must
// match the template as well, and the most ways of taking the window pixels there
// that are tried.
constexpr int32_t MatchSlack = 1;
constexpr size_t MostPlacementsTried = 1024;

// Whether the template matches the page under `rect` (grown by MatchSlack) as every
// placement of the doubled pixels the capture allows would take it. A screen with few
// edges across the board (the start screen) leaves many placements, which show its
// controls a pixel apart here and there: the control is there under all of them, and
// a click a page pixel inside its edges lands on it.
bool MatchesUnderEveryPlacement(const Frame& frame, const SearchTemplate& templ, const Rect& rect, MatchRule rule) {
    const std::vector<Picture> pages = frame.pagesUnderEveryPlacement(rect, MatchSlack, MostPlacementsTried);
    return !pages.empty() &&
           std::all_of(pages.begin(), pages.end(), [&](const Picture& page) { return FindTemplate(page, templ, rule).has_value(); });
}

Point Shifted(Point p, const Rect& by) { return Point{p.x + by.left, p.y + by.top}; }

}  // namespace

std::optional<Point> FindInFrame(const Frame& frame, const SearchTemplate& templ, const Rect& rect, MatchRule rule) {
    const bool sampled = frame.sampling().has_value();
    const Picture area = sampled ? frame.cutUnchecked(rect) : frame.cut(rect);
    const std::optional<Point> at = FindTemplate(area, templ, rule);
    if (!at) return std::nullopt;
    if (sampled) {
        const Point topLeft{rect.left + at->x - templ.width() / 2, rect.top + at->y - templ.height() / 2};
        const Rect matched{topLeft.x, topLeft.y, topLeft.x + templ.width() - 1, topLeft.y + templ.height() - 1};
        if (!frame.trusted(matched) && !MatchesUnderEveryPlacement(frame, templ, matched, rule)) return std::nullopt;
    }
    return Shifted(*at, rect);
}

std::optional<Point> FindInPicture(const Picture& picture, const SearchTemplate& templ, const Rect& rect, MatchRule rule) {
    const std::optional<Point> at = FindTemplate(picture, rect, templ, rule);
    if (!at) return std::nullopt;
    return Shifted(*at, rect);
}

}  // namespace zandrel
