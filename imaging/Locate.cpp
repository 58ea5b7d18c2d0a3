#include "imaging/Locate.h"

#include "imaging/Drawing.h"
#include "imaging/TemplateSearch.h"
#include "imaging/Templates.h"

namespace zandrel {

namespace {

bool LocateIn(WindowHandle window, const Picture& templ, Point& out, const Rect& rect, bool drawMatch, bool drawArea,
              bool withBudget, int32_t percent) {
    Picture capture;
    CaptureRect(window, rect, capture, false);
    Point at = out;
    const bool found = withBudget ? FindTemplateWithBudget(capture, templ, at, percent) : FindTemplate(capture, templ, at);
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
