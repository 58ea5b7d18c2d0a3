#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <utility>

namespace zandrel::platform {
namespace {

TEST(Picture, CreateRefusesWhatItCannotHold) {
    struct Case {
        int32_t w, h;
        uint16_t bits;
        bool ok;
    } cases[] = {
        {1, 1, 32, true}, {5, 5, 24, true}, {5, 5, 8, true}, {5, 5, 4, true}, {5, 5, 1, true},
        {0, 5, 24, false}, {5, -1, 24, false}, {5, 5, 16, false}, {5, 5, 2, false},
        {1 << 20, 1 << 20, 32, false},  // far more bytes than any screen
    };
    for (const Case& c : cases) EXPECT_EQ(!Picture::create(c.w, c.h, c.bits).isNull(), c.ok) << c.w << "x" << c.h << "@" << c.bits;
}

TEST(Picture, RowsArePaddedAndBoundsChecked) {
    Picture p = Picture::create(5, 3, 24);
    EXPECT_EQ(p.stride(), 16u);
    EXPECT_NE(p.row(2), nullptr);
    EXPECT_EQ(p.row(3), nullptr);
    EXPECT_EQ(p.row(-1), nullptr);
    p.setPixel(4, 2, Rgb(1, 2, 3));
    p.setPixel(5, 2, Rgb(9, 9, 9));  // outside: ignored
    EXPECT_EQ(p.pixel(4, 2), Rgb(1, 2, 3));
    EXPECT_EQ(p.pixel(-1, 0), 0u);
    EXPECT_EQ(Picture::create(3, 1, 1).stride(), 4u);
    EXPECT_EQ(Picture::create(9, 1, 4).palette().size(), 16u);
}

TEST(Picture, MovingHandsOverTheOwnership) {
    Picture a = Picture::create(4, 4, 32);
    a.fill(Rgb(10, 20, 30));
    Picture b = std::move(a);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.pixel(3, 3), Rgb(10, 20, 30));
    Picture c = b.clone();
    b.reset();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(c.pixel(0, 0), Rgb(10, 20, 30));
}

TEST(Picture, PalettedPixelsReadThroughThePalette) {
    Picture p = Picture::create(10, 1, 4);
    p.palette()[0xA] = RgbQuad{3, 2, 1, 0};
    p.row(0)[2] = 0x0A;  // pixel 5 is the low nibble of byte 2
    EXPECT_EQ(p.pixel(5, 0), Rgb(1, 2, 3));
    EXPECT_EQ(p.pixel(4, 0), 0u);
}

}  // namespace
}  // namespace zandrel::platform
