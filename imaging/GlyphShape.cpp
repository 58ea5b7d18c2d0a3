/*
 * Turns a glyph signature into a shape that ignores size. ShapeOfSignature rebuilds the ink grid
 * from the runs, crops it to the ink box, counts ink pieces and holes, and samples the box into a
 * coarse grid of ink counts. ShapeDistance compares two shapes and refuses any pair whose pieces
 * or holes differ.
 */
#include "imaging/GlyphShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "imaging/TolerantGlyphMatch.h"

namespace zandrel {

namespace {

// The regions of cells equal to `value` in a w x h grid: joined by edges, and with
// `corners` also by corners.
int32_t CountRegions(std::vector<uint8_t> grid, int32_t w, int32_t h, uint8_t value, bool corners) {
    // The grid is passed by value, so marking visited cells by flipping them to value ^ 1 leaves
    // the caller's grid intact.
    int32_t regions = 0;
    std::vector<int32_t> stack;
    for (int32_t start = 0; start < w * h; ++start) {
        if (grid[size_t(start)] != value) continue;
        ++regions;
        // A cell is flipped when it is pushed, so it enters the stack at most once.
        grid[size_t(start)] = uint8_t(value ^ 1);
        stack.push_back(start);
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            const int32_t x = at % w, y = at / w;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    // Pieces are joined across corners and holes only across edges, so a diagonal
                    // gap neither splits an ink stroke nor lets background leak through it.
                    if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
                    const int32_t nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int32_t next = ny * w + nx;
                    if (grid[size_t(next)] != value) continue;
                    grid[size_t(next)] = uint8_t(value ^ 1);
                    stack.push_back(next);
                }
        }
    }
    return regions;
}

}  // namespace

std::optional<GlyphShape> ShapeOfSignature(std::span<const int32_t> signature) {
    // SplitGlyphRows wants the description's final negative value right after a row end.
    size_t last = 0;
    while (last < signature.size() && signature[last] >= 0) ++last;
    if (last >= signature.size()) return std::nullopt;
    const std::vector<GlyphRow> rows = SplitGlyphRows(signature.first(last + 1));
    if (rows.empty()) return std::nullopt;
    int64_t width = 0;
    for (const int32_t run : rows.front()) width += run;
    if (width <= 0 || width > 4096 || rows.size() > 4096) return std::nullopt;
    const int32_t w = int32_t(width), h = int32_t(rows.size());
    std::vector<uint8_t> ink(size_t(w) * size_t(h), 0);
    int32_t left = w, right = -1, top = h, bottom = -1;
    for (int32_t y = 0; y < h; ++y) {
        int64_t x = 0;
        bool inked = false;  // every row starts with background
        for (const int32_t run : rows[size_t(y)]) {
            // A row whose runs overrun the first row's width, or fall short of it (checked below),
            // is no glyph.
            if (x + run > w) return std::nullopt;
            // Runs alternate between background and ink, so every second run is ink; a zero-length
            // run marks nothing.
            if (inked && run > 0) {
                for (int64_t k = x; k < x + run; ++k) ink[size_t(y) * size_t(w) + size_t(k)] = 1;
                left = std::min(left, int32_t(x));
                right = std::max(right, int32_t(x + run - 1));
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            x += run;
            inked = !inked;
        }
        if (x != w) return std::nullopt;
    }
    if (right < 0) return std::nullopt;
    GlyphShape shape;
    shape.width = right - left + 1;
    shape.height = bottom - top + 1;
    {
        // The ink box with a background border, so that the outside is one region.
        const int32_t bw = shape.width + 2, bh = shape.height + 2;
        std::vector<uint8_t> box(size_t(bw) * size_t(bh), 0);
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x)
                box[size_t(y - top + 1) * size_t(bw) + size_t(x - left + 1)] = ink[size_t(y) * size_t(w) + size_t(x)];
        shape.pieces = CountRegions(box, bw, bh, 1, true);
        // The border makes the outside one background region and every other region is enclosed,
        // so an "O" gives 2 - 1 = 1 hole.
        shape.holes = CountRegions(box, bw, bh, 0, false) - 1;
    }
    constexpr int32_t steps = ShapeGrid * ShapeSamples;
    // Sample points at the middle of each of `steps` equal slices of the ink box.
    const auto at = [](int32_t first, int32_t size, int32_t k) {
        // Since 2k+1 < 2 * steps, the sample lies in [first, first + size - 1] for every k.
        return first + int32_t((int64_t(2 * k + 1) * size) / (2 * steps));
    };
    for (int32_t sy = 0; sy < steps; ++sy) {
        const int32_t y = at(top, shape.height, sy);
        for (int32_t sx = 0; sx < steps; ++sx) {
            const int32_t x = at(left, shape.width, sx);
            if (ink[size_t(y) * size_t(w) + size_t(x)])
                ++shape.cells[size_t(sy / ShapeSamples) * ShapeGrid + size_t(sx / ShapeSamples)];
        }
    }
    return shape;
}

double ShapeDistance(const GlyphShape& a, const GlyphShape& b) {
    if (a.pieces != b.pieces || a.holes != b.holes) return NotAlike;
    int64_t sum = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) sum += std::abs(int32_t(a.cells[i]) - int32_t(b.cells[i]));
    const double cells = double(sum) / (double(a.cells.size()) * ShapeCellFull);
    // The log of the quotient of the two width-to-height ratios is symmetric and is zero for equal
    // proportions: a 4 x 8 box against an 8 x 8 box gives |log 0.5| ≈ 0.69.
    const double aspect = std::abs(std::log((double(a.width) * b.height) / (double(a.height) * b.width)));
    return cells + AspectWeight * aspect;
}

}  // namespace zandrel
