// White-transparent drawing, its half-tone stretch, block copies and the off-screen
// buffer.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/Pictures.h"
#include "ui/Blit.h"
#include "ui/OffscreenSurface.h"
#include "ui/TransparentPicture.h"

namespace zandrel {
namespace {

using testing::Gradient;
using testing::Solid;

// Only pure white is transparent; the other colours are plain ink for checking which pixels were
// drawn.
constexpr ColorRef White = Rgb(255, 255, 255);
constexpr ColorRef Grey = Rgb(40, 40, 40);
constexpr ColorRef Red = Rgb(200, 0, 0);
constexpr ColorRef Blue = Rgb(0, 0, 240);

// A 4 x 3 picture: white border columns 0 and 3, red in columns 1 and 2, except an
// almost-white pixel that must not count as transparent.
Picture Sprite(uint16_t bits) {
    // Built at the given bit depth, so the same sprite checks both 24-bit and 32-bit sources.
    Picture p = Solid(4, 3, White, bits);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 1; x <= 2; ++x) p.setPixel(x, y, Red);
    // One step off white, to show that transparency needs an exact match.
    p.setPixel(1, 1, Rgb(255, 255, 254));
    return p;
}

// Placed at (2, 3): sprite (1, 0) lands at (3, 3), the almost-white sprite (1, 1) at (3, 4), and
// the white border pixel (3, 2) at (5, 5).
TEST(DrawTransparent, WhiteLeavesTheDestinationAndEverythingElseShows) {
    for (uint16_t bits : {24, 32}) {
        Picture dc = Solid(10, 10, Grey);
        DrawTransparent(dc, Sprite(bits), 2, 3);
        EXPECT_EQ(dc.pixel(2, 3), Grey) << bits;  // white: transparent
        EXPECT_EQ(dc.pixel(5, 5), Grey) << bits;
        EXPECT_EQ(dc.pixel(3, 3), Red) << bits;
        EXPECT_EQ(dc.pixel(4, 5), Red) << bits;
        EXPECT_EQ(dc.pixel(3, 4), Rgb(255, 255, 254)) << bits;  // not pure white: drawn
        EXPECT_EQ(dc.pixel(1, 3), Grey) << bits;                // outside the picture
    }
}

// An 8-bit picture: index 0 is white, so pixel 0 is transparent; index 1 is blue and is drawn
// through the palette.
TEST(DrawTransparent, APalettedPictureDrawsThroughItsPalette) {
    Picture p = Picture::create(2, 1, 8);
    p.palette()[0] = ToRgbQuad(White);
    p.palette()[1] = ToRgbQuad(Blue);
    p.row(0)[1] = 1;
    Picture dc = Solid(3, 1, Grey);
    DrawTransparent(dc, p, 1, 0);
    EXPECT_EQ(dc.pixel(1, 0), Grey);
    EXPECT_EQ(dc.pixel(2, 0), Blue);
}

// The INT32_MIN and INT32_MAX positions check that clipping arithmetic cannot wrap a far-away
// picture back onto the destination. Both the plain and the stretched draw are tried at each
// position.
TEST(DrawTransparent, PartsOutsideTheDestinationAreLeftOut) {
    // Placed wholly outside: nothing changes, whatever the distance.
    const Point outside[] = {{-4, 0}, {10, 0}, {0, -3}, {0, 10}, {-100000, 5}, {INT32_MIN, INT32_MIN},
                             {INT32_MAX, INT32_MAX}, {INT32_MAX, 0}};
    for (Point at : outside) {
        Picture dc = Solid(10, 10, Grey);
        DrawTransparent(dc, Sprite(24), at.x, at.y);
        DrawTransparentStretched(dc, Sprite(24), at.x, at.y, 4, 3);
        EXPECT_EQ(testing::CountColor(dc, Rect{0, 0, 9, 9}, Grey), 100) << at.x << "," << at.y;
    }
    // Across the top-left corner: only the part inside is drawn.
    Picture dc = Solid(10, 10, Grey);
    // At (-1, -1) only sprite columns 1 to 3 and rows 1 to 2 overlap. Column 3 is white, so four
    // pixels change: 100 - 4 grey remain.
    DrawTransparent(dc, Sprite(24), -1, -1);
    EXPECT_EQ(dc.pixel(0, 0), Rgb(255, 255, 254));  // sprite pixel (1, 1)
    EXPECT_EQ(dc.pixel(1, 0), Red);
    EXPECT_EQ(dc.pixel(2, 0), Grey);
    EXPECT_EQ(testing::CountColor(dc, Rect{0, 0, 9, 9}, Grey), 100 - 4);
}

// An odd size with scattered white pixels: a stretch to the same size must match the plain draw
// pixel for pixel, transparency included.
TEST(DrawTransparentStretched, AtItsOwnSizeItDrawsWhatDrawDraws) {
    Picture sprite = Gradient(37, 23, 24);
    for (int32_t y = 0; y < 23; y += 3)
        for (int32_t x = 0; x < 37; x += 2) sprite.setPixel(x, y, White);
    Picture a = Solid(50, 40, Grey), b = Solid(50, 40, Grey);
    DrawTransparent(a, sprite, 5, 7);
    DrawTransparentStretched(b, sprite, 5, 7, 37, 23);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 50; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// 4 x 2 into 2 x 1 averages each 2 x 2 block. Blue is (30 + 50 + 70 + 91) / 4 = 60. In the second
// block each white pixel counts as the destination (0, 0, 200): red (200 + 0) / 4 = 50, blue (3 *
// 200) / 4 = 150.
TEST(DrawTransparentStretched, HalvingAveragesEachTwoByTwoBlock) {
    Picture src = Picture::create(4, 2, 24);
    src.setPixel(0, 0, Rgb(10, 20, 30));
    src.setPixel(1, 0, Rgb(30, 40, 50));
    src.setPixel(0, 1, Rgb(50, 60, 70));
    src.setPixel(1, 1, Rgb(70, 80, 91));
    src.setPixel(2, 0, Red);
    src.setPixel(3, 0, White);
    src.setPixel(2, 1, White);
    src.setPixel(3, 1, White);
    Picture dc = Solid(2, 1, Rgb(0, 0, 200));
    DrawTransparentStretched(dc, src, 0, 0, 2, 1);
    EXPECT_EQ(dc.pixel(0, 0), Rgb(40, 50, 60));  // (30 + 50 + 70 + 91) / 4 rounds down
    // One red pixel in four: the three white quarters show the destination.
    EXPECT_EQ(dc.pixel(1, 0), Rgb(50, 0, 150));
}

// 6 x 6 into 3 x 3: each destination pixel covers a 2 x 2 block, and only the block at (0, 0) has
// a non-white pixel. Every other pixel must stay grey.
TEST(DrawTransparentStretched, AllWhiteFootprintsLeaveTheDestination) {
    Picture src = Solid(6, 6, White, 24);
    src.setPixel(0, 0, Red);
    Picture dc = Solid(3, 3, Grey);
    DrawTransparentStretched(dc, src, 0, 0, 3, 3);
    EXPECT_NE(dc.pixel(0, 0), Grey);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            if (x || y) {
                EXPECT_EQ(dc.pixel(x, y), Grey) << x << "," << y;
            }
}

// Source column 1 is split between both destination columns, giving weights 2:1. Column 1 is (90 +
// 2 * 180) / 3 = 150, and in row 1 green is (90 + 2 * 30) / 3 = 50. Two rows into two keep each
// row separate.
TEST(DrawTransparentStretched, SqueezingOneAxisOnlyKeepsTheOther) {
    // 3 columns into 2: the middle column is shared half and half.
    Picture src = Picture::create(3, 2, 32);
    for (int32_t y = 0; y < 2; ++y) {
        src.setPixel(0, y, Rgb(0, 0, 0));
        src.setPixel(1, y, Rgb(90, 90, 90));
        src.setPixel(2, y, Rgb(180, y ? 30 : 180, 180));
    }
    Picture dc = Solid(2, 2, Grey);
    DrawTransparentStretched(dc, src, 0, 0, 2, 2);
    EXPECT_EQ(dc.pixel(0, 0), Rgb(30, 30, 30));  // (0 x 2 + 90 x 1) / 3
    EXPECT_EQ(dc.pixel(1, 0), Rgb(150, 150, 150));
    EXPECT_EQ(dc.pixel(1, 1), Rgb(150, 50, 150));  // rows stay apart
}

// 2 x 1 into 4 x 2: each source pixel fills a 2 x 2 block.
TEST(DrawTransparentStretched, EnlargingRepeatsPixels) {
    Picture src = Picture::create(2, 1, 24);
    src.setPixel(0, 0, Red);
    src.setPixel(1, 0, Blue);
    Picture dc = Solid(4, 2, Grey);
    DrawTransparentStretched(dc, src, 0, 0, 4, 2);
    EXPECT_EQ(dc.pixel(0, 1), Red);
    EXPECT_EQ(dc.pixel(1, 0), Red);
    EXPECT_EQ(dc.pixel(2, 1), Blue);
    EXPECT_EQ(dc.pixel(3, 0), Blue);
}

// An empty picture, a zero width and a negative height must each draw nothing.
TEST(DrawTransparentStretched, NothingForAnEmptyPictureOrSize) {
    Picture dc = Solid(4, 4, Grey);
    DrawTransparentStretched(dc, Picture(), 0, 0, 4, 4);
    DrawTransparentStretched(dc, Solid(2, 2, Red), 0, 0, 0, 4);
    DrawTransparentStretched(dc, Solid(2, 2, Red), 0, 0, 4, -1);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(dc.pixel(x, y), Grey);
}

// Destination (1 + i, 1 + j) takes source (-1 + i, 1 + j) over 5 x 4 pixels. Source column -1,
// column 3 and row 3 are outside the 3 x 3 source and read black. Destination pixels outside rows
// 1 to 4 and columns 1 to 5 are untouched.
TEST(CopyBlock, PartsOutsideTheSourceReadBlack) {
    Picture src = Solid(3, 3, Red, 24);
    Picture dc = Solid(6, 6, Grey);
    CopyBlock(dc, Point{1, 1}, src, Point{-1, 1}, 5, 4);
    EXPECT_EQ(dc.pixel(0, 0), Grey);   // outside the block
    EXPECT_EQ(dc.pixel(1, 1), 0u);     // source column -1
    EXPECT_EQ(dc.pixel(2, 1), Red);
    EXPECT_EQ(dc.pixel(4, 2), Red);    // source (2, 2)
    EXPECT_EQ(dc.pixel(5, 1), 0u);     // source column 3
    EXPECT_EQ(dc.pixel(2, 3), 0u);     // source row 3
    EXPECT_EQ(dc.pixel(2, 5), Grey);   // below the block
    // Extreme offsets must neither overflow into the destination nor read out of bounds; nothing
    // is written.
    CopyBlock(dc, Point{INT32_MIN, INT32_MAX}, src, Point{INT32_MAX, INT32_MIN}, 5, 5);  // nothing lands
    EXPECT_EQ(dc.pixel(2, 5), Grey);
}

// Drawing goes to a separate surface of the target's size, and the target is written only when the
// buffer is destroyed. A null target gives a null surface and stays null.
TEST(OffscreenSurface, TheTargetChangesOnlyWhenTheBufferGoes) {
    Picture target = Solid(5, 4, Grey, 24);
    {
        OffscreenSurface buffer(target);
        ASSERT_EQ(buffer.surface().width(), 5);
        ASSERT_EQ(buffer.surface().height(), 4);
        buffer.surface().fill(Blue);
        EXPECT_EQ(target.pixel(2, 2), Grey);
    }
    EXPECT_EQ(target.pixel(0, 0), Blue);
    EXPECT_EQ(target.pixel(4, 3), Blue);
    Picture none;
    { OffscreenSurface buffer(none); EXPECT_TRUE(buffer.surface().isNull()); }
    EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace zandrel
