// Glyphs drawn for the text recogniser's tests, tools and benchmarks: from ASCII art
// or from a signature, onto white pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace zandrel::testing {

constexpr ColorRef White = 0x00FFFFFF;

// '#' is ink, anything else background.
inline Picture GlyphFromArt(const std::vector<std::string>& art, ColorRef ink, ColorRef background = White) {
    const int32_t h = int32_t(art.size()), w = h ? int32_t(art[0].size()) : 0;
    Picture p = Picture::create(w, h, 32);
    p.fill(background);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w && x < int32_t(art[size_t(y)].size()); ++x)
            if (art[size_t(y)][size_t(x)] == '#') p.setPixel(x, y, ink);
    return p;
}

// The picture a signature (or table entry) describes, every row starting with
// background. The width is the first row's.
inline Picture GlyphFromSignature(const std::vector<int32_t>& signature, ColorRef ink, ColorRef background = White) {
    std::vector<std::vector<int32_t>> rows(1);
    for (int32_t v : signature) {
        if (v < 0) break;
        if (v == 0) rows.emplace_back();
        else rows.back().push_back(v);
    }
    rows.pop_back();
    int32_t w = 0;
    if (!rows.empty())
        for (int32_t r : rows[0]) w += r;
    Picture p = Picture::create(w, int32_t(rows.size()), 32);
    p.fill(background);
    for (size_t y = 0; y < rows.size(); ++y) {
        int32_t x = 0;
        bool inked = false;
        for (int32_t r : rows[y]) {
            for (int32_t i = 0; i < r; ++i, ++x)
                if (inked) p.setPixel(x, int32_t(y), ink);
            inked = !inked;
        }
    }
    return p;
}

// Copies the ink of `glyph` (every pixel other than the background) into `into` with
// its top-left corner at (x, y).
inline void DrawGlyph(Picture& into, const Picture& glyph, int32_t x, int32_t y, ColorRef background = White) {
    for (int32_t r = 0; r < glyph.height(); ++r)
        for (int32_t i = 0; i < glyph.width(); ++i)
            if (glyph.pixel(i, r) != background) into.setPixel(x + i, y + r, glyph.pixel(i, r));
}

}  // namespace zandrel::testing
