// A TextPainter without a platform: draws the 5 x 7 bitmap font (cells of 9 rows with
// the descenders), one pixel per font pixel and six pixels per character, the cell
// centred in the font's height for fonts of 13 pixels and less (taller fonts are drawn
// at twice the size). Legible enough to look at, plain enough for tests to find the ink.
#pragma once

#include "ui/TextPainter.h"

namespace zandrel {

class SimTextPainter : public TextPainter {
public:
    void drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                  ColorRef color) override;

    // Where the glyph rows start below the top of the line, and the size of one font
    // pixel, for a font.
    static int32_t TopGap(const FontSpec& font);
    static int32_t Scale(const FontSpec& font);
    // The width of a line of text in pixels.
    static int32_t LineWidth(std::string_view text, const FontSpec& font);
};

}  // namespace zandrel
