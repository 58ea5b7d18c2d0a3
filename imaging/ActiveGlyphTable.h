// The glyph table the text recogniser reads with when it is given none: the built-in
// table, or a table installed for a while (the built-in one joined with the glyphs a
// player taught the program) by a UseGlyphTable guard.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/GlyphIndex.h"

namespace zandrel {

// The index over the installed table; BuiltInGlyphIndex() while none is installed.
const GlyphIndex& ActiveGlyphIndex();

// Installs its table for its own lifetime and puts back the one installed before.
// Made before the readers start and ended after they stop: a reader running on
// another thread meanwhile would read a table that goes away.
class UseGlyphTable {
public:
    explicit UseGlyphTable(std::vector<int32_t> table);
    ~UseGlyphTable();
    UseGlyphTable(const UseGlyphTable&) = delete;
    UseGlyphTable& operator=(const UseGlyphTable&) = delete;

private:
    std::vector<int32_t> table_;  // before index_, which points into it
    GlyphIndex index_;
    const GlyphIndex* previous_;
};

}  // namespace zandrel
