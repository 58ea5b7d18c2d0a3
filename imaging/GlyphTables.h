// The glyph table a program reads with: the built-in one, or the built-in one joined
// with the glyphs a player taught the program.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/GlyphIndex.h"

namespace zandrel {

class GlyphTables {
public:
    // The built-in table.
    GlyphTables() = default;
    // A table of its own (the built-in one joined with a player's glyphs), and the
    // player's entries alone for the index's shape stage (GlyphIndex.h).
    explicit GlyphTables(std::vector<int32_t> table, std::vector<int32_t> taught = {});

    const GlyphIndex& index() const { return own_ ? own_->index : BuiltInGlyphIndex(); }

private:
    struct Own {
        Own(std::vector<int32_t> t, const std::vector<int32_t>& taught) : table(std::move(t)), index(table, taught) {}
        std::vector<int32_t> table;  // before index, which points into it
        GlyphIndex index;
    };
    std::shared_ptr<const Own> own_;
};

}  // namespace zandrel
