/*
 * Finds a glyph set in the flat table, walks its entries against a signature, and keeps the
 * closest accepting entry in a GlyphChoice. MatchGlyph falls back to the tolerant matcher only
 * when the walk found nothing. An ambiguous tie still counts as found and gives UnknownGlyph.
 */
#include "imaging/GlyphTable.h"

#include <cstdlib>

#include "imaging/TolerantGlyphMatch.h"

namespace zandrel {

GlyphSetInfo FindGlyphSet(std::span<const int32_t> table, int32_t setId) {
    GlyphSetInfo info;
    // Needs room for the id and both parameters after it.
    for (size_t j = 0; j + 2 < table.size(); ++j) {
        if (table[j] != setId) continue;
        info.found = true;
        info.runTolerance = table[j + 1];
        info.rowShapeLimit = table[j + 2];
        info.first = j + 3;
        info.end = info.first;
        while (info.end < table.size() && table[info.end] != GlyphSetEnd) ++info.end;
        return info;
    }
    return info;
}

char GlyphCharacter(int32_t code) {
    if (code == -9999) return '0';
    // For example, -3 gives '0' + 3, which is '3'.
    if (code >= -9 && code <= -1) return char('0' - code);
    return char(-int64_t(code));
}

int32_t GlyphCode(char character) {
    if (character == '0') return -9999;
    if (character >= '1' && character <= '9') return -(character - '0');
    // Going through unsigned char keeps the codes of bytes above 127 negative, so they still end
    // an entry.
    return -int32_t(static_cast<unsigned char>(character));
}

GlyphChoice WalkGlyphSet(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature) {
    const GlyphSetInfo set = FindGlyphSet(table, setId);
    // The choice is built first, so a missing set yields found() false.
    GlyphChoice choice(set.runTolerance);
    if (!set.found || signature.empty()) return choice;
    const int64_t t = set.runTolerance, m = set.rowShapeLimit;
    // A signature that lacks its final -1 reads as ended at its last value.
    const auto S = [&](size_t k) { return k < signature.size() ? signature[k] : -1; };
    size_t i = set.first, k = 0;
    int64_t mismatched = 0, shapes = 0, deviation = 0;
    int64_t runs = 0;
    // Only positive values are runs; row ends and the final -1 are not counted.
    for (int32_t v : signature) runs += v > 0;
    const auto nextEntry = [&] {
        ++i;
        k = 0;
        mismatched = 0;
        shapes = 0;
        deviation = 0;
    };
    while (i < set.end) {
        const int32_t s = S(k), v = table[i];
        if (s < 0 && v < 0) {
            if (mismatched <= t && shapes <= m) choice.offer(GlyphCharacter(v), deviation, runs);
            nextEntry();
            continue;
        }
        // The entry ended before the signature: it is rejected, and nextEntry steps past its code.
        if (v < 0) {
            nextEntry();
            continue;
        }
        // The signature ended first: skip the entry's remaining runs up to its code, then reject
        // it.
        if (s < 0) {
            while (i < set.end && table[i] >= 0) ++i;
            nextEntry();
            continue;
        }
        // The glyph's row ended early: skip the entry's extra runs so its 0 meets the glyph's 0.
        if (s == 0 && v != 0) {
            ++shapes;
            while (i < set.end && table[i] > 0) ++i;
            if (i >= set.end) break;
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
    return choice;
}

char MatchGlyph(std::span<const int32_t> table, int32_t setId, std::span<const int32_t> signature) {
    const GlyphChoice choice = WalkGlyphSet(table, setId, signature);
    return choice.found() ? choice.character() : MatchGlyphTolerant(table, setId, signature);
}

void GlyphChoice::offer(char c, int64_t deviation, int64_t runs) {
    // With tolerance 2 and 10 runs, a deviation of 10 is rejected (20 >= 20) while 9 passes. A
    // deviation above 20 always fails the mean limit.
    if (deviation > MaxMeanDeviation * runs || (deviation > 0 && 2 * deviation >= runTolerance_ * runs)) return;
    if (!any_ || deviation < best_) {
        any_ = true;
        best_ = deviation;
        character_ = c;
        ambiguous_ = false;
    } else if (deviation == best_ && c != character_) {
        ambiguous_ = true;
    }
}

char GlyphChoice::character() const { return any_ && !ambiguous_ ? character_ : UnknownGlyph; }

}  // namespace zandrel
