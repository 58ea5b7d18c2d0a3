#include "imaging/Rescale.h"

#include <algorithm>
#include <cmath>

namespace zandrel {

namespace {

// The colour at (sx, sy) of the source, mixed from its four nearest pixels; pixels
// outside it read black.
ColorRef Bilinear(const Picture& source, double sx, double sy) {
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
    return Rgb(mix(RedOf), mix(GreenOf), mix(BlueOf));
}

}  // namespace

Picture RescaleAboutCentre(const Picture& source, double factor, int32_t width, int32_t height) {
    if (!source || !(factor > 0)) return {};
    Picture out = Picture::create(width, height, 32);
    if (!out) return {};
    const double sourceCentreX = (source.width() - 1) / 2.0, sourceCentreY = (source.height() - 1) / 2.0;
    const double centreX = (width - 1) / 2.0, centreY = (height - 1) / 2.0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.setPixel(x, y, Bilinear(source, sourceCentreX + (x - centreX) / factor, sourceCentreY + (y - centreY) / factor));
    return out;
}

Picture Enlarge(const Picture& picture, int32_t scalePercent) {
    if (!picture || scalePercent <= 100) return picture.clone();
    const double scale = scalePercent / 100.0;
    const int32_t w = int32_t(std::lround(picture.width() * scale)), h = int32_t(std::lround(picture.height() * scale));
    Picture out = Picture::create(w, h, 32);
    // Pixel centres map onto the original's; past its last pixel the edge holds, and a
    // coordinate on the last pixel mixes nothing from beyond it.
    const auto clamp = [](double v, int32_t last) { return std::min(std::max(v, 0.0), double(last)); };
    for (int32_t y = 0; y < h; ++y) {
        const double sy = clamp((y + 0.5) / scale - 0.5, picture.height() - 1);
        for (int32_t x = 0; x < w; ++x)
            out.setPixel(x, y, Bilinear(picture, clamp((x + 0.5) / scale - 0.5, picture.width() - 1), sy));
    }
    return out;
}

}  // namespace zandrel
