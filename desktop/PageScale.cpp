#include "desktop/PageScale.h"

#include <algorithm>
#include <cmath>

#include "desktop/ScreenMarkers.h"
#include "imaging/Frame.h"

namespace zandrel {

Picture EnlargePicture(const Picture& picture, int32_t scalePercent) {
    if (!picture || scalePercent <= 100) return picture.clone();
    const double scale = scalePercent / 100.0;
    const int32_t w = int32_t(std::lround(picture.width() * scale)), h = int32_t(std::lround(picture.height() * scale));
    Picture out = Picture::create(w, h, 32);
    const auto clamp = [](double v, int32_t last) { return std::min(std::max(v, 0.0), double(last)); };
    for (int32_t y = 0; y < h; ++y) {
        const double sy = clamp((y + 0.5) / scale - 0.5, picture.height() - 1);
        const int32_t y0 = int32_t(sy), y1 = std::min(y0 + 1, picture.height() - 1);
        const double fy = sy - y0;
        for (int32_t x = 0; x < w; ++x) {
            const double sx = clamp((x + 0.5) / scale - 0.5, picture.width() - 1);
            const int32_t x0 = int32_t(sx), x1 = std::min(x0 + 1, picture.width() - 1);
            const double fx = sx - x0;
            const ColorRef a = picture.pixel(x0, y0), b = picture.pixel(x1, y0), c = picture.pixel(x0, y1),
                           d = picture.pixel(x1, y1);
            const auto mix = [&](uint8_t (*channel)(ColorRef)) {
                const double top = channel(a) * (1 - fx) + channel(b) * fx;
                const double bottom = channel(c) * (1 - fx) + channel(d) * fx;
                return uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            };
            out.setPixel(x, y, Rgb(mix(RedOf), mix(GreenOf), mix(BlueOf)));
        }
    }
    return out;
}

std::optional<int32_t> FindPageScale(const Picture& window, const Picture& pageMarker) {
    if (!window || !pageMarker) return std::nullopt;
    const int32_t w = window.width();
    for (int32_t scale : PageScalesTried) {
        // The strip an unscaled page shows the marker in, its width and bottom grown by
        // the scale, from the window's top: a browser without tabs or toolbar (an app
        // window, a kiosk) shows the marker higher than the strip's top.
        const auto grown = [scale](int32_t v) { return int32_t((int64_t(v) * scale + 50) / 100); };
        const Rect strip{w - grown(PageMarkerStripWidth), 0, w, grown(PageMarkerStripBottom)};
        if (FindTemplate(Crop(window, strip), EnlargePicture(pageMarker, scale),
                         MatchRule{PageMarkerTolerance, PageMarkerBudgetPercent}))
            return scale;
    }
    return std::nullopt;
}

}  // namespace zandrel
