/*
 * Checks Picture, a pixel buffer of 1, 4, 8, 24 or 32 bits per pixel: which sizes and depths
 * create refuses, rows padded to whole four-byte words, reads and writes outside the picture
 * ignored, moves and clones, pixels lent from outside and handed back through a keeper, and
 * paletted pixels read through the palette. Comparing with Rgb fixes the byte order too: a 32-bit
 * pixel keeps red in its third byte, and a palette entry lists blue, green, red.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <utility>

namespace zandrel::platform {
namespace {

// The last case asks for 2^40 pixels of four bytes each; depths 16 and 2 are refused even at a
// size that 24 and 8 bits accept.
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
    // Five pixels of three bytes make 15 bytes, padded to 16; a one-bit row of three pixels takes
    // one byte, padded to 4.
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

TEST(Picture, LentPixelsAreReadInPlaceAndGoBackWithThePicture) {
    std::vector<uint8_t> frame(16 * 3, 0);  // 3 rows of 16 bytes: 3 pixels and 4 spare bytes each
    frame[16 * 2 + 4 * 1 + 2] = 200;         // red of pixel (1, 2)
    int givenBack = 0;
    // Each keeper points at the frame, but its deleter only counts, so givenBack shows when a
    // picture lets go of the pixels while the vector keeps owning them.
    const auto keeper = [&] { return std::shared_ptr<void>(frame.data(), [&](void*) { ++givenBack; }); };

    Picture lent = Picture::lend(3, 3, 16, frame.data(), keeper());
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent.bitsPerPixel(), 32);
    EXPECT_EQ(lent.stride(), 16u);
    EXPECT_EQ(lent.row(1), frame.data() + 16) << "no copy";
    EXPECT_EQ(lent.pixel(1, 2), Rgb(200, 0, 0));

    Picture copy = lent.clone();
    Picture moved = std::move(lent);
    EXPECT_EQ(givenBack, 0) << "a move keeps the pixels lent";
    moved.reset();
    EXPECT_EQ(givenBack, 1) << "the picture going gives them back";
    frame[16 * 2 + 4 * 1 + 2] = 7;
    EXPECT_EQ(copy.pixel(1, 2), Rgb(200, 0, 0)) << "a clone owns its pixels";

    Picture other = Picture::lend(3, 3, 16, frame.data(), keeper());
    other = Picture::create(1, 1, 32);
    EXPECT_EQ(givenBack, 2) << "so does replacing it";

    // Five 32-bit pixels need 20 bytes, more than a stride of 16; 14 is no multiple of four; 16384
    // bytes by 65536 rows is 2^30 bytes.
    const struct {
        int32_t width, height;
        uint32_t stride;
        bool bits;
        const char* why;
    } refused[] = {
        {0, 3, 16, true, "no width"},      {3, 0, 16, true, "no height"},
        {5, 3, 16, true, "row too long"},  {3, 3, 14, true, "stride not whole words"},
        {3, 3, 16, false, "no bits"},      {4096, 65536, 16384, true, "too many bytes"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(Picture::lend(r.width, r.height, r.stride, r.bits ? frame.data() : nullptr, keeper())) << r.why;
    EXPECT_EQ(givenBack, 2 + int(std::size(refused))) << "a refused loan gives the keeper back at once";
}

TEST(Picture, PalettedPixelsReadThroughThePalette) {
    Picture p = Picture::create(10, 1, 4);
    p.palette()[0xA] = RgbQuad{3, 2, 1, 0};
    // With four bits, pixel 4 is the high nibble of byte 2, here 0, so it reads as 0.
    p.row(0)[2] = 0x0A;  // pixel 5 is the low nibble of byte 2
    EXPECT_EQ(p.pixel(5, 0), Rgb(1, 2, 3));
    EXPECT_EQ(p.pixel(4, 0), 0u);
}

}  // namespace
}  // namespace zandrel::platform
