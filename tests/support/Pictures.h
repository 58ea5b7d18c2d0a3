// Small builders of test pictures.
#pragma once

#include <cstdint>
#include <random>

#include "platform/Picture.h"

namespace zandrel::testing {

inline Picture Solid(int32_t w, int32_t h, ColorRef c, uint16_t bits = 32) {
    Picture p = Picture::create(w, h, bits);
    p.fill(c);
    return p;
}

// Every pixel a different colour derived from its position.
inline Picture Gradient(int32_t w, int32_t h, uint16_t bits = 32) {
    Picture p = Picture::create(w, h, bits);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) p.setPixel(x, y, Rgb(uint8_t(x * 7 + y), uint8_t(y * 5 + 3 * x), uint8_t(x ^ y)));
    return p;
}

// Colours drawn from `levels` values per channel, so that matches happen by chance.
inline Picture Noise(std::mt19937& rng, int32_t w, int32_t h, int levels, uint16_t bits = 32) {
    Picture p = Picture::create(w, h, bits);
    std::uniform_int_distribution<int> d(0, levels - 1);
    const int step = levels > 1 ? 255 / (levels - 1) : 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p.setPixel(x, y, Rgb(uint8_t(d(rng) * step), uint8_t(d(rng) * step), uint8_t(d(rng) * step)));
    return p;
}

// Copies `piece` into `into` with its top-left corner at (x, y).
inline void Paste(Picture& into, const Picture& piece, int32_t x, int32_t y) {
    for (int32_t r = 0; r < piece.height(); ++r)
        for (int32_t i = 0; i < piece.width(); ++i) into.setPixel(x + i, y + r, piece.pixel(i, r));
}

}  // namespace zandrel::testing
