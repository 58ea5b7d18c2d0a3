#include "imaging/Locate.h"

#include <algorithm>
#include <vector>

#include "imaging/Drawing.h"
#include "imaging/TemplateSearch.h"
#include "imaging/Templates.h"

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
bool MatchesUnderEveryPlacement(const Picture& templ, const Rect& rect, bool withBudget, int32_t percent) {
    const std::vector<Picture> pages = PagesUnderEveryPlacement(
        WindowSnapshotSampling->window, WindowSnapshotSampling->sampling, rect, MatchSlack, MostPlacementsTried);
    return !pages.empty() && std::all_of(pages.begin(), pages.end(), [&](const Picture& page) {
        Point at;
        return withBudget ? FindTemplateWithBudget(page, templ, at, percent) : FindTemplate(page, templ, at);
    });
}

// On a sampled snapshot the search area is cut as sampled, and a match counts where
// the capture bears the sampling out under the match itself (a large area holds parts
// that other placements of the doubled pixels would show otherwise, while the match
// is the same page under all of them), or where every placement would match it.
bool LocateIn(WindowHandle window, const Picture& templ, Point& out, const Rect& rect, bool drawMatch, bool drawArea,
              bool withBudget, int32_t percent) {
    Picture capture;
    const bool sampled = WindowSnapshotSampling && window != platform::CurrentDesktop().desktopWindow();
    if (sampled) CropBitmap(WindowSnapshot, rect, capture);
    else CaptureRect(window, rect, capture, false);
    Point at = out;
    bool found = withBudget ? FindTemplateWithBudget(capture, templ, at, percent) : FindTemplate(capture, templ, at);
    if (found && sampled) {
        const Point topLeft{rect.left + at.x - templ.width() / 2, rect.top + at.y - templ.height() / 2};
        const Rect matched{topLeft.x, topLeft.y, topLeft.x + templ.width() - 1, topLeft.y + templ.height() - 1};
        found = SnapshotTrusted(matched) || MatchesUnderEveryPlacement(templ, matched, withBudget, percent);
    }
    if (drawArea) DrawFrame(window, rect, SearchAreaPen);
    if (found) {
        out = Point{at.x + rect.left, at.y + rect.top};
        if (drawMatch) {
            const Size size = BitmapSize(templ);
            DrawFrame(window,
                      Rect{out.x - size.width / 2, out.y - size.height / 2, out.x + size.width / 2,
                           out.y + size.height / 2},
                      MatchPen);
        }
    }
    return found;
}

}  // namespace

bool LocateTemplate(WindowHandle window, const Picture& templ, Point& out, const Rect& rect, bool drawMatch,
                    bool drawArea) {
    return LocateIn(window, templ, out, rect, drawMatch, drawArea, false, 0);
}

bool LocateTemplateWithBudget(WindowHandle window, const Picture& templ, Point& out, const Rect& rect,
                              bool drawMatch, bool drawArea, int32_t percent) {
    return LocateIn(window, templ, out, rect, drawMatch, drawArea, true, percent);
}

bool LocateResource(WindowHandle window, int32_t resourceId, Point& out, const Rect& rect, bool drawMatch,
                    bool drawArea) {
    return LocateTemplate(window, LoadTemplateBitmap(resourceId), out, rect, drawMatch, drawArea);
}

bool LocateResourceWithBudget(WindowHandle window, int32_t resourceId, Point& out, const Rect& rect,
                              bool drawMatch, bool drawArea, int32_t percent) {
    return LocateTemplateWithBudget(window, LoadTemplateBitmap(resourceId), out, rect, drawMatch, drawArea, percent);
}

bool LocateResourceInBitmapRect(const Picture& source, int32_t resourceId, Point& out, const Rect& rect) {
    Picture crop;
    CropBitmap(source, rect, crop);
    Point at = out;
    if (!FindTemplate(crop, LoadTemplateBitmap(resourceId), at)) return false;
    out = Point{at.x + rect.left, at.y + rect.top};
    return true;
}

bool LocateResourceInBitmap(const Picture& source, int32_t resourceId, Point& out) {
    return FindTemplate(source, LoadTemplateBitmap(resourceId), out);
}

}  // namespace zandrel
