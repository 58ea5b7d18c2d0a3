// Small builders of test pictures.
#pragma once

#include <cmath>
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

// A board with some of what the game draws: flat areas, blocks, thin strokes and a
// shaded band, from a fixed seed.
inline Picture Board(int32_t w, int32_t h) {
    Picture p = Picture::create(w, h, 32);
    p.fill(Rgb(240, 244, 250));
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int32_t k = 0; k < 400; ++k) {
        const int32_t x = int32_t(next(uint32_t(w))), y = int32_t(next(uint32_t(h)));
        const int32_t bw = 1 + int32_t(next(12)), bh = 1 + int32_t(next(30));
        const ColorRef c = Rgb(uint8_t(next(256)), uint8_t(next(256)), uint8_t(next(256)));
        for (int32_t yy = y; yy < y + bh; ++yy)
            for (int32_t xx = x; xx < x + bw; ++xx) p.setPixel(xx, yy, c);
    }
    for (int32_t x = 0; x < w; ++x) p.setPixel(x, h / 2, Rgb(uint8_t(x * 7), 40, 90));
    return p;
}

// The window a browser shows the board in when it draws the page `ratioX` times wider
// and `ratioY` times taller (pixelated; the browser snaps the board's width and height
// to whole pixels apart): the board from window pixel (left, top), fractional, on a
// flat page under a strip of browser frame.
inline Picture Enlarged(const Picture& board, double ratioX, double ratioY, double left, double top,
                        int32_t frameRows) {
    const int32_t w = int32_t(std::ceil(left + board.width() * ratioX)) + 9;
    const int32_t h = int32_t(std::ceil(top + board.height() * ratioY)) + 7;
    Picture window = Picture::create(w, h, 32);
    window.fill(Rgb(222, 226, 232));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double bx = std::floor((x + 0.5 - left) / ratioX), by = std::floor((y + 0.5 - top) / ratioY);
            if (bx >= 0 && by >= 0 && bx < board.width() && by < board.height())
                window.setPixel(x, y, board.pixel(int32_t(bx), int32_t(by)));
        }
    // The frame: a flat bar with a title in it, drawn at the display's own scale.
    for (int32_t y = 0; y < frameRows && y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool title = x >= 40 && x < 200 && y >= 8 && y < 20;
            window.setPixel(x, y, title ? Rgb(uint8_t((x * 13 + y * 7) % 256), 60, 60) : Rgb(200, 204, 210));
        }
    return window;
}

// The same, as many times wider as taller.
inline Picture Enlarged(const Picture& board, double ratio, double left, double top, int32_t frameRows) {
    return Enlarged(board, ratio, ratio, left, top, frameRows);
}

}  // namespace zandrel::testing
