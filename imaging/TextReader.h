// The text reader: reads one line of glyphs that the game draws in one colour from a
// rectangle of a frame and returns one character per glyph.
//
// The line is cut into glyphs at blank columns; each glyph is cut afresh from the
// frame, reduced to its GlyphSignature and looked up in a glyph set of the glyph
// table. A glyph that matches nothing reads as UnknownGlyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/Frame.h"
#include "imaging/GlyphIndex.h"

namespace zandrel {

class GlyphLearner;

// How the game draws a line of text, and how it is cut: `gap` is where the next glyph
// is looked for from (the end of the last glyph + gap - 1); with `trim` each glyph's box
// is narrowed to the rows holding its ink.
struct TextStyle {
    ColorRef ink = 0;
    ColorRef background = Rgb(255, 255, 255);
    int32_t tolerance = 0;
    int32_t gap = 1;
    bool trim = true;
};

class TextReader {
public:
    // How a glyph is looked up: through the index, or by the plain walk over its table
    // (both give the same character, but for the shape stage of an index with taught
    // entries, which the walk lacks; the walk is the reference).
    enum class Lookup { Indexed, Linear };

    // Reads glyph set `glyphSet` of the index's table; the index must outlive the reader.
    TextReader(const GlyphIndex& index, int32_t glyphSet, Lookup lookup = Lookup::Indexed);

    int32_t glyphSet() const { return glyphSet_; }

    // The text in the rectangle (inclusive) of the frame. A learner, when given, is
    // handed every glyph that reads as UnknownGlyph.
    std::string read(const Frame& source, const Rect& rect, const TextStyle& style, GlyphLearner* learner = nullptr) const;

    // The boxes read() cuts from the rectangle, in reading order, in the frame's
    // coordinates.
    std::vector<Rect> cutGlyphs(const Frame& source, const Rect& rect, const TextStyle& style) const;

    char recognize(const Picture& glyph, const TextStyle& style) const;

    // Over the two-colour picture of the rectangle, from column x: the last blank column
    // before the first glyph that follows a blank column; -1 when there is none.
    static int32_t FindGlyphStart(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink);
    // The first column from x on without ink; -1 when there is none.
    static int32_t FindGlyphEnd(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink);

private:
    const GlyphIndex* index_;
    int32_t glyphSet_;
    Lookup lookup_;
};

// The digits of the text as a decimal number, every other character skipped; negative
// when the text starts with "-". 32-bit arithmetic that wraps.
int32_t ParseNumber(std::string_view text);

}  // namespace zandrel
