// Small pictures made from fuzz input: sizes, depths and pixels all from the bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel::fuzz {

// A picture of 1..maxWidth x 1..maxHeight at 24 or 32 bits (or 8, with a palette, when
// paletted is allowed); its pixels from a few colours so that matches and glyphs occur.
inline Picture FuzzPicture(FuzzedDataProvider& in, int32_t maxWidth, int32_t maxHeight, bool paletted) {
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, maxWidth);
    const int32_t h = in.ConsumeIntegralInRange<int32_t>(1, maxHeight);
    const uint16_t depths[] = {24, 32, 8};
    const uint16_t bits = depths[in.ConsumeIntegralInRange<int>(0, paletted ? 2 : 1)];
    Picture p = Picture::create(w, h, bits);
    ColorRef colours[4];
    for (ColorRef& c : colours) c = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    if (bits == 8)
        for (size_t i = 0; i < p.palette().size(); ++i) {
            const ColorRef c = colours[i % 4];
            p.palette()[i] = RgbQuad{BlueOf(c), GreenOf(c), RedOf(c), 0};
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t b = in.ConsumeIntegral<uint8_t>();
            if (bits == 8) p.row(y)[x] = b % 4;
            else p.setPixel(x, y, colours[b % 4]);
        }
    return p;
}

}  // namespace zandrel::fuzz
