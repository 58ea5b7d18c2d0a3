// The second stage of the glyph lookup, for a large glyph that no entry of its set
// accepts.
//
// A browser draws a glyph at a fraction of a pixel, so a large digit comes in many
// shapes that differ from a learned one by a row shifted up or down where a stroke
// begins, or by a thin run that appears or vanishes at the edge of a curve. Such a
// glyph fails the walk, which keeps rows and run counts in step. This stage compares
// it with the entries of as many rows, row by row, and lets each row pair with the
// entry's row above, at or below it; two rows pair when they have the same runs, or
// when joining one interior run of at most ThinRunWidth pixels with its neighbours
// makes them so. An entry is alike when every row pairs, its runs differ by at most
// AlikeMeanDifference pixels on average and none by more than AlikeLargestDifference;
// near with twice the average and NearLargestDifference.
//
// The glyph reads as the character of its alike entries when there is one, and no
// entry of another character is even near: a reading this stage cannot trust stays
// unknown. Small glyphs are left to the walk: there one pixel is a whole stroke, and
// an "8" pairs with a "0" or a "6".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zandrel {

constexpr size_t TolerantMinRows = 20;
constexpr int32_t ThinRunWidth = 2;
constexpr int64_t AlikeMeanDifference = 1;
constexpr int64_t AlikeLargestDifference = 4;
constexpr int64_t NearMeanDifference = 2;
constexpr int64_t NearLargestDifference = 6;

using GlyphRow = std::span<const int32_t>;

// The rows of a description (runs, 0 after each row, a negative value at the end).
// Empty when it has no rows or its last row is not ended by 0 before the end.
std::vector<GlyphRow> SplitGlyphRows(std::span<const int32_t> description);

// How far an entry's rows lie from a glyph's: `paired` when every glyph row has a
// row to pair with; then the sum of the paired runs' differences, how many runs were
// compared, and the largest single difference.
struct RowLikeness {
    bool paired = false;
    int64_t difference = 0;
    int64_t runs = 0;
    int64_t largest = 0;

    bool alike() const;
    bool near() const;
};

RowLikeness CompareGlyphRows(const std::vector<GlyphRow>& glyph, const std::vector<GlyphRow>& entry);

// The character the second stage gives: entries are offered in any order.
class TolerantChoice {
public:
    void offer(char c, const RowLikeness& likeness);
    char character() const;

private:
    char alike_ = 0;
    char near_ = 0;
    bool conflict_ = false;
};

// Offers the entry that starts at `first` in the table (runs, row ends, its code) to
// the choice; returns the index after the entry's code, or `end` when the entry has no
// code before `end`.
size_t OfferTolerantEntry(TolerantChoice& choice, const std::vector<GlyphRow>& glyph,
                          std::span<const int32_t> table, size_t first, size_t end);

// The second stage by a plain walk over the set's entries; UnknownGlyph for a small
// glyph, a missing set or a malformed signature.
char MatchGlyphTolerant(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature);

}  // namespace zandrel
