#include "desktop/ScreenLocator.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "desktop/ColorPresence.h"
#include "desktop/PageScale.h"
#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"
#include "imaging/ColorSearch.h"

namespace zandrel {

namespace {

// Same size, depth and pixels (palettes aside: only 24- and 32-bit pictures are kept).
bool SamePixels(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.bitsPerPixel() != b.bitsPerPixel()) return false;
    const size_t bytes = size_t(a.width()) * size_t(a.bitsPerPixel() / 8);
    for (int32_t y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), bytes) != 0) return false;
    return true;
}

Point Shifted(Point p, const Rect& by) { return Point{p.x + by.left, p.y + by.top}; }

}  // namespace

bool PageAtOtherScale(const PageSeen& page, const ZoomPlan& plan) {
    if (page.markerFound) return false;
    // The page's marker shows it drawn larger while the zoom plan reads it one to one
    // (the platform told no scale, and the zoom has not been stepped for it yet).
    if (page.scale && *page.scale != 100 && plan.scalePercent == 100) return true;
    // The page is sampled as the zoom leaves it slightly enlarged, but its marker shows
    // it drawn at the display's scale (the zoom not stepped yet, or stepped back): a
    // placement of doubled pixels may still be found on it, and would be wrong.
    if (page.scale && *page.scale != 100 && plan.sampled()) return true;
    // No zoom level meets the display's scale, so the browser draws the page enlarged,
    // unless the player has it drawn one to one, which its marker would show.
    return !plan.readable();
}

ScreenLocator::ScreenLocator(const TemplateSet& templates) : templates_(&templates) {}

void ScreenLocator::lose() {
    origin_ = Point{};
    locked_ = false;
}

void ScreenLocator::restartFreeSearch(int32_t step) {
    locked_ = false;
    scanStep_ = std::clamp(step, FirstFreeScanStep, LastFreeScanStep) - 1;
}

void ScreenLocator::advanceScanStep() {
    ++scanStep_;
    if (scanStep_ > LastFreeScanStep) scanStep_ = FirstFreeScanStep;
    if (locked_) scanStep_ = LockedScanStep;
}

std::optional<Frame> ScreenLocator::sample(Picture capture, platform::WindowHandle window, const ZoomState& zoom) {
    const KeptSampling key{window, capture.width(), capture.height(), zoom.plan.pageRatio, zoom.resetTick, {}};
    const bool sameCapture = keptSampling_ && keptSampling_->window == key.window &&
                             keptSampling_->width == key.width && keptSampling_->height == key.height &&
                             keptSampling_->ratio == key.ratio && keptSampling_->zoomTick == key.zoomTick;
    std::optional<PageSampling> sampling =
        FindPageSampling(capture, zoom.plan.pageRatio, sameCapture ? &keptSampling_->sampling : nullptr);
    if (!sampling) return std::nullopt;
    // The kept one again, or one found on this capture, which the next captures keep.
    keptSampling_ = key;
    keptSampling_->sampling = *sampling;
    Frame frame(std::move(capture), std::move(*sampling));
    if (!frame) return std::nullopt;
    return frame;
}

std::optional<Frame> ScreenLocator::frameOf(Picture capture, platform::WindowHandle window, const ZoomState& zoom) {
    std::optional<Frame> frame;
    if (zoom.plan.sampled()) frame = sample(std::move(capture), window, zoom);
    else frame = Frame(std::move(capture));
    mapping_ = frame ? frame->mapping() : PageMapping();
    return frame;
}

std::optional<LocatedScreen> ScreenLocator::locate(Picture capture, platform::WindowHandle window, int32_t w, int32_t h,
                                                   const ZoomState& zoom, LocateTrace* trace) {
    std::optional<Frame> made = frameOf(std::move(capture), window, zoom);
    if (!made) {
        advanceScanStep();
        lose();
        return std::nullopt;
    }
    Frame frame = std::move(*made);
    if (zoom.plan.sampled()) {
        // The sampled page, like the capture, is one pixel wider and taller than the
        // area it shows.
        w = frame.pixels().width() - 1;
        h = frame.pixels().height() - 1;
    }
    const std::optional<Found> found = search(frame, w, h, zoom, trace);
    if (!found) return std::nullopt;
    return LocatedScreen{std::move(frame), found->screen, found->origin, found->resultsPanelLeft};
}

std::optional<ScreenLocator::Found> ScreenLocator::search(const Frame& frame, int32_t w, int32_t h, const ZoomState& zoom,
                                                          LocateTrace* trace) {
    advanceScanStep();
    if (trace) ++trace->passes;
    const Rect scan = ScanRect(scanStep_, w, h, lastHit_);
    findPageMarker(frame, w, zoom, trace);

    // On a page drawn at another scale than the one it is read at, the game's pictures
    // can still match (flat strips, solid colours) where the offsets from them do not
    // hold: a screen found there would be clicked in the wrong places.
    if (PageAtOtherScale(pageSeen_, zoom.plan)) {
        lose();
        return std::nullopt;
    }

    // Every search of the pass looks at the same part of the frame: cut it once.
    const Picture area = frame.cutUnchecked(scan);
    const ColorPresence colors(area);

    Found located;
    std::optional<Point> hit = resultsScreen(frame, area, colors, scan, trace);
    if (hit) {
        located.screen = Screen::Results;
        located.origin = *hit;
        located.resultsPanelLeft = hit->x < w / 3;
        if (trace) trace->resultsPanelLeft = located.resultsPanelLeft;
    } else {
        for (const ScreenMarker& m : ScreenMarkers()) {
            hit = findMarker(area, colors, scan, m.marker, m.tolerance, trace);
            if (!hit) continue;
            located.screen = m.screen;
            located.origin = Point{hit->x + m.originShift.x, hit->y + m.originShift.y};
            break;
        }
    }
    if (located.screen == Screen::Unrecognised) {
        lose();
        return std::nullopt;
    }
    origin_ = located.origin;
    lastHit_ = *hit;
    locked_ = true;
    return located;
}

void ScreenLocator::findPageMarker(const Frame& frame, int32_t w, const ZoomState& zoom, LocateTrace* trace) {
    // Only what the frame shows: a marker is not seen in the black beyond it.
    const Rect strip{std::max(0, w - PageMarkerStripWidth), PageMarkerStripTop, w,
                     std::min(frame.pixels().height() - 1, PageMarkerStripBottom)};
    Picture stripPicture = frame.cutUnchecked(strip);
    const SearchTemplate& marker = (*templates_)[Template::PageMarker];
    const bool same = stripPicture && marker && stripPicture.bitsPerPixel() >= 24 &&
                      SamePixels(stripPicture, pageStrip_.strip) && marker.prepared() == pageStrip_.marker.prepared();
    if (!same) {
        const std::optional<Point> at =
            FindTemplate(stripPicture, marker, MatchRule{PageMarkerTolerance, PageMarkerBudgetPercent});
        pageStrip_.found = at.has_value();
        pageStrip_.at = at.value_or(Point{});
        pageStrip_.strip = std::move(stripPicture);
        pageStrip_.marker = marker;
    }
    pageSeen_.markerFound = pageStrip_.found;
    if (pageSeen_.markerFound) pageSeen_.markerPoint = Shifted(pageStrip_.at, strip);
    // The page's own scale is looked for once per strip, and only where it is used: the
    // platform told no scale, the page is sampled, or the pass is traced. A sampled page
    // is looked at as captured.
    if (!same) pageScaleChecked_ = false;
    if (pageSeen_.markerFound) {
        pageSeen_.scale.reset();
    } else if (!pageScaleChecked_ && (trace || zoom.plan.sampled() ||
                                      (!zoom.resetPending && !zoom.pageZoomSent && zoom.plan.scalePercent == 100))) {
        pageSeen_.scale = FindPageScale(frame.capture(), *templates_);
        pageScaleChecked_ = true;
    }
    if (trace)
        trace->searches.push_back(TemplateSearchRecord{trace->passes, IdOf(Template::PageMarker), strip,
                                                       pageSeen_.markerFound,
                                                       pageSeen_.markerFound ? pageSeen_.markerPoint : Point{},
                                                       pageStrip_.marker.width(), pageStrip_.marker.height()});
}

std::optional<Point> ScreenLocator::findMarker(const Picture& area, const ColorPresence& colors, const Rect& areaRect,
                                               Template marker, int32_t tolerance, LocateTrace* trace) const {
    const SearchTemplate& templ = (*templates_)[marker];
    std::optional<Point> at;
    if (colors.mayContain(templ.picture(), tolerance)) at = FindTemplate(area, templ, MatchRule{tolerance, 0});
    if (at) at = Shifted(*at, areaRect);
    if (trace)
        trace->searches.push_back(TemplateSearchRecord{trace->passes, IdOf(marker), areaRect, at.has_value(),
                                                       at.value_or(Point{}), templ.width(), templ.height()});
    return at;
}

std::optional<Point> ScreenLocator::resultsScreen(const Frame& frame, const Picture& area, const ColorPresence& colors,
                                                  const Rect& areaRect, LocateTrace* trace) const {
    if (trace) trace->resultsPanelLeft = false;
    std::optional<Point> hit;
    Template strip = Template::ResultsStripOrangeLeft;
    for (Template t : ResultsStripTemplates())
        if ((hit = findMarker(area, colors, areaRect, t, ResultsStripTolerance, trace))) {
            strip = t;
            break;
        }
    if (trace) {
        trace->resultsStripFound = hit.has_value();
        trace->resultsStripTemplate = hit ? IdOf(strip) : 0;
        trace->resultsStripPoint = hit.value_or(Point{});
        trace->resultsTextPassed = trace->resultsOrangePassed = false;
    }
    if (!hit) return std::nullopt;

    const auto passes = [&](std::span<const ColorCountTest> tests) {
        for (const ColorCountTest& t : tests) {
            const Rect rect = Offset(t.offsets, *hit);
            const int32_t count = CountColorPixels(frame.cut(rect), t.color, t.tolerance);
            if (trace) trace->counts.push_back(ColorCountRecord{trace->passes, rect, t.color, t.tolerance, count});
            if (count >= t.minimum) return true;
        }
        return false;
    };
    if (!passes(ResultsTextTests())) return std::nullopt;
    if (trace) trace->resultsTextPassed = true;
    if (!passes(ResultsOrangeTests())) return std::nullopt;
    if (trace) trace->resultsOrangePassed = true;
    return hit;
}

}  // namespace zandrel
