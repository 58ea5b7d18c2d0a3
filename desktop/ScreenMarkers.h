// The templates by which the locate pass recognises the game's screens, and the
// colour tests of the results screen.
#pragma once

#include <cstdint>
#include <span>

#include "game/Screen.h"
#include "game/Templates.h"
#include "platform/Geometry.h"

namespace zandrel {

// One screen marker: the template, the per-channel tolerance it is searched with, the
// screen it stands for, and the shift from its match point to the origin.
struct ScreenMarker {
    Template marker;
    int32_t tolerance;
    Screen screen;
    Point originShift;
};

// The marker list, searched in this order; the first marker found decides.
std::span<const ScreenMarker> ScreenMarkers();

// The page marker of the game site (a white house on dark navy, 23 x 23), searched
// in a strip at the window's right edge, with a budget of mismatching pixels.
constexpr int32_t PageMarkerTolerance = 25;
constexpr int32_t PageMarkerBudgetPercent = 15;
// The strip: (w - 55, 70, w, 375) for a window of width w.
constexpr int32_t PageMarkerStripWidth = 55;
constexpr int32_t PageMarkerStripTop = 70;
constexpr int32_t PageMarkerStripBottom = 375;

// The results screen: an orange-edged yellow strip beside the results panel's text,
// found by one of three templates.
constexpr int32_t ResultsStripTolerance = 35;
std::span<const Template> ResultsStripTemplates();

// A colour count of the results-screen test: pixels within `tolerance` of `color` in
// the rectangle at these offsets from the strip's match point; it passes with at
// least `minimum` of them.
struct ColorCountTest {
    Rect offsets;
    ColorRef color;
    int32_t tolerance;
    int32_t minimum;
};

// The text of the panel, right of the strip: either test passes.
std::span<const ColorCountTest> ResultsTextTests();
// The strip's orange end, below or above the match point: either test passes.
std::span<const ColorCountTest> ResultsOrangeTests();

}  // namespace zandrel
