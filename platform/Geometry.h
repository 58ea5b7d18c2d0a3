// Points, rectangles and colours shared by every layer.
#pragma once

#include <cstdint>

namespace zandrel {

// A pixel position: window, screen or picture coordinates, y growing downwards.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An inclusive rectangle: (left, top) and (right, bottom) are both inside it, so it
// covers (right - left + 1) x (bottom - top + 1) pixels. right < left or bottom < top
// is an empty rectangle.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const { return int64_t(right) - left + 1; }
    int64_t height() const { return int64_t(bottom) - top + 1; }
    bool empty() const { return right < left || bottom < top; }
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle given relative to a point (the game's origin), in the point's coordinates.
constexpr Rect Offset(Rect r, Point by) {
    return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// A colour as the game's colour tables write it: 0x00BBGGRR, red in the low byte.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}
constexpr uint8_t RedOf(ColorRef c) { return uint8_t(c); }
constexpr uint8_t GreenOf(ColorRef c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(ColorRef c) { return uint8_t(c >> 16); }

// One palette entry in the byte order of a BMP palette.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

constexpr RgbQuad ToRgbQuad(ColorRef c) { return RgbQuad{BlueOf(c), GreenOf(c), RedOf(c), 0}; }
constexpr ColorRef ToColorRef(RgbQuad q) { return Rgb(q.red, q.green, q.blue); }

}  // namespace zandrel
