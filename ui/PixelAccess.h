// Reading and writing pixels of pictures of any depth, with a direct path for the
// true-colour pictures that the dialog paints into.
#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// Colour of pixel (x, y), which the caller has checked lies inside the picture.
inline ColorRef PixelInside(const Picture& p, const uint8_t* row, int32_t x) {
    if (p.bitsPerPixel() == 32) return Rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    if (p.bitsPerPixel() == 24) return Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    return 0;  // not reached: callers use Picture::pixel for paletted pictures
}

// Sets pixel x of a row of a 24- or 32-bit picture; the caller has checked x.
inline void SetPixelInside(Picture& p, uint8_t* row, int32_t x, ColorRef c) {
    uint8_t* px = row + size_t(x) * (p.bitsPerPixel() / 8);
    px[0] = BlueOf(c);
    px[1] = GreenOf(c);
    px[2] = RedOf(c);
}

inline bool IsTrueColor(const Picture& p) { return p.bitsPerPixel() == 24 || p.bitsPerPixel() == 32; }

// Pure white (red, green and blue all 255): the transparent colour of the dialog's
// transparent pictures.
constexpr ColorRef TransparentWhite = Rgb(255, 255, 255);

}  // namespace zandrel
