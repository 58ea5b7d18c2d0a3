/*
 * Reads a line of single-colour glyphs. cutGlyphs reduces the rectangle to a two-colour picture,
 * finds runs of inked columns with FindGlyphStart and FindGlyphEnd, and can trim each box to its
 * inked rows. read cuts each box again from the frame, and recognize turns it into a signature and
 * then a character, through the index or the linear table.
 */
#include "imaging/TextReader.h"

#include <algorithm>

#include "imaging/ColorSearch.h"
#include "imaging/DibImage.h"
#include "imaging/GlyphLearner.h"
#include "imaging/GlyphSignature.h"

namespace zandrel {

namespace {

// Keeps rect.left or rect.top plus an offset from wrapping when it is narrowed back to 32 bits.
int32_t Saturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The columns and rows of the two-colour picture that stand for the rectangle.
int64_t ColumnsOf(const Picture& p, const Rect& rect) { return std::min<int64_t>(rect.width(), p.width()); }
int64_t RowsOf(const Picture& p, const Rect& rect) { return std::min<int64_t>(rect.height(), p.height()); }

bool ColumnHasInk(const Picture& p, int64_t rows, int32_t x, ColorRef ink) {
    // The ink's top byte is masked off before it is compared with each pixel.
    const ColorRef wanted = ink & 0x00FFFFFF;
    for (int32_t y = 0; y < rows; ++y)
        if (p.pixel(x, y) == wanted) return true;
    return false;
}

}  // namespace

TextReader::TextReader(const GlyphIndex& index, int32_t glyphSet, Lookup lookup)
    : index_(&index), glyphSet_(glyphSet), lookup_(lookup) {}

std::vector<Rect> TextReader::cutGlyphs(const Frame& source, const Rect& rect, const TextStyle& style) const {
    std::vector<Rect> boxes;
    Picture twoColour;
    IsolateColor(source.cut(rect), style.ink, style.background, twoColour, style.tolerance);
    if (!twoColour) return boxes;
    const int64_t columns = ColumnsOf(twoColour, rect);
    const int32_t lastRow = int32_t(RowsOf(twoColour, rect)) - 1;  // the trim search leaves it out
    int32_t x = 0;
    for (;;) {
        // b is the blank column just before the ink. For example, with blank columns 0 to 2, ink
        // in columns 3 to 5 and column 6 blank, b is 2 and e is 6, so the box spans left+2 to
        // left+6, and with gap 1 the next search starts at 6. Ink in column 0 with no blank column
        // before it never counts as a start.
        const int32_t b = FindGlyphStart(twoColour, rect, x, style.ink);
        if (b == -1) break;
        const int32_t e = FindGlyphEnd(twoColour, rect, b + 1, style.ink);
        // A glyph still inked at the last column gives -1 and ends the loop without a box.
        if (e == -1) break;
        Rect box{Saturate(int64_t(rect.left) + b), rect.top, Saturate(int64_t(rect.left) + e), rect.bottom};
        if (style.trim) {
            // The two-colour picture holds the ink exactly: no tolerance is needed.
            Point top{-1, -1}, bottom{-1, -1};
            FindColorPixel(twoColour, style.ink, 0, top, b, 0, e, lastRow, 1, 0, false);
            FindColorPixel(twoColour, style.ink, 0, bottom, b, 0, e, lastRow, 1, 1, false);
            // The rows found are offsets within the rectangle, so the rectangle's top is added
            // back.
            box.top = Saturate(int64_t(rect.top) + top.y);
            box.bottom = Saturate(int64_t(rect.top) + bottom.y);
        }
        boxes.push_back(box);
        // A gap that would lead back onto this glyph would read it for ever.
        const int64_t next = std::max<int64_t>(int64_t(e) + style.gap - 1, int64_t(b) + 1);
        if (next >= columns) break;
        x = int32_t(next);
    }
    return boxes;
}

std::string TextReader::read(const Frame& source, const Rect& rect, const TextStyle& style, GlyphLearner* learner) const {
    std::string text;
    for (const Rect& box : cutGlyphs(source, rect, style)) {
        // The box is cut from the original frame, so recognize isolates the colour again with the
        // style's tolerance.
        const Picture glyph = source.cut(box);
        const char c = recognize(glyph, style);
        // UnknownGlyph is still appended, which keeps the text at one character per box.
        if (c == UnknownGlyph && learner) learner->learn(glyph, style);
        text += c;
    }
    return text;
}

char TextReader::recognize(const Picture& glyph, const TextStyle& style) const {
    std::vector<int32_t> signature;
    {
        Picture twoColour;
        if (!IsolateColor(glyph, style.ink, style.background, twoColour, style.tolerance)) return UnknownGlyph;
        DibImage image;
        image.LoadFromBitmap(twoColour);
        signature = GlyphSignature(image, style.background);
    }
    if (lookup_ == Lookup::Linear) return MatchGlyph(index_->table(), glyphSet_, signature);
    return index_->Match(glyphSet_, signature);
}

int32_t TextReader::FindGlyphStart(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink) {
    const int64_t columns = ColumnsOf(twoColour, rect), rows = RowsOf(twoColour, rect);
    bool armed = false;
    for (int64_t c = std::max(x, 0); c < columns; ++c) {
        const bool inked = ColumnHasInk(twoColour, rows, int32_t(c), ink);
        if (!inked) armed = true;
        else if (armed) return int32_t(c - 1);
    }
    return -1;
}

int32_t TextReader::FindGlyphEnd(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink) {
    const int64_t columns = ColumnsOf(twoColour, rect), rows = RowsOf(twoColour, rect);
    for (int64_t c = std::max(x, 0); c < columns; ++c)
        if (!ColumnHasInk(twoColour, rows, int32_t(c), ink)) return int32_t(c);
    return -1;
}

int32_t ParseNumber(std::string_view text) {
    uint32_t value = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') value = value * 10u + uint32_t(c - '0');
    // For example, "-1a2" collects 12 and negates it to -12, while "12-" gives 12, because only a
    // leading minus counts.
    if (!text.empty() && text.front() == '-') value = 0u - value;
    return int32_t(value);
}

}  // namespace zandrel
