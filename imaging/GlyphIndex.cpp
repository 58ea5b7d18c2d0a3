#include "imaging/GlyphIndex.h"

#include <cstdlib>

#include "imaging/TolerantGlyphMatch.h"

namespace zandrel {

namespace {

// Rows and runs of a description that starts at `first`; `last` is set to the index
// of its final negative value (or `end`).
struct Shape {
    uint32_t rows = 0;
    uint32_t runs = 0;
};

Shape ShapeOf(std::span<const int32_t> values, size_t first, size_t end, size_t& last) {
    Shape shape;
    size_t i = first;
    for (; i < end && values[i] >= 0; ++i) {
        if (values[i] == 0) ++shape.rows;
        else ++shape.runs;
    }
    last = i;
    return shape;
}

uint64_t KeyOf(Shape shape, int32_t rowShapeLimit) {
    return rowShapeLimit == 0 ? (uint64_t(shape.rows) << 32 | shape.runs) : uint64_t(shape.rows) << 32;
}

// The walk's comparison of the signature with the one entry that starts at `i`.
// Returns the entry's code when it accepts the signature, 0 otherwise; `deviation` is
// the sum of the run differences.
int32_t CompareEntry(std::span<const int32_t> table, size_t i, size_t end, std::span<const int32_t> signature,
                     int64_t t, int64_t m, int64_t& deviation) {
    const auto S = [&](size_t k) { return k < signature.size() ? signature[k] : -1; };
    size_t k = 0;
    int64_t mismatched = 0, shapes = 0;
    deviation = 0;
    while (i < end) {
        const int32_t s = S(k), v = table[i];
        if (s < 0 && v < 0) return mismatched <= t && shapes <= m ? v : 0;
        if (v < 0 || s < 0) return 0;
        if (s == 0 && v != 0) {
            ++shapes;
            while (i < end && table[i] > 0) ++i;
            if (i >= end) return 0;
        } else if (v == 0 && s != 0) {
            ++shapes;
            while (S(k) > 0) ++k;
        }
        const int64_t difference = std::abs(int64_t(S(k)) - table[i]);
        deviation += difference;
        if (difference > t) ++mismatched;
        ++i;
        ++k;
    }
    return 0;
}

// Whether a description is run lengths, each row ended by 0, and one final negative
// value: the form the build lets into the table and GlyphSignature makes. The walk
// keeps rows in step only for descriptions of this form.
bool WellFormed(std::span<const int32_t> values, size_t first, size_t last) {
    return last > first ? values[last - 1] == 0 : true;
}

}  // namespace

GlyphIndex::GlyphIndex(std::span<const int32_t> table, std::span<const int32_t> taught)
    : table_(table), taught_(taught) {
    // Where each value first occurs: the walk takes a set's head to be the first value
    // equal to its id.
    std::unordered_map<int32_t, size_t> firstAt;
    for (size_t j = 0; j < table.size(); ++j) firstAt.try_emplace(table[j], j);
    // Sets laid out one after the other from the table's start. A set whose id occurs
    // earlier, or with an entry of another form, is left to the plain walk.
    size_t j = 0;
    while (j + 2 < table.size()) {
        const int32_t id = table[j];
        const GlyphSetInfo info = FindGlyphSet(table, id);
        if (firstAt[id] != j) break;
        Set set;
        set.info = info;
        bool wellFormed = true;
        for (size_t i = info.first; i < info.end;) {
            size_t last = i;
            const Shape shape = ShapeOf(table, i, info.end, last);
            if (last >= info.end || !WellFormed(table, i, last)) {
                wellFormed = false;
                break;
            }
            set.entries[KeyOf(shape, info.rowShapeLimit)].push_back(uint32_t(i));
            if (shape.rows >= TolerantMinRows)
                set.byRows[shape.rows].push_back(
                    {SplitGlyphRows(table.subspan(i, last + 1 - i)), GlyphCharacter(table[last])});
            i = last + 1;
        }
        if (wellFormed) sets_.emplace(id, std::move(set));
        j = info.end + 1;
    }
}

char GlyphIndex::Match(int32_t setId, std::span<const int32_t> signature) const {
    const auto set = sets_.find(setId);
    size_t last = 0;
    const Shape shape = ShapeOf(signature, 0, signature.size(), last);
    const bool signatureWellFormed = last + 1 == signature.size() && WellFormed(signature, 0, last);
    if (set == sets_.end() || !signatureWellFormed) return MatchGlyph(table_, setId, signature);
    const GlyphSetInfo& info = set->second.info;
    const auto bucket = set->second.entries.find(KeyOf(shape, info.rowShapeLimit));
    GlyphChoice choice(info.runTolerance);
    const int64_t runs = shape.runs;
    if (bucket != set->second.entries.end())
        for (const uint32_t i : bucket->second) {
            int64_t deviation = 0;
            const int32_t code =
                CompareEntry(table_, i, info.end, signature, info.runTolerance, info.rowShapeLimit, deviation);
            if (code < 0) choice.offer(GlyphCharacter(code), deviation, runs);
        }
    if (choice.found()) return choice.character();
    const char tolerant = MatchTolerant(set->second, signature);
    return tolerant != UnknownGlyph || taught_.empty() ? tolerant : taught_.Match(setId, signature);
}

char GlyphIndex::MatchTolerant(const Set& set, std::span<const int32_t> signature) const {
    const std::vector<GlyphRow> glyph = SplitGlyphRows(signature);
    if (glyph.size() < TolerantMinRows) return UnknownGlyph;
    const auto bucket = set.byRows.find(uint32_t(glyph.size()));
    if (bucket == set.byRows.end()) return UnknownGlyph;
    TolerantChoice choice;
    for (const TolerantEntry& entry : bucket->second) choice.offer(entry.character, CompareGlyphRows(glyph, entry.rows));
    return choice.character();
}

const GlyphIndex& BuiltInGlyphIndex() {
    static const GlyphIndex index(GlyphTable());
    return index;
}

}  // namespace zandrel
