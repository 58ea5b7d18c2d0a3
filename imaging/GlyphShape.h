// A glyph's shape brought to a common size, so that a glyph learned at one size can be
// told at another: the game sizes its text to the text's box, and a browser font comes
// in as many signatures as there are sizes.
//
// The glyph's ink box is laid over a grid of ShapeGrid x ShapeGrid cells; each cell
// holds how much of it is ink (0 to ShapeCellFull, sampled ShapeSamples x ShapeSamples
// times). The ink box's width over its height is kept beside it, since the grid
// stretches every glyph to a square, and so are its pieces of ink (touching at an edge
// or a corner) and its holes (background that no row or column path leads out of): a
// "+" and a "÷" share most of their cells, a "3" and an "8" much of theirs, and shape
// alone tells them apart too narrowly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zandrel {

constexpr int32_t ShapeGrid = 16;
constexpr int32_t ShapeSamples = 4;
constexpr int32_t ShapeCellFull = ShapeSamples * ShapeSamples;

struct GlyphShape {
    int32_t width = 0;   // of the ink box, in pixels
    int32_t height = 0;
    int32_t pieces = 0;
    int32_t holes = 0;
    std::array<uint8_t, size_t(ShapeGrid) * ShapeGrid> cells{};
};

// The shape of a signature (GlyphSignature, or a table entry with its code at the end).
// Every row of a signature the text reader cuts starts with background, so the runs
// give the picture back. Nothing for a description that is not rows of one width, or
// that has no ink.
std::optional<GlyphShape> ShapeOfSignature(std::span<const int32_t> signature);

// How unlike two shapes are: NotAlike when their pieces or holes differ, else the mean difference of their cells as a share of a full
// cell (0 alike, 1 one the other's negative), plus AspectWeight times how far their
// widths over heights lie apart (the absolute natural logarithm of the ratio).
constexpr double AspectWeight = 0.25;
constexpr double NotAlike = 1e9;
double ShapeDistance(const GlyphShape& a, const GlyphShape& b);

}  // namespace zandrel
