#include "imaging/Rescale.h"

#include <cmath>

namespace zandrel {

Picture RescaleAboutCentre(const Picture& source, double factor, int32_t width, int32_t height) {
    if (!source || !(factor > 0)) return {};
    Picture out = Picture::create(width, height, 32);
    if (!out) return {};
    const double sourceCentreX = (source.width() - 1) / 2.0, sourceCentreY = (source.height() - 1) / 2.0;
    const double centreX = (width - 1) / 2.0, centreY = (height - 1) / 2.0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double sx = sourceCentreX + (x - centreX) / factor, sy = sourceCentreY + (y - centreY) / factor;
            const double fx = std::floor(sx), fy = std::floor(sy);
            const int32_t x0 = int32_t(fx), y0 = int32_t(fy);
            const double ax = sx - fx, ay = sy - fy;
            const ColorRef c00 = source.pixel(x0, y0), c10 = source.pixel(x0 + 1, y0);
            const ColorRef c01 = source.pixel(x0, y0 + 1), c11 = source.pixel(x0 + 1, y0 + 1);
            const auto mix = [&](uint8_t (*channel)(ColorRef)) {
                const double top = channel(c00) * (1 - ax) + channel(c10) * ax;
                const double bottom = channel(c01) * (1 - ax) + channel(c11) * ax;
                return uint8_t(std::lround(top * (1 - ay) + bottom * ay));
            };
            out.setPixel(x, y, Rgb(mix(RedOf), mix(GreenOf), mix(BlueOf)));
        }
    return out;
}

}  // namespace zandrel
