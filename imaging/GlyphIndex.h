// A lookup over a glyph table that gives exactly the character of the plain table
// walk (MatchGlyph) without comparing the glyph with every entry.
//
// The walk keeps the glyph and the entry in step row by row, so an entry can only be
// accepted by a glyph with the same number of rows; with a row-shape limit of 0 it
// must also have the same number of runs. The index keeps, per set and per such key,
// the entries in table order and runs the walk's comparison on those alone: the
// accepting entries among them are all the accepting entries of the set. The tolerant
// second stage compares a glyph only with entries of as many rows, which the index
// also keeps per row count.
//
// Given the glyphs a player taught, the index has a third stage that the walk lacks:
// a glyph that the first two leave without any accepting entry or trusted likeness is
// compared by its shape with the taught entries (ShapeGlyphMatch.h).
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "imaging/GlyphTable.h"
#include "imaging/ShapeGlyphMatch.h"

namespace zandrel {

class GlyphIndex {
public:
    // `taught`: a table of the player's entries for the third stage (none when empty).
    explicit GlyphIndex(std::span<const int32_t> table, std::span<const int32_t> taught = {});

    std::span<const int32_t> table() const { return table_; }

    // The character MatchGlyph(table(), setId, signature) gives; where that is
    // UnknownGlyph because no entry accepted the glyph, the third stage's.
    char Match(int32_t setId, std::span<const int32_t> signature) const;

private:
    struct TolerantEntry {
        std::vector<std::span<const int32_t>> rows;
        char character = 0;
    };
    struct Set;
    char MatchTolerant(const Set& set, std::span<const int32_t> signature) const;

    struct Set {
        GlyphSetInfo info;
        // key -> offsets of the entries with that key, in table order
        std::unordered_map<uint64_t, std::vector<uint32_t>> entries;
        // rows -> the entries with that many rows, split into rows once here
        std::unordered_map<uint32_t, std::vector<TolerantEntry>> byRows;
    };

    std::span<const int32_t> table_;
    std::unordered_map<int32_t, Set> sets_;
    ShapeGlyphMatch taught_;
};

// The index over the built-in table, made at its first use.
const GlyphIndex& BuiltInGlyphIndex();

}  // namespace zandrel
