/*
 * Tests the colour search helpers on a white picture with five dots of red 250. FindColorPixel
 * scans a bounded box column-first (mode 0) or row-first (mode 1), in one of two directions. It
 * writes the first match within the tolerance, or (-1, -1) if the search ran and found nothing.
 * CountColorPixels and CountColorIn count matches. IsolateColor paints matched pixels in the
 * target colour over a background, going through the palette for paletted pictures.
 */
#include "imaging/ColorSearch.h"

#include <gtest/gtest.h>

#include "support/Pictures.h"

namespace zandrel {
namespace {

using testing::Solid;

// 12 x 10 white picture with red pixels at (3, 2), (8, 2), (5, 6), (2, 7), (10, 9).
Picture Dots() {
    Picture p = Solid(12, 10, Rgb(255, 255, 255));
    // Red is 250 rather than 255, so a search for 255 needs a tolerance of at least 5;
    // CountColorPixels finds nothing at 4 and all five dots at 5.
    for (Point d : {Point{3, 2}, Point{8, 2}, Point{5, 6}, Point{2, 7}, Point{10, 9}}) p.setPixel(d.x, d.y, Rgb(250, 0, 0));
    return p;
}

TEST(FindColorPixel, ModesAndDirections) {
    struct Case {
        // x1 and y1 are excluded unless inclusive is set. Setting it adds the last row and column,
        // so with y1 = 9 the dot at (10, 9) is found only when inclusive.
        int32_t x0, y0, x1, y1, mode, direction;
        bool inclusive, found;
        Point expected;
    } cases[] = {
        {0, 0, 12, 10, 1, 0, false, true, {3, 2}},   // first row from the top, its leftmost
        {0, 0, 12, 10, 1, 1, false, true, {10, 9}},  // first row from the bottom
        {0, 0, 12, 9, 1, 1, false, true, {2, 7}},    // row 9 excluded
        {0, 0, 12, 9, 1, 1, true, true, {10, 9}},    // ... and included
        {0, 0, 12, 10, 0, 0, false, true, {2, 7}},   // leftmost
        {0, 0, 12, 10, 0, 1, false, true, {10, 9}},  // rightmost
        {0, 0, 10, 10, 0, 1, false, true, {8, 2}},   // column 10 excluded
        {4, 3, 6, 6, 0, 0, false, false, {-1, -1}},  // (5, 6) lies on the excluded row
        {4, 3, 6, 6, 0, 0, true, true, {5, 6}},
        {0, 0, 12, 10, 2, 0, false, false, {-1, -1}},  // unknown mode: nothing searched
        {0, 0, 12, 10, 0, 5, false, false, {-1, -1}},  // unknown direction
        {0, 0, 500, 500, 0, 0, false, true, {2, 7}},   // bounds limited to the picture
    };
    const Picture p = Dots();
    for (const Case& c : cases) {
        // out starts at 77, 77 so the test can tell a search that ran and missed, which writes
        // (-1, -1), from one that never started.
        Point out{77, 77};
        EXPECT_EQ(FindColorPixel(p, Rgb(255, 0, 0), 10, out, c.x0, c.y0, c.x1, c.y1, c.mode, c.direction, c.inclusive),
                  c.found);
        EXPECT_EQ(out, c.expected) << c.x0 << "," << c.y0 << " mode " << c.mode << " dir " << c.direction;
    }
    Point out{77, 77};
    // With tolerance 0, red 250 differs from 255 by 5, so nothing matches and out becomes (-1,
    // -1).
    EXPECT_FALSE(FindColorPixel(p, Rgb(255, 0, 0), 0, out, 0, 0, 12, 10, 0, 0, false));  // 250 is not 255
    EXPECT_EQ(out, (Point{-1, -1}));
}

TEST(FindColorPixel, StartPastThePictureLeavesOutAlone) {
    Point out{77, 77};
    // x0 = 12 equals the width and y0 = 10 equals the height, so these searches return false
    // without writing out.
    EXPECT_FALSE(FindColorPixel(Dots(), Rgb(250, 0, 0), 0, out, 12, 0, 20, 5, 0, 0, false));
    EXPECT_FALSE(FindColorPixel(Dots(), Rgb(250, 0, 0), 0, out, 0, 10, 5, 20, 0, 0, false));
    EXPECT_FALSE(FindColorPixel(Picture(), Rgb(250, 0, 0), 0, out, 0, 0, 5, 5, 0, 0, false));
    EXPECT_EQ(out, (Point{77, 77}));
}

TEST(CountColorPixels, CountsWithinTheTolerance) {
    const Picture p = Dots();
    EXPECT_EQ(CountColorPixels(p, Rgb(255, 0, 0), 4), 0);
    EXPECT_EQ(CountColorPixels(p, Rgb(255, 0, 0), 5), 5);
    // 12 x 10 = 120 pixels less the five dots leaves 115 white pixels.
    EXPECT_EQ(CountColorPixels(p, Rgb(255, 255, 255), 0), 115);
    EXPECT_EQ(CountColorPixels(Picture(), Rgb(0, 0, 0), 255), 0);
    // The inclusive box from (2, 2) to (8, 7) holds the dots at (3, 2), (8, 2), (5, 6) and (2, 7),
    // but not the one at (10, 9).
    EXPECT_EQ(CountColorIn(p, Rect{2, 2, 8, 7}, Rgb(250, 0, 0), 0), 4);
    // The 4 x 4 box covers 16 pixels; only (0, 0) is inside the picture and it is white, so the
    // other 15 read black.
    EXPECT_EQ(CountColorIn(p, Rect{-3, -3, 0, 0}, Rgb(0, 0, 0), 0), 15);  // outside reads black
}

TEST(IsolateColor, MakesATwoColourPicture) {
    Picture p = Dots();
    ASSERT_TRUE(IsolateColor(p, Rgb(255, 0, 0), Rgb(0, 0, 255), p, 5));  // same variable in and out
    // Matched pixels take the target colour 255, not their own 250.
    EXPECT_EQ(p.pixel(3, 2), Rgb(255, 0, 0));
    EXPECT_EQ(p.pixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(CountColorPixels(p, Rgb(255, 0, 0), 0), 5);
    Picture none;
    // The call returns false when no pixel matches, but it still fills the output with the
    // background: all 120 pixels.
    EXPECT_FALSE(IsolateColor(Dots(), Rgb(0, 255, 0), Rgb(1, 1, 1), none, 5));
    ASSERT_FALSE(none.isNull());  // still a picture, all background
    EXPECT_EQ(CountColorPixels(none, Rgb(1, 1, 1), 0), 120);
}

TEST(IsolateColor, PalettedPicturesGoThroughTheirPalette) {
    Picture p = Picture::create(4, 2, 8);
    p.palette()[0] = RgbQuad{0, 0, 0, 0};
    p.palette()[1] = RgbQuad{255, 255, 255, 0};
    p.palette()[2] = RgbQuad{0, 0, 250, 0};  // red 250
    p.row(0)[1] = 2;
    Picture out;
    // The output keeps the palette, so the target 255, 0, 0 is written as the nearest entry, index
    // 2, which reads back as red 250.
    ASSERT_TRUE(IsolateColor(p, Rgb(255, 0, 0), Rgb(255, 255, 255), out, 5));
    EXPECT_EQ(out.pixel(1, 0), Rgb(250, 0, 0));  // no exact red in the palette: the nearest entry
    EXPECT_EQ(out.pixel(0, 0), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace zandrel
