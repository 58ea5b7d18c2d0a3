// A small fixed bitmap font for drawing text without a platform: every printable
// ASCII character as a 5 x 7 glyph in a cell 9 rows tall, whose last two rows hold the
// descenders of g, p, q and y. Used by the simulated text painter, so that tests
// and tools see legible text in the pictures they paint.
#pragma once

#include <cstdint>

namespace zandrel {

constexpr int32_t GlyphWidth = 5;
constexpr int32_t GlyphHeight = 9;

// The glyph of the character: row r (0 = top of the cell) is GlyphRow(c, r), bit 4 =
// the leftmost pixel. Characters outside ' ' .. '~' show as '?'.
uint8_t GlyphRow(char c, int32_t row);

}  // namespace zandrel
