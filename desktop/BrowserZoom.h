// Bringing a scaled display's page back to one screen pixel per page pixel: every
// template, offset and glyph of the game model was cut at that ratio. A display scaled
// to 125 % draws a page pixel as 1.25 screen pixels; after the zoom reset (Ctrl+0) the
// browser's own zoom is stepped to the level whose product with the display scale is
// one (80 % at 125 %). Where the browser has no such level, the zoom is stepped to the
// level that leaves the page least enlarged, and the capture is sampled back to page
// pixels (imaging/PageSampling.h).
#pragma once

#include <cstdint>

#include "platform/Desktop.h"

namespace zandrel {

// Browsers differ in their zoom levels and in how they round the zoomed page.
enum class BrowserFamily { Chromium, Firefox, Other };

// The browser family of a window, by its class name (both window systems' names).
BrowserFamily BrowserFamilyOf(platform::WindowHandle window);

// What the zoom keys do for one display scale.
struct ZoomPlan {
    int32_t scalePercent = 100;  // the display's scale
    int32_t zoomPercent = 100;   // the browser zoom aimed at, as the browser shows it
    int32_t steps = 0;           // zoom-in key chords after the reset; negative: zoom-out
    bool oneToOne = true;        // the page is then drawn at one screen pixel per page pixel
    // Screen pixels per page pixel at that zoom where it is not one to one; 1 where no
    // level leaves the page readable.
    double pageRatio = 1;

    // The captures are sampled back to page pixels.
    bool sampled() const { return !oneToOne && pageRatio > 1; }
    // The zoom keys lead to a page Zandrel reads.
    bool readable() const { return oneToOne || sampled(); }
};

// Where the browser's zoom stands for the game window.
struct ZoomState {
    ZoomPlan plan;
    bool resetPending = false;  // a new window's zoom reset is due, not yet sent
    bool pageZoomSent = false;  // the zoom was stepped for the scale the page showed
    uint32_t resetTick = 0;     // when the reset was sent
};

// The plan for a display scale in a browser family. A scale of 100 % needs no step in
// any browser; any other scale is matched only by the levels of Chromium and Firefox,
// one to one where a level meets it, else by the level that enlarges the page least
// (within the enlargements page sampling reads).
ZoomPlan PlanZoom(BrowserFamily family, int32_t scalePercent);

// Display scales out of this range are taken as unknown, that is 100 %.
constexpr int32_t MinDisplayScalePercent = 50;
constexpr int32_t MaxDisplayScalePercent = 500;

}  // namespace zandrel
