/*
 * Keeps each set's entries as shapes with their characters; Match reads a glyph by the closest
 * entries of comparable height.
 */
#include "imaging/ShapeGlyphMatch.h"

#include <array>
#include <optional>

#include "imaging/GlyphTable.h"

namespace zandrel {

ShapeGlyphMatch::ShapeGlyphMatch(std::span<const int32_t> table) {
    for (size_t head = 0; head + 2 < table.size();) {
        const int32_t id = table[head];
        std::vector<Entry>& entries = sets_[id];
        size_t i = head + 3;
        while (i < table.size() && table[i] != GlyphSetEnd) {
            size_t last = i;
            while (last < table.size() && table[last] >= 0 && table[last] != GlyphSetEnd) ++last;
            if (last >= table.size() || table[last] == GlyphSetEnd) {
                i = last;
                break;
            }
            if (const std::optional<GlyphShape> shape = ShapeOfSignature(table.subspan(i, last + 1 - i)))
                entries.push_back({*shape, GlyphCharacter(table[last])});
            i = last + 1;
        }
        if (entries.empty()) sets_.erase(id);
        head = i + 1;
    }
}

char ShapeGlyphMatch::Match(int32_t setId, std::span<const int32_t> signature) const {
    const auto set = sets_.find(setId);
    if (set == sets_.end()) return UnknownGlyph;
    const std::optional<GlyphShape> glyph = ShapeOfSignature(signature);
    if (!glyph) return UnknownGlyph;
    // The closest entry of each character.
    std::array<double, 256> closest;
    closest.fill(-1);
    for (const Entry& e : set->second) {
        const double scale = double(glyph->height) / e.shape.height;
        // Heights 10 and 4 give 2.5 and are compared; 10 and 3 give about 3.3, 10 and 30 about
        // 0.33, and both are skipped.
        if (scale > ShapeMaxScale || scale * ShapeMaxScale < 1) continue;
        const double d = ShapeDistance(*glyph, e.shape);
        double& c = closest[static_cast<unsigned char>(e.character)];
        if (c < 0 || d < c) c = d;
    }
    int best = -1;
    for (int c = 0; c < 256; ++c)
        if (closest[size_t(c)] >= 0 && (best < 0 || closest[size_t(c)] < closest[size_t(best)])) best = c;
    if (best < 0 || closest[size_t(best)] > ShapeAlikeDistance) return UnknownGlyph;
    // With the best at 0.05, another character at 0.12 lies below 0.13 and leaves the glyph
    // unknown.
    for (int c = 0; c < 256; ++c)
        if (c != best && closest[size_t(c)] >= 0 && closest[size_t(c)] < closest[size_t(best)] + ShapeMargin)
            return UnknownGlyph;
    return char(best);
}

}  // namespace zandrel
