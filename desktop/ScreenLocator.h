// The locate pass: on a capture of the game window, finds the site's page marker, then
// which screen of the game shows and where its origin lies. A pass searches one part
// of the window (ScanTable.h): the free steps in turn until a screen is found, then the
// small box around the previous hit while the screen stays (the lock). A page the
// browser draws enlarged is sampled back to page pixels first.
#pragma once

#include <cstdint>
#include <optional>

#include "desktop/BrowserZoom.h"
#include "desktop/LocateTrace.h"
#include "desktop/LocatedScreen.h"
#include "game/Templates.h"
#include "imaging/PageMapping.h"
#include "imaging/PageSampling.h"
#include "platform/Desktop.h"

namespace zandrel {

// What the latest pass saw of the site's page, for the browser's preparation.
struct PageSeen {
    bool markerFound = false;
    Point markerPoint;  // page coordinates, when found
    // The scale the page shows drawn at, when its marker is not where a page drawn one
    // to one shows it.
    std::optional<int32_t> scale;
};

// Whether a page is drawn at another scale than it is read at: its marker not found one
// to one, and either seen at another scale while the plan reads one to one, or the
// display's scale met by no readable zoom. No screen is looked for on such a page.
bool PageAtOtherScale(const PageSeen& page, const ZoomPlan& plan);

class ScreenLocator {
public:
    explicit ScreenLocator(const TemplateSet& templates = TemplateSet::Builtin());

    // One pass over a capture of the game window, taken as a whole window of w x h
    // pixels (right - left and bottom - top of its rectangle: the capture is one pixel
    // wider and taller). The window and the zoom tell whether an earlier capture's
    // sampling may be kept. Nothing when no screen is recognised.
    std::optional<LocatedScreen> locate(Picture capture, platform::WindowHandle window, int32_t w, int32_t h,
                                        const ZoomState& zoom, LocateTrace* trace = nullptr);

    // The two halves of a pass, for tools that search one frame pass after pass. The
    // frame of a capture: the capture itself, or its page sampled where the zoom leaves
    // the page enlarged; nothing when the capture does not tell how it is sampled.
    std::optional<Frame> frameOf(Picture capture, platform::WindowHandle window, const ZoomState& zoom);
    // The search of a pass on the frame of a capture of a w x h window: the screen found,
    // its origin and where its results panel stands.
    struct Found {
        Screen screen = Screen::Unrecognised;
        Point origin;
        bool resultsPanelLeft = false;
    };
    std::optional<Found> search(const Frame& frame, int32_t w, int32_t h, const ZoomState& zoom,
                                LocateTrace* trace = nullptr);

    // The window changed or went: the next pass searches free.
    void unlock() { locked_ = false; }
    // The game is gone: no origin, no lock.
    void lose();
    // Tools and benchmarks: the next pass searches the free scan step `step` (1 to 6),
    // or the locked box around the hit.
    void restartFreeSearch(int32_t step);
    void lockOn(Point hit) {
        locked_ = true;
        lastHit_ = hit;
    }

    bool locked() const { return locked_; }
    int32_t scanStep() const { return scanStep_; }
    Point lastHit() const { return lastHit_; }
    // The origin of the latest pass that found a screen; (0, 0) after one that found none.
    Point origin() const { return origin_; }
    const PageSeen& pageSeen() const { return pageSeen_; }
    // Where the latest captured frame showed each page pixel.
    const PageMapping& mapping() const { return mapping_; }

private:
    void advanceScanStep();
    std::optional<Frame> sample(Picture capture, platform::WindowHandle window, const ZoomState& zoom);
    void findPageMarker(const Frame& frame, int32_t w, const ZoomState& zoom, LocateTrace* trace);
    std::optional<Point> findMarker(const Picture& area, const class ColorPresence& colors, const Rect& areaRect,
                                    Template marker, int32_t tolerance, LocateTrace* trace) const;
    std::optional<Point> resultsScreen(const Frame& frame, const Picture& area, const class ColorPresence& colors,
                                       const Rect& areaRect, LocateTrace* trace) const;

    const TemplateSet* templates_;
    bool locked_ = false;
    int32_t scanStep_ = 0;
    Point lastHit_;
    Point origin_;
    PageSeen pageSeen_;
    PageMapping mapping_;

    // The page-marker strip of the latest search and what was found in it (strip
    // coordinates): the site's header rarely changes while a game runs.
    struct PageStripSearch {
        Picture strip;
        SearchTemplate marker;
        bool found = false;
        Point at;
    };
    PageStripSearch pageStrip_;
    bool pageScaleChecked_ = false;

    // The latest sampling found, and the capture it was found on: a later capture of the
    // same window and zoom whose screen has too few edges to place one (the results
    // screen is mostly flat) is sampled the same way when it bears that out.
    struct KeptSampling {
        platform::WindowHandle window = 0;
        int32_t width = 0;
        int32_t height = 0;
        double ratio = 0;
        uint32_t zoomTick = 0;
        PageSampling sampling;
    };
    std::optional<KeptSampling> keptSampling_;
};

}  // namespace zandrel
