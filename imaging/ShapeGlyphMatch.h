// The third stage of the glyph lookup, over the glyphs a player taught: a glyph that
// neither the walk nor the tolerant stage knows is compared by its shape at a common
// size (GlyphShape.h) with every taught entry of its set, so that a character taught at
// one size reads at the others.
//
// The glyph reads as the character of the closest entry when that lies within
// ShapeAlikeDistance and every entry of another character lies at least ShapeMargin
// further: where two characters come close, the glyph stays unknown. Entries drawn more
// than ShapeMaxScale times larger or smaller are not compared: past that, strokes
// thicken or thin in ways the grid does not hide.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "imaging/GlyphShape.h"

namespace zandrel {

constexpr double ShapeAlikeDistance = 0.11;
constexpr double ShapeMargin = 0.08;
constexpr double ShapeMaxScale = 2.5;

class ShapeGlyphMatch {
public:
    ShapeGlyphMatch() = default;
    // The entries of the table's sets (ids, parameters, entries, 2000 each).
    explicit ShapeGlyphMatch(std::span<const int32_t> table);

    bool empty() const { return sets_.empty(); }
    // UnknownGlyph when no entry is alike enough or two characters come close.
    char Match(int32_t setId, std::span<const int32_t> signature) const;

private:
    struct Entry {
        GlyphShape shape;
        char character = 0;
    };
    std::unordered_map<int32_t, std::vector<Entry>> sets_;
};

}  // namespace zandrel
