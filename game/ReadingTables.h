// What a reading looks things up in besides the frame: the game's template pictures
// and the glyph index of the text it reads. Both outlive every reading made with them.
#pragma once

#include "game/Templates.h"
#include "imaging/GlyphIndex.h"

namespace zandrel {

struct ReadingTables {
    const TemplateSet& templates = TemplateSet::Builtin();
    const GlyphIndex& glyphs = BuiltInGlyphIndex();
};

}  // namespace zandrel
