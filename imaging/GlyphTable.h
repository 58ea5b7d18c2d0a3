// The glyph table of the text recogniser: one array of signed 32-bit values holding
// glyph sets one after the other. A set is its id (2001, 2004, ...), its run tolerance,
// its row-shape limit, its entries, and the value 2000 that ends it. An entry is a
// glyph's run lengths row by row from the top, 0 after each row, and a negative
// character code in place of the signature's final -1.
//
// The values come from imaging/glyphs.txt; the build turns that file into the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zandrel {

constexpr int32_t GlyphSetEnd = 2000;
// The digit counters of the results screen.
constexpr int32_t CounterGlyphSet = 2001;
// The puzzle text of the arithmetic and missing-operator rounds.
constexpr int32_t PuzzleGlyphSet = 2004;
// The character of a glyph that matches nothing.
constexpr char UnknownGlyph = '.';

// The built-in table.
std::span<const int32_t> GlyphTable();

struct GlyphSetInfo {
    bool found = false;
    int32_t runTolerance = 0;
    int32_t rowShapeLimit = 0;
    size_t first = 0;  // index of the first entry
    size_t end = 0;    // index of the 2000 that ends the set (or the table's size)
};

// The set whose head holds the id: the first value equal to it, followed by its two
// parameters; the set ends at the first 2000 after that.
GlyphSetInfo FindGlyphSet(std::span<const int32_t> table, int32_t setId);

// -9999 is "0", -1..-9 are "1".."9", any other negative -v the character v.
char GlyphCharacter(int32_t code);
// The code an entry ends with for a character: the inverse of GlyphCharacter.
int32_t GlyphCode(char character);

// Of the entries that accept a glyph, the one closest to it: the smallest sum of the
// differences of its runs. An exact entry therefore always wins; two different
// characters equally close give UnknownGlyph, since the glyph could be either. An
// entry that the run tolerance lets through but that lies more than MaxMeanDeviation
// pixels a run from the glyph on average is no likeness: a "2" of a size the table
// lacks passes a "1"'s tolerance that way, several pixels off in every run. Nor is
// one that lies, on average, half the set's run tolerance or more from it: the small
// digits of the results card (tolerance 2) pass another digit's tolerance with most
// runs a pixel or two off, a "1" as a "5", a "2" as a "7", where a learned shape of
// the same digit lies well under a pixel a run off.
constexpr int64_t MaxMeanDeviation = 2;

class GlyphChoice {
public:
    explicit GlyphChoice(int64_t runTolerance) : runTolerance_(runTolerance) {}
    // `runs`: how many runs the glyph's signature has.
    void offer(char c, int64_t deviation, int64_t runs);
    char character() const;
    // Whether any entry accepted the glyph (even one of two equally close characters).
    bool found() const { return any_; }

private:
    int64_t runTolerance_;
    bool any_ = false;
    bool ambiguous_ = false;
    int64_t best_ = 0;
    char character_ = UnknownGlyph;
};

// The plain table walk: the signature (run lengths, 0 per row end, -1 at the end) is
// compared with every entry of the set in table order; an entry accepts it when it
// ends together with it, with at most runTolerance runs differing by more than
// runTolerance and at most rowShapeLimit rows of a different run count. The accepting
// entries are offered to the choice, whose closest gives the character; it finds
// nothing when none accepts or the set is missing.
GlyphChoice WalkGlyphSet(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature);

// The character of a glyph: the walk's (UnknownGlyph when its closest entries are of
// different characters), and when no entry accepts the glyph, that of the tolerant
// second stage (TolerantGlyphMatch.h). The reference for GlyphIndex.
char MatchGlyph(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature);

}  // namespace zandrel
