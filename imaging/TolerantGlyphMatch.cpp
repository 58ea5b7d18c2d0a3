/*
 * Compares a large glyph's signature with each entry of its set row by row, forgiving small
 * shifts. SplitGlyphRows cuts descriptions into rows, and CompareRows pairs two rows run for run
 * or after joining one thin interior run. CompareGlyphRows lets each glyph row pair with the entry
 * row at, above or below it. TolerantChoice gathers the verdicts that OfferTolerantEntry feeds it
 * entry by entry.
 */
#include "imaging/TolerantGlyphMatch.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "imaging/GlyphTable.h"

namespace zandrel {

namespace {

struct RowDifference {
    int64_t sum = 0;
    int64_t runs = 0;
    int64_t largest = 0;
};

void Add(RowDifference& d, int64_t a, int64_t b) {
    const int64_t x = std::abs(a - b);
    d.sum += x;
    d.largest = std::max(d.largest, x);
    ++d.runs;
}

// The longer row with its interior run `at` joined to both neighbours, against the
// shorter row, which has two runs fewer.
RowDifference DifferenceJoined(GlyphRow longer, size_t at, GlyphRow shorter) {
    RowDifference d;
    for (size_t k = 0; k < shorter.size(); ++k) {
        int64_t v;
        // With longer 3,1,4,5,2 and at = 1 the compared row is 8,5,2: runs before at - 1 stay, the
        // three around at become one, and the rest shift left by two.
        if (k + 1 < at) v = longer[k];
        else if (k + 1 == at) v = int64_t(longer[at - 1]) + longer[at] + longer[at + 1];
        else v = longer[k + 2];
        Add(d, v, shorter[k]);
    }
    return d;
}

std::optional<RowDifference> CompareRows(GlyphRow a, GlyphRow b) {
    if (a.size() == b.size()) {
        RowDifference d;
        for (size_t k = 0; k < a.size(); ++k) Add(d, a[k], b[k]);
        return d;
    }
    const GlyphRow longer = a.size() > b.size() ? a : b, shorter = a.size() > b.size() ? b : a;
    // Only rows with the same run count, or two runs apart, can pair; any other difference, or no
    // interior run thin enough, leaves the row unpaired.
    if (longer.size() != shorter.size() + 2) return std::nullopt;
    std::optional<RowDifference> best;
    for (size_t at = 1; at + 1 < longer.size(); ++at) {
        if (longer[at] > ThinRunWidth) continue;
        const RowDifference d = DifferenceJoined(longer, at, shorter);
        // Strict < keeps the earliest joining point on a tie.
        if (!best || d.sum < best->sum) best = d;
    }
    return best;
}

}  // namespace

std::vector<GlyphRow> SplitGlyphRows(std::span<const int32_t> description) {
    std::vector<GlyphRow> rows;
    size_t start = 0;
    for (size_t i = 0; i < description.size(); ++i) {
        const int32_t v = description[i];
        // A negative value is accepted only right after a row's 0. 3,2,0,5,0,-1 gives rows 3,2 and
        // 5; 3,0,4,-1, or a description without a negative value, gives none.
        if (v < 0) return start == i ? rows : std::vector<GlyphRow>{};
        if (v == 0) {
            rows.push_back(description.subspan(start, i - start));
            start = i + 1;
        }
    }
    return {};
}

RowLikeness CompareGlyphRows(const std::vector<GlyphRow>& glyph, const std::vector<GlyphRow>& entry) {
    RowLikeness likeness;
    if (glyph.empty() || glyph.size() != entry.size()) return likeness;
    for (size_t r = 0; r < glyph.size(); ++r) {
        // The entry's row at the same height first, so that it wins a tie.
        std::optional<RowDifference> best;
        for (size_t q : {r, r - 1, r + 1}) {
            if (q >= entry.size()) continue;  // r - 1 wraps around at the top row
            const std::optional<RowDifference> d = CompareRows(glyph[r], entry[q]);
            if (d && (!best || d->sum < best->sum)) best = d;
        }
        // One unpaired row ends the comparison with paired false, though the sums gathered so far
        // remain in it.
        if (!best) return likeness;
        likeness.difference += best->sum;
        likeness.runs += best->runs;
        likeness.largest = std::max(likeness.largest, best->largest);
    }
    likeness.paired = true;
    return likeness;
}

bool RowLikeness::alike() const {
    // With 40 compared runs an entry is alike up to a total difference of 40 and near up to 80.
    // Both alike limits are tighter, so alike implies near.
    return paired && difference <= AlikeMeanDifference * runs && largest <= AlikeLargestDifference;
}

bool RowLikeness::near() const {
    return paired && difference <= NearMeanDifference * runs && largest <= NearLargestDifference;
}

void TolerantChoice::offer(char c, const RowLikeness& likeness) {
    if (!likeness.near()) return;
    // Two near entries of different characters set the flag at some change between them, and it
    // never clears. The result therefore does not depend on the order of offers.
    if (near_ && near_ != c) conflict_ = true;
    near_ = c;
    if (likeness.alike()) alike_ = c;
}

char TolerantChoice::character() const { return alike_ && !conflict_ ? alike_ : UnknownGlyph; }

char MatchGlyphTolerant(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature) {
    const std::vector<GlyphRow> glyph = SplitGlyphRows(signature);
    // A malformed signature splits into no rows, so it fails this test too.
    if (glyph.size() < TolerantMinRows) return UnknownGlyph;
    const GlyphSetInfo set = FindGlyphSet(table, setId);
    if (!set.found) return UnknownGlyph;
    TolerantChoice choice;
    // Each call returns past the entry's code, or end, so the walk always advances.
    for (size_t i = set.first; i < set.end;) i = OfferTolerantEntry(choice, glyph, table, i, set.end);
    return choice.character();
}

size_t OfferTolerantEntry(TolerantChoice& choice, const std::vector<GlyphRow>& glyph,
                          std::span<const int32_t> table, size_t first, size_t end) {
    size_t last = first;
    while (last < end && table[last] >= 0) ++last;
    if (last >= end) return end;
    // The span includes the negative code, so SplitGlyphRows sees its terminator.
    const std::vector<GlyphRow> entry = SplitGlyphRows(table.subspan(first, last + 1 - first));
    choice.offer(GlyphCharacter(table[last]), CompareGlyphRows(glyph, entry));
    return last + 1;
}

}  // namespace zandrel
