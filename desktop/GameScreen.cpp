#include "desktop/GameScreen.h"
#include "desktop/PageScale.h"

#include <algorithm>
#include <cstring>

#include "desktop/ColorPresence.h"
#include "desktop/InputDriver.h"
#include "desktop/Keypads.h"
#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"
#include "imaging/Capture.h"
#include "imaging/ColorSearch.h"
#include "imaging/TemplateSearch.h"
#include "imaging/Templates.h"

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

int32_t Extent(int32_t from, int32_t to) { return int32_t(std::clamp<int64_t>(int64_t(to) - from, INT32_MIN, INT32_MAX)); }

}  // namespace

GameScreen::GameScreen() { regions.fill(UnusedRegion); }

GameScreen::~GameScreen() { WindowSnapshot.reset(); }

bool GameScreen::isGameInFront() const {
    return hasGameArea() && platform::CurrentDesktop().foregroundWindow() == gameWindow;
}

void GameScreen::bringToFront() { platform::CurrentDesktop().setForegroundWindow(gameWindow); }

bool GameScreen::locate() {
    gameType = 0;
    // The user's own clicks win: nothing is captured while the button is held.
    if (isPrimaryButtonDown()) return areaLocked;

    if (!findGameWindow()) {
        areaLocked = false;
        originX = originY = 0;
        return false;
    }

    Rect rect{};
    platform::CurrentDesktop().windowRect(gameWindow, rect);
    const int32_t w = Extent(rect.left, rect.right), h = Extent(rect.top, rect.bottom);
    if (w != Extent(previousWindowRect.left, previousWindowRect.right) ||
        h != Extent(previousWindowRect.top, previousWindowRect.bottom))
        areaLocked = false;
    previousWindowRect = rect;

    if (gameWindow != lastWindow) {
        areaLocked = false;
        onGameWindowChanged();
    }
    prepareBrowser(rect);
    lastWindow = gameWindow;

    advanceScanStep();
    TakeWindowSnapshot(gameWindow, WindowSnapshot);
    pageSampling.reset();
    if (zoomPlan.sampled()) {
        if (!sampleSnapshot()) {
            originX = originY = 0;
            areaLocked = false;
            return false;
        }
        // The sampled snapshot, like the capture, is one pixel wider and taller than
        // the area it shows.
        return searchSnapshot(WindowSnapshot.width() - 1, WindowSnapshot.height() - 1);
    }
    return searchSnapshot(w, h);
}

bool GameScreen::sampleSnapshot() {
    Picture window = std::move(WindowSnapshot);
    WindowSnapshot.reset();
    const KeptSampling key{gameWindow, window.width(), window.height(), zoomPlan.pageRatio, zoomResetTick, {}};
    const bool sameCapture = keptSampling_ && keptSampling_->window == key.window &&
                             keptSampling_->width == key.width && keptSampling_->height == key.height &&
                             keptSampling_->ratio == key.ratio && keptSampling_->zoomTick == key.zoomTick;
    std::optional<PageSampling> sampling =
        FindPageSampling(window, zoomPlan.pageRatio, sameCapture ? &keptSampling_->sampling : nullptr);
    if (!sampling) return false;
    // The kept one again, or one found on this capture, which the next captures keep.
    keptSampling_ = key;
    keptSampling_->sampling = *sampling;
    WindowSnapshot = SamplePage(window, *sampling);
    // Clicks need only the pixels taken; the other placements stay with the snapshot.
    pageSampling = PageSampling{sampling->x, sampling->y, sampling->columns, sampling->rows, {}, {}, sampling->settled};
    WindowSnapshotSampling = SnapshotSampling{std::move(window), std::move(*sampling)};
    return bool(WindowSnapshot);
}

Point GameScreen::windowPoint(Point p) const { return pageSampling ? WindowPointOf(*pageSampling, p) : p; }

Rect GameScreen::windowRect(const Rect& page) const {
    if (!pageSampling) return page;
    // The browser shows an enlarged page's pixels up to about a pixel away from where
    // it takes clicks for them (it snaps the board's size and place to whole pixels, and
    // takes a click at the pixel's corner), while the game's control rectangles reach
    // the very edges of its controls: clicks keep a page pixel inside each edge.
    // Where the capture leaves other placements of the doubled pixels (a screen with few
    // edges), a control matched under all of them may show up to a pixel further off
    // under the browser's own: two page pixels then.
    const int32_t inset = pageSampling->settled ? 1 : 2;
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

bool GameScreen::locateInSnapshot(int32_t w, int32_t h) {
    gameType = 0;
    advanceScanStep();
    return searchSnapshot(w, h);
}

void GameScreen::restartFreeSearch(int32_t step) {
    areaLocked = false;
    scanStep = std::clamp(step, FirstFreeScanStep, LastFreeScanStep) - 1;
}

void GameScreen::advanceScanStep() {
    ++scanStep;
    if (scanStep > LastFreeScanStep) scanStep = FirstFreeScanStep;
    if (areaLocked) scanStep = LockedScanStep;
}

bool GameScreen::findTemplate(const Picture& area, const ColorPresence& colors, const Rect& areaRect,
                              int32_t templateId, Point& out) {
    const Picture templ = LoadTemplateBitmap(templateId);
    Point at;
    const bool found = colors.mayContain(templ, ColorTolerance) && FindTemplate(area, templ, at);
    if (found) out = Point{at.x + areaRect.left, at.y + areaRect.top};
    if (trace)
        trace->searches.push_back(
            TemplateSearchRecord{trace->passes, templateId, areaRect, found, found ? out : Point{}, templ.width(), templ.height()});
    return found;
}

int32_t GameScreen::countColor(const Rect& rect, ColorRef color, int32_t tolerance) {
    const int32_t count = CountColorInWindow(gameWindow, color, rect, tolerance);
    if (trace) trace->counts.push_back(ColorCountRecord{trace->passes, rect, color, tolerance, count});
    return count;
}

bool GameScreen::resultsScreenTest(const Picture& area, const ColorPresence& colors, const Rect& areaRect, int32_t w,
                                   Point& hit) {
    resultsPanelLeft = false;
    bool found = false;
    int32_t strip = 0;
    {
        const ScopedColorTolerance tolerance(ResultsStripTolerance);
        for (int32_t id : ResultsStripTemplates())
            if (findTemplate(area, colors, areaRect, id, hit)) {
                found = true;
                strip = id;
                break;
            }
    }
    if (trace) {
        trace->resultsStripFound = found;
        trace->resultsStripTemplate = strip;
        trace->resultsStripPoint = found ? hit : Point{};
        trace->resultsTextPassed = trace->resultsOrangePassed = false;
    }
    if (!found) return false;

    const auto passes = [&](std::span<const ColorCountTest> tests) {
        for (const ColorCountTest& t : tests)
            if (countColor(Offset(t.offsets, hit), t.color, t.tolerance) >= t.minimum) return true;
        return false;
    };
    if (!passes(ResultsTextTests())) return false;
    if (trace) trace->resultsTextPassed = true;
    if (!passes(ResultsOrangeTests())) return false;
    if (trace) trace->resultsOrangePassed = true;

    resultsPanelLeft = hit.x < w / 3;
    return true;
}

bool GameScreen::searchSnapshot(int32_t w, int32_t h) {
    if (trace) ++trace->passes;
    const Rect scan = ScanRect(scanStep, w, h, lastHit);

    // The site's page marker, for the browser preparation of the next pass.
    {
        const ScopedColorTolerance tolerance(PageMarkerTolerance);
        const Rect strip{w - PageMarkerStripWidth, PageMarkerStripTop, w, PageMarkerStripBottom};
        Picture stripPicture;
        CropBitmap(WindowSnapshot, strip, stripPicture);
        Picture templ = LoadTemplateBitmap(PageMarkerTemplate);
        // The site's header rarely changes while a game runs: the same strip and
        // template give the same answer as last time.
        const bool same = stripPicture && templ && (stripPicture.bitsPerPixel() >= 24) &&
                          SamePixels(stripPicture, pageStrip_.strip) && SamePixels(templ, pageStrip_.templ);
        if (!same) {
            Point at;
            pageStrip_.found = FindTemplateWithBudget(stripPicture, templ, at, PageMarkerBudgetPercent);
            pageStrip_.at = at;
            pageStrip_.strip = std::move(stripPicture);
            pageStrip_.templ = std::move(templ);
        }
        pageMarkerFound = pageStrip_.found;
        if (pageMarkerFound) pageMarkerPoint = Point{pageStrip_.at.x + strip.left, pageStrip_.at.y + strip.top};
        // The page's own scale is looked for once per strip, and only where it is used:
        // the platform told no scale, the page is sampled, or the pass is traced. A
        // sampled page is looked at as captured.
        if (!same) pageScaleChecked_ = false;
        if (pageMarkerFound) {
            pageScaleSeen.reset();
        } else if (!pageScaleChecked_ && (trace || zoomPlan.sampled() ||
                                          (!zoomResetPending && !pageZoomSent && zoomPlan.scalePercent == 100))) {
            pageScaleSeen = FindPageScale(WindowSnapshotSampling ? WindowSnapshotSampling->window : WindowSnapshot);
            pageScaleChecked_ = true;
        }
        if (trace)
            trace->searches.push_back(TemplateSearchRecord{trace->passes, PageMarkerTemplate, strip, pageMarkerFound,
                                                           pageMarkerFound ? pageMarkerPoint : Point{},
                                                           pageStrip_.templ.width(), pageStrip_.templ.height()});
    }

    // On a page drawn at another scale than the one it is read at, the game's pictures
    // can still match (flat strips, solid colours) where the offsets from them do not
    // hold: a screen found there would be clicked in the wrong places.
    if (pageAtOtherScale()) {
        originX = originY = 0;
        areaLocked = false;
        return false;
    }

    // Every search of the pass looks at the same part of the snapshot: cut it once.
    Picture area;
    CropBitmap(WindowSnapshot, scan, area);
    const ColorPresence colors(area);

    Point hit;
    Point origin;
    int32_t code = 0;
    if (resultsScreenTest(area, colors, scan, w, hit)) {
        origin = hit;
        code = ResultsScreenGameType;
    } else {
        for (const ScreenMarker& m : ScreenMarkers()) {
            const ScopedColorTolerance tolerance(m.tolerance);
            if (!findTemplate(area, colors, scan, m.templateId, hit)) continue;
            origin = Point{hit.x + m.originShift.x, hit.y + m.originShift.y};
            code = m.gameType;
            break;
        }
    }
    if (code == 0) {
        originX = originY = 0;
        areaLocked = false;
        return false;
    }

    originX = origin.x;
    originY = origin.y;
    lastHit = hit;
    resetRegions();
    gameType = code;
    areaLocked = true;
    return true;
}

bool GameScreen::pageAtOtherScale() const {
    if (pageMarkerFound) return false;
    // The page's marker shows it drawn larger while the zoom plan reads it one to one
    // (the platform told no scale, and the zoom has not been stepped for it yet).
    if (pageScaleSeen && *pageScaleSeen != 100 && zoomPlan.scalePercent == 100) return true;
    // The page is sampled as the zoom leaves it slightly enlarged, but its marker shows
    // it drawn at the display's scale (the zoom not stepped yet, or stepped back): a
    // placement of doubled pixels may still be found on it, and would be wrong.
    if (pageScaleSeen && *pageScaleSeen != 100 && zoomPlan.sampled()) return true;
    // No zoom level meets the display's scale, so the browser draws the page enlarged,
    // unless the player has it drawn one to one, which its marker would show.
    return !zoomPlan.readable();
}

void GameScreen::resetRegions() {
    regions.fill(UnusedRegion);
    const std::span<const Rect> offsets = ButtonRegionOffsets();
    for (size_t i = 0; i < offsets.size() && i < regions.size(); ++i)
        regions[i] = Offset(offsets[i], Point{originX, originY});
}

Rect GameScreen::region(int32_t i) const {
    if (i < 0 || i >= RegionCount) return UnusedRegion;
    return regions[size_t(i)];
}

void GameScreen::setRegion(int32_t i, const Rect& r) {
    if (i >= 0 && i < RegionCount) regions[size_t(i)] = r;
}

Point GameScreen::keypadPoint(int32_t keypad, char key) const {
    const std::optional<Point> offset = KeypadOffset(keypad, key);
    if (!offset) return Point{0, 0};
    return Point{originX + offset->x, originY + offset->y};
}

void GameScreen::captureSnapshot(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    hintRect = Rect{x1, y1, x2, y2};
    CaptureRect(gameWindow, hintRect, hintPicture, false);
}

}  // namespace zandrel
