#include "desktop/BrowserZoom.h"

#include <array>
#include <cmath>
#include <string_view>

#include "desktop/WindowDiscovery.h"
#include "imaging/PageSampling.h"

namespace zandrel {

namespace {

// The zoom levels the zoom keys step through, smallest first; 1 is the reset level.
// Chromium's levels are exact factors (two thirds is 2/3, shown as 67 %).
constexpr std::array<double, 17> ChromiumLevels = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1,
                                                   1.25, 1.5,     1.75, 2.0, 2.5,     3.0,  4.0, 5.0};
// Firefox's levels (toolkit.zoomManager.zoomValues of its current releases, which
// have no two thirds).
constexpr std::array<double, 26> FirefoxLevels = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4,
                                                  1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 4.0, 5.0};

// Firefox lays pages out in units of 1/60 CSS pixel and rounds the units per screen
// pixel to a whole number, first for the display scale, then for the zoom: a page is
// one to one when that number comes out at 60.
constexpr int32_t FirefoxUnitsPerCssPixel = 60;

// Screen pixels per page pixel at a display scale and zoom level.
double ChromiumRatio(double scale, double level) { return scale * level; }

double FirefoxRatio(double scale, double level) {
    const long atUnitZoom = std::lround(FirefoxUnitsPerCssPixel / scale);
    const long units = atUnitZoom > 0 ? std::lround(double(atUnitZoom) / level) : 0;
    return units > 0 ? double(FirefoxUnitsPerCssPixel) / double(units) : 0;
}

bool OneToOne(double ratio) { return std::fabs(ratio - 1.0) < 1e-6; }

constexpr std::string_view ChromiumClasses[] = {"Chrome_WidgetWin_1", "Chromium", "chromium", "Google-chrome",
                                                "Microsoft-edge"};
constexpr std::string_view FirefoxClasses[] = {"MozillaWindowClass", "firefox", "Firefox"};

template <size_t N>
ZoomPlan PlanWith(const std::array<double, N>& levels, double (*ratioAt)(double, double), int32_t scalePercent) {
    ZoomPlan plan;
    plan.scalePercent = scalePercent;
    const double scale = scalePercent / 100.0;
    size_t reset = 0;
    while (levels[reset] != 1.0) ++reset;
    const auto aim = [&](size_t i) {
        plan.zoomPercent = int32_t(std::lround(levels[i] * 100));
        plan.steps = int32_t(i) - int32_t(reset);
    };
    for (size_t i = 0; i < N; ++i)
        if (OneToOne(ratioAt(scale, levels[i]))) {
            aim(i);
            return plan;
        }
    plan.oneToOne = false;
    // No level meets the scale: the one that enlarges the page least, if sampling reads it.
    size_t least = N;
    for (size_t i = 0; i < N; ++i) {
        const double ratio = ratioAt(scale, levels[i]);
        if (ratio >= MinSampledRatio && ratio <= MaxSampledRatio &&
            (least == N || ratio < ratioAt(scale, levels[least])))
            least = i;
    }
    if (least == N) return plan;
    aim(least);
    plan.pageRatio = ratioAt(scale, levels[least]);
    return plan;
}

}  // namespace

BrowserFamily BrowserFamilyOf(platform::WindowHandle window) {
    const std::string className = platform::CurrentDesktop().className(window);
    if (ContainsAny(className, ChromiumClasses)) return BrowserFamily::Chromium;
    if (ContainsAny(className, FirefoxClasses)) return BrowserFamily::Firefox;
    return BrowserFamily::Other;
}

ZoomPlan PlanZoom(BrowserFamily family, int32_t scalePercent) {
    if (scalePercent < MinDisplayScalePercent || scalePercent > MaxDisplayScalePercent) scalePercent = 100;
    if (scalePercent == 100) return ZoomPlan{};
    switch (family) {
        case BrowserFamily::Chromium: return PlanWith(ChromiumLevels, ChromiumRatio, scalePercent);
        case BrowserFamily::Firefox: return PlanWith(FirefoxLevels, FirefoxRatio, scalePercent);
        case BrowserFamily::Other: break;
    }
    return ZoomPlan{scalePercent, 100, 0, false};
}

}  // namespace zandrel
