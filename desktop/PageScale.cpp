#include "desktop/PageScale.h"

#include <algorithm>

#include "desktop/ScreenMarkers.h"
#include "imaging/Frame.h"

namespace zandrel {

std::optional<int32_t> FindPageScale(const Picture& window, const TemplateSet& templates) {
    if (!window) return std::nullopt;
    const int32_t w = window.width();
    for (int32_t scale : PageScales) {
        // The strip an unscaled page shows the marker in, its width and bottom grown by
        // the scale, from the window's top: a browser without tabs or toolbar (an app
        // window, a kiosk) shows the marker higher than the strip's top.
        const auto grown = [scale](int32_t v) { return int32_t((int64_t(v) * scale + 50) / 100); };
        // Only what the window shows: a marker is not seen in the black beyond it.
        const Rect strip{std::max(0, w - grown(PageMarkerStripWidth)), 0, w - 1,
                         std::min(window.height() - 1, grown(PageMarkerStripBottom))};
        const SearchTemplate& marker = templates.scaledPageMarker(scale);
        if (marker && FindTemplate(window, strip, marker, MatchRule{PageMarkerTolerance, PageMarkerBudgetPercent}))
            return scale;
    }
    return std::nullopt;
}

}  // namespace zandrel
