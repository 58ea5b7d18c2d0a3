// The template search written the plain way, candidate by candidate, pixel by pixel,
// over the image buffer's bottom-up rows: the reference the fast search must agree
// with, and the baseline the benchmarks compare it to.
#pragma once

#include <cstdint>

#include "imaging/DibImage.h"
#include "imaging/TemplateSearch.h"

namespace zandrel::testing {

// budget < 0: exact search.
inline bool NaiveFindTemplate(const Picture& picture, const Picture& templ, Point& out, int64_t budget,
                              int32_t tolerance) {
    // Both pictures go through DibImage, so the search walks the raw rows the way the fast search
    // does.
    DibImage p, t;
    p.LoadFromBitmap(picture);
    t.LoadFromBitmap(templ);
    if (!p.IsValid() || !t.IsValid()) return false;
    const int32_t W = p.Width(), H = p.Height(), w = t.Width(), h = t.Height();
    // A template larger than the picture in either direction has no candidate position.
    if (w > W || h > H) return false;
    // Paletted pixels are compared by colour and must match exactly. The tolerance applies only on
    // the byte path below, which reads three bytes per pixel straight from the rows.
    const bool paletted = p.IsPaletted() || t.IsPaletted();
    // Candidates go top row first, left to right. The first that passes is the answer.
    for (int32_t y = 0; y <= H - h; ++y) {
        for (int32_t x = 0; x <= W - w; ++x) {
            int64_t mismatches = 0;
            bool rejected = false;
            for (int32_t r = 0; r < h && !rejected; ++r) {
                for (int32_t i = 0; i < w; ++i) {
                    bool same;
                    if (paletted) {
                        // The rows are stored bottom-up, so picture row y + r is buffer row H - 1
                        // - (y + r): with H = 10, the candidate's top row at y = 0 is buffer row
                        // 9.
                        const RgbQuad a = p.ReadPixel(x + i, H - 1 - (y + r)), b = t.ReadPixel(i, h - 1 - r);
                        same = a.red == b.red && a.green == b.green && a.blue == b.blue;
                    } else {
                        const uint8_t* a = p.RowBits(uint32_t(H - 1 - (y + r))) + 3 * (x + i);
                        const uint8_t* b = t.RowBits(uint32_t(h - 1 - r)) + 3 * i;
                        same = true;
                        for (int c = 0; c < 3; ++c) {
                            const int d = int(a[c]) - int(b[c]);
                            if (d > tolerance || -d > tolerance) same = false;
                        }
                    }
                    if (same) continue;
                    // With budget < 0 the first differing pixel rejects the candidate. With budget
                    // 2, two differing pixels pass and the third rejects.
                    if (budget < 0 || ++mismatches > budget) {
                        rejected = true;
                        break;
                    }
                }
            }
            if (!rejected) {
                // Returns the match's centre by integer halving: a template 5 wide at x = 10 gives
                // 12.
                out = Point{x + w / 2, y + h / 2};
                return true;
            }
        }
    }
    return false;
}

}  // namespace zandrel::testing
