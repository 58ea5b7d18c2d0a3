/*
 * Draws text in the bitmap font. The absolute pixel height of the font picks the scale and the
 * vertical gap. Each character advances by the glyph width plus one blank column, times the scale.
 */
#include "ui/SimTextPainter.h"

#include <algorithm>

#include "ui/BitmapFont.h"

namespace zandrel {

namespace {

// Character heights (negative) and cell heights (positive) are both taken as their magnitude, so
// -13 and 13 both give 13.
int32_t PixelHeight(const FontSpec& font) { return font.height < 0 ? -font.height : font.height; }

}  // namespace

int32_t SimTextPainter::Scale(const FontSpec& font) { return PixelHeight(font) > 13 ? 2 : 1; }

int32_t SimTextPainter::TopGap(const FontSpec& font) {
    // For a 13-pixel font and a 9-row cell at scale 1, (13 - 9 + 1) / 2 = 2 rows of gap. At 14
    // pixels and scale 2 the result is negative, and max turns it into 0.
    return std::max(0, (PixelHeight(font) - GlyphHeight * Scale(font) + 1) / 2);
}

int32_t SimTextPainter::LineWidth(std::string_view text, const FontSpec& font) {
    return int32_t(text.size()) * (GlyphWidth + 1) * Scale(font);
}

void SimTextPainter::drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                              ColorRef color) {
    const int32_t scale = Scale(font);
    // Positions are kept in 64 bits so that box coordinates plus character offsets cannot
    // overflow.
    const int64_t advance = int64_t(GlyphWidth + 1) * scale;
    const int64_t top = int64_t(box.top) + TopGap(font);
    for (size_t k = 0; k < text.size(); ++k) {
        const int64_t left = box.left + int64_t(k) * advance;
        // Stops at the first character that starts past the right edge. A character only partly
        // inside is clipped pixel by pixel below.
        if (left > box.right) break;
        for (int32_t r = 0; r < GlyphHeight; ++r) {
            const uint8_t bits = GlyphRow(text[k], r);
            for (int32_t c = 0; c < GlyphWidth; ++c) {
                // Bit 0x10 is the leftmost of the five glyph columns, so column c tests 0x10 >> c.
                if (!(bits & (0x10 >> c))) continue;
                for (int32_t dy = 0; dy < scale; ++dy)
                    for (int32_t dx = 0; dx < scale; ++dx) {
                        const int64_t px = left + int64_t(c) * scale + dx, py = top + int64_t(r) * scale + dy;
                        // Each scaled pixel is checked only against the box, whose corners are
                        // inclusive.
                        if (px < box.left || px > box.right || py < box.top || py > box.bottom) continue;
                        target.setPixel(int32_t(px), int32_t(py), color);
                    }
            }
        }
    }
}

}  // namespace zandrel
