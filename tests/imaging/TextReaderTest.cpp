// Reading lines of glyphs from the window snapshot: cutting, trimming, the number
// parser and what bad rectangles give.
#include "imaging/TextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/DibImage.h"
#include "imaging/GlyphSignature.h"
#include "support/Pictures.h"
#include "TextRecogPictures.h"

namespace zandrel {
namespace {

using testing::DrawGlyph;
using testing::GlyphFromArt;
using testing::GlyphFromSignature;
using testing::White;

// Tests how TextReader reads glyph lines, using a small table built here from ASCII art under set
// TestSet, with entries for 1, 2, 7, + and -. The fixture draws these glyphs on a white 60 x 16
// page. It then reads rectangles of a fresh copy of the page, checking trimming, gaps, colour
// tolerance, unknown glyphs and sets, and rectangles that give nothing. Further tests drive
// FindGlyphStart and FindGlyphEnd column by column, check that recognize reads paletted pictures
// at 1, 4 and 8 bits, and check how ParseNumber treats stray characters and overflow.
constexpr int32_t TestSet = 3001;
constexpr ColorRef Ink = Rgb(0, 0, 0);

// Art rows run top to bottom, '#' for ink and '.' for background. The heights differ (Bar is one
// row, Plus three, the digits five), so aligning on the baseline matters.
const std::vector<std::string> One = {".#.", "##.", ".#.", ".#.", "###"};
const std::vector<std::string> Two = {"###", "..#", "###", "#..", "###"};
const std::vector<std::string> Seven = {"###", "..#", ".#.", ".#.", ".#."};
const std::vector<std::string> Plus = {".#.", "###", ".#."};
const std::vector<std::string> Bar = {"#####"};

// The table entry of a glyph as ReadText cuts it: one blank column on each side.
std::vector<int32_t> EntryFor(const std::vector<std::string>& art, char c) {
    // Each row is padded with '.' so the entry matches the box ReadText cuts, which keeps the
    // blank column on either side of the ink.
    std::vector<std::string> padded;
    for (const std::string& row : art) padded.push_back("." + row + ".");
    DibImage image;
    image.LoadFromBitmap(GlyphFromArt(padded, Ink));
    std::vector<int32_t> entry = GlyphSignature(image, White);
    // The signature's last value is replaced by the character's code, which a match hands back.
    entry.back() = GlyphCode(c);
    return entry;
}

std::vector<int32_t> TestTable(int32_t runTolerance = 0) {
    // The header holds the set id, the run tolerance and a third value left at 0. The entries
    // follow, and GlyphSetEnd closes the set.
    std::vector<int32_t> table = {TestSet, runTolerance, 0};
    for (auto [art, c] : {std::pair{One, '1'}, {Two, '2'}, {Seven, '7'}, {Plus, '+'}, {Bar, '-'}}) {
        const std::vector<int32_t> e = EntryFor(art, c);
        table.insert(table.end(), e.begin(), e.end());
    }
    table.push_back(GlyphSetEnd);
    return table;
}

// Each test gets a white 60 x 16 page and a reader over TestSet, whose table has run tolerance 0.
class ReadTextTest : public ::testing::Test {
protected:
    // Draws glyphs left to right from (x, baseline - height + 1), `space` blank columns apart.
    void Line(const std::vector<std::vector<std::string>>& glyphs, int32_t x, int32_t baseline, int32_t space) {
        // Each glyph's bottom row lands on the baseline: One is 5 rows high, so on baseline 10 it
        // takes rows 6 to 10. x then moves on by width plus space, so with space 2 the next glyph
        // starts at 5 + 3 + 2 = 10.
        for (const auto& art : glyphs) {
            const Picture g = GlyphFromArt(art, Ink);
            DrawGlyph(page, g, x, baseline - g.height() + 1);
            x += g.width() + space;
        }
    }
    std::string Read(Rect r, bool trim = true, int32_t gap = 1, int32_t tolerance = 20) {
        // The page is cloned on every call, so a test that redraws or replaces page between reads
        // sees the new pixels. TextStyle takes ink, background, tolerance, gap and trim, in that
        // order.
        return reader.read(Frame(page.clone()), r, TextStyle{Ink, White, tolerance, gap, trim});
    }

    Picture page = testing::Solid(60, 16, White);
    // Members initialise in declaration order: table exists before index is built from it, and
    // index exists before reader.
    std::vector<int32_t> table = TestTable();
    GlyphIndex index{table};
    TextReader reader{index, TestSet};
};

TEST_F(ReadTextTest, ReadsALineGlyphByGlyph) {
    // With space 2 the glyphs take columns 5-7, 10-12, 15-17, 20-22 and 25-29, with ink no higher
    // than row 6 and no lower than row 10. That lies inside every rectangle read below.
    Line({One, Two, Plus, Seven, Bar}, 5, 10, 2);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "12+7-");
    // Without trimming the boxes keep every row of the rectangle and match nothing.
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, false), ".....");
    // The same rectangle in another place of the window.
    EXPECT_EQ(Read(Rect{3, 4, 40, 12}), "12+7-");
}

TEST_F(ReadTextTest, OneBlankColumnSeparatesGlyphs) {
    // With one blank column between them the glyphs take columns 5-7, 9-11, 13-15 and 17-19.
    Line({Seven, One, One, Two}, 5, 10, 1);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "7112");
    // A gap of 3 starts the next search inside the following glyph, which is skipped.
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, true, 3), "71");
}

TEST_F(ReadTextTest, GlyphsTouchingTheEdgesAreNotRead) {
    Line({One, Two, Seven}, 5, 10, 2);
    // The "1" spans columns 5 to 7: a rectangle starting on column 6 starts inside it.
    EXPECT_EQ(Read(Rect{6, 0, 59, 15}), "27");
    // Column 5 is the 1's first inked column, so the rectangle starts on ink with no blank column
    // before it.
    EXPECT_EQ(Read(Rect{5, 0, 59, 15}), "27");
    EXPECT_EQ(Read(Rect{4, 0, 59, 15}), "127");
    // The "7" spans columns 15 to 17: no blank column after it ends the reading.
    EXPECT_EQ(Read(Rect{0, 0, 17, 15}), "12");
    EXPECT_EQ(Read(Rect{0, 0, 18, 15}), "127");
}

TEST_F(ReadTextTest, InkOnlyOnTheBottomRowIsNotTrimmedTo) {
    // Bar is one row high, so it lies on row 10 alone, in columns 5 to 9.
    Line({Bar}, 5, 10, 0);
    // Row 10 is the rectangle's bottom row, which the trim search leaves out: the box
    // becomes the row above the rectangle, where there is no ink.
    EXPECT_EQ(Read(Rect{0, 5, 59, 10}), ".");
    EXPECT_EQ(Read(Rect{0, 5, 59, 11}), "-");
}

TEST_F(ReadTextTest, InkWithinTheToleranceCounts) {
    // Each channel is 18 away from the ink's 0. A tolerance of 20 takes it as ink; 17 finds no ink
    // at all and reads nothing.
    const Picture grey = GlyphFromArt(Seven, Rgb(18, 18, 18));
    DrawGlyph(page, grey, 5, 3);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, true, 1, 20), "7");
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, true, 1, 17), "");
}

TEST_F(ReadTextTest, UnknownGlyphsAndSetsReadAsDots) {
    // The middle glyph matches no entry, so it reads as '.' while its neighbours still read.
    Line({One, {"#.#", ".#.", "#.#"}, Two}, 5, 10, 2);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "1.2");
    // Set 4242 is not in the table, so every glyph reads as '.'.
    reader = TextReader(index, 4242);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "...");
}

TEST_F(ReadTextTest, LinearWalkReadsTheSame) {
    Line({One, Two, Plus, Seven, Bar}, 5, 10, 2);
    // Lookup::Linear walks the table instead of using the default lookup, and must give the same
    // text.
    reader = TextReader(index, TestSet, TextReader::Lookup::Linear);
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "12+7-");
}

TEST_F(ReadTextTest, BadRectanglesAndPicturesGiveEmptyText) {
    Line({One, Two}, 5, 10, 2);
    const struct {
        Rect rect;
        const char* what;
    } cases[] = {
        {{70, 0, 90, 15}, "outside the frame (reads black, all ink)"},
        {{-30, -30, -10, -10}, "above and left of the frame"},
        {{10, 0, 5, 15}, "right < left"},
        {{0, 15, 59, 0}, "bottom < top"},
        {{6, 6, 6, 6}, "one pixel"},
        {{0, 0, 0, 15}, "one column"},
        {{6, 1, 6, 12}, "one column through ink"},
        {{6, 2, 8, 8}, "narrower than the glyph"},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, "too large to capture"},
        {{INT32_MAX - 4, INT32_MIN, INT32_MAX, INT32_MIN + 4}, "at the ends of the coordinates"},
    };
    // Each case must read empty; the streamed description names the case that fails.
    for (const auto& c : cases) EXPECT_EQ(Read(c.rect), "") << c.what;
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, true, -100), "12") << "a gap leading backwards still moves on";
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}, true, INT32_MAX), "1") << "a gap past the rectangle ends the line";

    // A frame without ink, and one without pixels.
    page = testing::Solid(60, 16, White);
    // The page now holds only white, so trimming and cutting find no ink.
    EXPECT_EQ(Read(Rect{0, 0, 59, 15}), "");
    // A default Frame has no pixels at all.
    EXPECT_EQ(reader.read(Frame(), Rect{0, 0, 59, 15}, TextStyle{Ink, White, 20, 1, true}), "");
}

TEST_F(ReadTextTest, CutGlyphsGivesTheBoxesInTheFramesCoordinates) {
    Line({One, Plus}, 5, 10, 2);
    // cutGlyphs returns the boxes read would recognise, in window coordinates rather than as
    // offsets into the rectangle.
    const std::vector<Rect> boxes =
        reader.cutGlyphs(Frame(page.clone()), Rect{2, 1, 40, 14}, TextStyle{Ink, White, 20, 1, true});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (Rect{4, 6, 8, 10}));  // blank columns 4 and 8 around "1" (5..7)
    // The Plus starts at 5 + 3 + 2 = 10, so its box spans blank columns 9 to 13. Being 3 rows high
    // on baseline 10, it covers rows 8 to 10.
    EXPECT_EQ(boxes[1], (Rect{9, 8, 13, 10}));
}

TEST(FindGlyphStartAndEnd, ScanColumnsOfTheTwoColourPicture) {
    // Columns: 0 ink, 1 blank, 2-3 ink, 4 blank, 5 blank, 6 ink.
    Picture p = testing::Solid(7, 3, White);
    for (int32_t x : {0, 2, 3, 6}) p.setPixel(x, 1, Ink);
    // The rectangle spans 7 columns at window x 100, yet the expected results are picture columns
    // 0 to 6.
    const Rect r{100, 50, 106, 52};
    const struct {
        int32_t from, start, end;
    } cases[] = {
        {0, 1, 1}, {1, 1, 1}, {2, 5, 4}, {3, 5, 4}, {4, 5, 4}, {5, 5, 5}, {6, -1, -1}, {7, -1, -1}, {-3, 1, 1},
    };
    // Per the cases, start is the first blank column at or after from whose right neighbour has
    // ink, and end is the first blank column at or after from. From 6 or 7 neither exists, giving
    // -1, and -3 gives the same as 0.
    for (const auto& c : cases) {
        EXPECT_EQ(TextReader::FindGlyphStart(p, r, c.from, Ink), c.start) << "from " << c.from;
        EXPECT_EQ(TextReader::FindGlyphEnd(p, r, c.from, Ink), c.end) << "from " << c.from;
    }
    EXPECT_EQ(TextReader::FindGlyphStart(Picture(), r, 0, Ink), -1);
    EXPECT_EQ(TextReader::FindGlyphEnd(Picture(), r, 0, Ink), -1);
}

TEST(TextReaderRecognize, PalettedPicturesAreReadByTheirColours) {
    const std::vector<int32_t> entry = EntryFor(Seven, '7');
    std::vector<int32_t> table = {TestSet, 0, 0};
    table.insert(table.end(), entry.begin(), entry.end());
    table.push_back(GlyphSetEnd);
    const GlyphIndex index(table);
    const TextReader reader(index, TestSet);
    const TextStyle style{Ink, White, 20, 1, true};

    // The Seven art with one blank column on each side, which is the box EntryFor learned.
    const Picture truecolour = GlyphFromArt({".###.", "...#.", "..#..", "..#..", "..#.."}, Ink);
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8)}) {
        // The same picture is rebuilt at 1, 4 and 8 bits per pixel, with palette index 0 white and
        // index 1 ink, and must still read as 7.
        Picture p = Picture::create(truecolour.width(), truecolour.height(), bits);
        p.palette()[0] = ToRgbQuad(White);
        p.palette()[1] = ToRgbQuad(Ink);
        for (int32_t y = 0; y < p.height(); ++y)
            for (int32_t x = 0; x < p.width(); ++x)
                if (truecolour.pixel(x, y) == Ink) {
                    // Index 1 at pixel x, in the depth's packing.
                    uint8_t* row = p.row(y);
                    // At 4 bits two pixels share a byte, the even one in the high nibble. At 1 bit
                    // the leftmost pixel is the top bit. So x = 3 sets 0x01 in byte 1 at 4 bits,
                    // and 0x10 in byte 0 at 1 bit.
                    if (bits == 8) row[x] = 1;
                    else if (bits == 4) row[x / 2] |= uint8_t(x % 2 == 0 ? 0x10 : 0x01);
                    else row[x / 8] |= uint8_t(0x80 >> (x % 8));
                }
        EXPECT_EQ(reader.recognize(p, style), '7') << bits << " bits";
    }
    EXPECT_EQ(reader.recognize(truecolour, style), '7');
    // A picture without ink and one without pixels both give '.', the same as an unknown glyph.
    EXPECT_EQ(reader.recognize(testing::Solid(5, 5, White), style), '.');
    EXPECT_EQ(reader.recognize(Picture(), style), '.');
}

TEST(ParseNumber, DigitsWithEverythingElseSkipped) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"-12", -12}, {"1.2", 12}, {"1-2", 12}, {"", 0}, {".", 0}, {"-", 0}, {"0", 0}, {"007", 7},
        {"(3x4)", 34}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"4294967297", 1}, {"+5", 5},
    };
    // The cases show every non-digit dropped and only a leading '-' making the value negative.
    // Overflow wraps modulo 2^32: 4294967297 is 2^32 + 1 and reads as 1.
    for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zandrel
