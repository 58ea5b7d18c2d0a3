/*
 * Tests pixels against a colour, either on a Picture directly (search, count) or through a
 * DibImage copy (isolation). PixelMatches is the shared test: true-colour pixels match when every
 * channel is within the tolerance, and paletted pixels match when their stored value equals the
 * colour's low 24 bits.
 */
#include "imaging/ColorSearch.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/DibImage.h"
#include "imaging/Frame.h"

namespace zandrel {

namespace {

// Each channel may differ by at most the tolerance: with tolerance 10 and a colour whose red is
// 200, reds 190 to 210 match. A negative tolerance matches nothing.
bool Near(uint8_t b, uint8_t g, uint8_t r, ColorRef c, int32_t tolerance) {
    return std::abs(int(b) - BlueOf(c)) <= tolerance && std::abs(int(g) - GreenOf(c)) <= tolerance &&
           std::abs(int(r) - RedOf(c)) <= tolerance;
}

// Whether the pixel (picture coordinates) matches: within the tolerance for true
// colour, the exact colour for paletted pictures.
bool PixelMatches(const Picture& p, int32_t x, int32_t y, ColorRef c, int32_t tolerance) {
    if (p.isPaletted()) return p.pixel(x, y) == (c & 0x00FFFFFF);
    // A 24-bit pixel takes 3 bytes and a 32-bit pixel takes 4; the first three are always blue,
    // green, red.
    const uint8_t* px = p.row(y) + size_t(x) * (p.bitsPerPixel() / 8);
    return Near(px[0], px[1], px[2], c, tolerance);
}

}  // namespace

bool FindColorPixel(const Picture& picture, ColorRef color, int32_t tolerance, Point& out, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t mode, int32_t direction, bool inclusive) {
    const int32_t W = picture.width(), H = picture.height();
    // The arithmetic is 64-bit, so x1 or y1 equal to INT32_MAX with inclusive cannot overflow
    // before the ends are clipped to the picture.
    int64_t xEnd = int64_t(x1) + (inclusive ? 1 : 0), yEnd = int64_t(y1) + (inclusive ? 1 : 0);
    xEnd = std::min<int64_t>(xEnd, W);
    yEnd = std::min<int64_t>(yEnd, H);
    if (x0 >= W || y0 >= H) return false;
    out = Point{-1, -1};
    const int32_t xs = std::max(x0, 0), ys = std::max(y0, 0);  // nothing lies left of or above the picture
    const auto match = [&](int32_t x, int32_t y) { return PixelMatches(picture, x, y, color, tolerance); };
    const bool modeOk = mode == 0 || mode == 1, directionOk = direction == 0 || direction == 1;
    // An unknown mode or direction fails after out has already been reset to (-1, -1).
    if (!modeOk || !directionOk) return false;
    if (mode == 1) {
        for (int64_t k = 0; k < yEnd - ys; ++k) {
            // Direction 1 walks rows upward: with ys 0 and yEnd 5, the rows are 4, 3, 2, 1, 0.
            const int32_t y = int32_t(direction == 0 ? ys + k : yEnd - 1 - k);
            for (int32_t x = xs; x < xEnd; ++x)
                if (match(x, y)) {
                    out = Point{x, y};
                    return true;
                }
        }
        return false;
    }
    for (int32_t y = ys; y < yEnd; ++y)
        for (int32_t x = xs; x < xEnd; ++x)
            if (match(x, y) && (out.x == -1 || (direction == 0 ? x < out.x : x > out.x))) out = Point{x, y};
    return out.x != -1;
}

int32_t CountColorPixels(const Picture& picture, ColorRef color, int32_t tolerance) {
    int32_t count = 0;
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) count += PixelMatches(picture, x, y, color, tolerance) ? 1 : 0;
    return count;
}

int32_t CountColorIn(const Picture& source, const Rect& rect, ColorRef color, int32_t tolerance) {
    return CountColorPixels(Crop(source, rect), color, tolerance);
}

bool IsolateColor(const Picture& picture, ColorRef ink, ColorRef background, Picture& result, int32_t tolerance) {
    DibImage image;
    // A 32-bit picture loads as 24-bit. The rows end up in reverse order, which does not matter
    // here because every row is rewritten.
    image.LoadFromBitmap(picture);
    bool any = false;
    // On a paletted picture the two colours' nearest entries are looked up once: the
    // lookup runs over the whole palette, and the pixels alternate between them.
    const uint8_t inkIndex = image.NearestPaletteIndex(ToRgbQuad(ink));
    const uint8_t backgroundIndex = image.NearestPaletteIndex(ToRgbQuad(background));
    // If loading failed, IsValid keeps the loop from running, so result becomes an empty picture
    // and the call returns false.
    for (int32_t y = 0; y < image.Height() && image.IsValid(); ++y) {
        if (image.IsPaletted()) {
            for (int32_t x = 0; x < image.Width(); ++x) {
                const RgbQuad q = image.ReadPixel(x, y);
                // Paletted pixels are judged by their palette colour with the tolerance, unlike
                // the exact test PixelMatches uses.
                const bool isInk = Near(q.blue, q.green, q.red, ink, tolerance);
                any |= isInk;
                image.WriteIndex(x, y, isInk ? inkIndex : backgroundIndex);
            }
            continue;
        }
        uint8_t* row = image.RowBits(uint32_t(y));
        for (int32_t x = 0; x < image.Width(); ++x) {
            uint8_t* px = row + 3 * size_t(x);
            const bool isInk = Near(px[0], px[1], px[2], ink, tolerance);
            any |= isInk;
            const ColorRef c = isInk ? ink : background;
            px[0] = BlueOf(c);
            px[1] = GreenOf(c);
            px[2] = RedOf(c);
        }
    }
    // The input was read in full into image before this assignment, which is why result may be the
    // same variable as picture.
    result = image.ToBitmap();
    return any;
}

}  // namespace zandrel
