/*
 * Builds deterministic synthetic pictures for the benchmarks from the Shapes table; each builder
 * makes its picture on first call and then returns a reference to the cached copy, so benchmark
 * iterations do not time picture building.
 */
#include "BenchPictures.h"

#include <map>
#include <random>

#include "imaging/Frame.h"

namespace zandrel::bench {

namespace {

constexpr int32_t CaptureWidth = 1366, CaptureHeight = 768;

struct MarkerShape {
    int32_t width, height;
    ColorRef border, ink;
    int32_t tolerance;
};

// Border and shape colours after the screen markers' own, with their search tolerances.
const MarkerShape Shapes[16] = {
    {23, 23, Rgb(55, 140, 230), Rgb(255, 255, 255), 25}, {17, 17, Rgb(205, 221, 240), Rgb(156, 187, 226), 10},
    {17, 17, Rgb(205, 226, 243), Rgb(159, 199, 232), 10}, {17, 17, Rgb(222, 240, 227), Rgb(188, 225, 197), 10},
    {17, 17, Rgb(147, 206, 161), Rgb(170, 230, 177), 10}, {17, 17, Rgb(252, 246, 224), Rgb(250, 238, 192), 10},
    {17, 17, Rgb(240, 177, 167), Rgb(250, 210, 205), 10}, {17, 17, Rgb(245, 198, 191), Rgb(225, 150, 140), 10},
    {17, 17, Rgb(246, 237, 201), Rgb(238, 219, 145), 25}, {17, 17, Rgb(249, 223, 219), Rgb(243, 192, 184), 10},
    {17, 17, Rgb(161, 172, 180), Rgb(254, 255, 213), 25}, {12, 10, Rgb(252, 224, 1), Rgb(40, 40, 40), 25},
    {17, 17, Rgb(137, 145, 149), Rgb(254, 255, 213), 25}, {17, 17, Rgb(161, 169, 178), Rgb(252, 254, 180), 25},
    {12, 27, Rgb(252, 224, 1), Rgb(255, 150, 0), 25},     {12, 27, Rgb(254, 226, 2), Rgb(255, 150, 0), 25},
};

Picture MakeMarker(const MarkerShape& s, int seed) {
    Picture p = Picture::create(s.width, s.height, 24);
    p.fill(s.border);
    // A wedge from the centre towards one corner, and a soft edge pixel row.
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x) {
            // The (x + seed) % 5 test leaves every fifth column of the wedge in the border colour,
            // shifted by the seed: seed 0 skips x = 0, 5, 10 and seed 1 skips 4, 9, 14, so the
            // templates differ even when their colours are close.
            const bool wedge = (x + seed) % 5 != 0 && x >= s.width / 3 && y >= s.height / 3 && x - s.width / 3 >= (y - s.height / 3) / 2;
            if (wedge) p.setPixel(x, y, s.ink);
        }
    // Halves each channel of the border, e.g. (55, 140, 230) becomes (27, 70, 115).
    p.setPixel(s.width / 2, 1, Rgb(RedOf(s.border) / 2, GreenOf(s.border) / 2, BlueOf(s.border) / 2));
    return p;
}

}  // namespace

const std::vector<Picture>& MarkerTemplates() {
    static const std::vector<Picture> templates = [] {
        std::vector<Picture> all;
        for (int i = 0; i < 16; ++i) all.push_back(MakeMarker(Shapes[i], i));
        return all;
    }();
    return templates;
}

// i must be below 16, the size of Shapes.
ColorRef BorderColor(size_t i) { return Shapes[i].border; }

int32_t MarkerTolerance(size_t i) { return Shapes[i].tolerance; }

const Picture& NoisyCapture() {
    static const Picture capture = [] {
        Picture p = Picture::create(CaptureWidth, CaptureHeight, 32);
        // A fixed seed makes the capture the same on every run.
        std::mt19937 rng(7);
        for (int32_t y = 0; y < CaptureHeight; ++y)
            for (int32_t x = 0; x < CaptureWidth; ++x) {
                const int n = int(rng() % 9);
                p.setPixel(x, y, Rgb(uint8_t(x / 6 + n), uint8_t(y / 3 + n), uint8_t((x + y) / 8 + n)));
            }
        return p;
    }();
    return capture;
}

const Picture& FlatCapture(size_t i) {
    // Map nodes do not move on insertion, so references handed out earlier stay valid.
    static std::map<size_t, Picture> cache;
    auto it = cache.find(i);
    if (it != cache.end()) return it->second;
    Picture p = Picture::create(CaptureWidth, CaptureHeight, 32);
    p.fill(Shapes[i].border);
    // Panels and text-like strokes of other colours, as a page has.
    for (int k = 0; k < 12; ++k) {
        // The offset 1 + k runs from 1 to 12 and never reaches 16, so no panel takes template i's
        // own border colour.
        const ColorRef c = Shapes[(i + 1 + size_t(k)) % 16].border;
        // Panels start at x = 20, 110, ..., 1010 and at y from 500 to 740; the row loop clips at
        // the capture's bottom.
        const int32_t x0 = 90 * k + 20, y0 = 40 * (k % 7) + 500;
        for (int32_t y = y0; y < y0 + 120 && y < CaptureHeight; ++y)
            for (int32_t x = x0; x < x0 + 70; ++x) p.setPixel(x, y, c);
    }
    // A dotted black line, one pixel in three, along row 200.
    for (int32_t x = 100; x < 600; x += 3) p.setPixel(x, 200, Rgb(0, 0, 0));
    return cache.emplace(i, std::move(p)).first->second;
}

Picture Quarter(const Picture& capture) {
    return Crop(capture, Rect{0, 0, capture.width() / 2, capture.height() / 2});  // scan step 1
}

}  // namespace zandrel::bench
