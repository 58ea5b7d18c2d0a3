/*
 * Checks PictureChecksum against fixed values and against a bit-by-bit reference update. The
 * checksum starts at all ones and folds in the blue, green and red bytes of each 24- or 32-bit
 * pixel, row by row. Padding bytes and the fourth byte of 32-bit pixels are never fed. A paletted
 * picture keeps the start value, and a null picture fails. ChecksumOf is checked on frame cuts,
 * where pixels outside the frame read black.
 */
#include "imaging/Checksum.h"

#include <gtest/gtest.h>

#include <random>

#include "imaging/Frame.h"
#include "support/Pictures.h"

namespace zandrel {
namespace {

// The update written out byte by byte, bit by bit, without tables.
uint32_t ReferenceChecksum(const Picture& p) {
    // This start value is also the result when no byte is fed, as the paletted picture and the
    // empty rectangle show below.
    uint32_t out = 0xFFFFFFFF;
    for (int32_t y = 0; y < p.height(); ++y)
        for (int32_t x = 0; x < p.width(); ++x) {
            const ColorRef c = p.pixel(x, y);
            // Bytes go in blue, green, red order, so a 32-bit pixel and a 24-bit pixel of the same
            // colour give the same result.
            for (uint8_t b : {BlueOf(c), GreenOf(c), RedOf(c)}) {
                uint32_t t = (out ^ b) & 0xFF;
                // Eight single-bit shifts of the low byte, mixing in the constant whenever the low
                // bit is set, stand in for a lookup table.
                for (int k = 0; k < 8; ++k) t = (t & 1) ? 0xEDB88320u ^ (t >> 1) : t >> 1;
                // The complement is taken after every byte, not once at the end, and
                // PictureChecksum must do the same to match.
                out = ~(t ^ (out >> 8));
            }
        }
    return out;
}

TEST(PictureChecksum, KnownValues) {
    struct Case {
        ColorRef color;
        uint16_t bits;
        uint32_t expected;
    } cases[] = {
        {Rgb(0, 0, 0), 24, 0x6C9A2460},
        {Rgb(255, 255, 255), 24, 0x6C240272},
        {Rgb(0, 0, 0), 32, 0x6C9A2460},  // the fourth byte of a 32-bit pixel is not fed
        {Rgb(255, 255, 255), 32, 0x6C240272},
    };
    for (const Case& c : cases) {
        uint32_t out = 0;
        ASSERT_TRUE(PictureChecksum(testing::Solid(1, 1, c.color, c.bits), out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PictureChecksum, MatchesTheByteByByteUpdateForAnySize) {
    std::mt19937 rng(99);
    for (int32_t w : {1, 2, 3, 5, 8, 11, 100}) {
        for (uint16_t bits : {uint16_t(24), uint16_t(32)}) {
            // Heights run 1 + w % 7, so 2, 3, 4, 6, 2, 5 and 3. The 24-bit rows of widths 1, 2, 3,
            // 5 and 11 need padding, so this also checks that padding is skipped.
            const Picture p = testing::Noise(rng, w, 1 + w % 7, 256, bits);
            uint32_t out = 0;
            ASSERT_TRUE(PictureChecksum(p, out));
            EXPECT_EQ(out, ReferenceChecksum(p)) << w << " wide, " << bits << " bits";
        }
    }
}

TEST(PictureChecksum, RowOrderAndPaddingMatter) {
    Picture a = testing::Solid(2, 2, Rgb(0, 0, 0), 24), b = testing::Solid(2, 2, Rgb(0, 0, 0), 24);
    a.setPixel(0, 0, Rgb(9, 9, 9));
    b.setPixel(0, 1, Rgb(9, 9, 9));
    uint32_t ca, cb;
    PictureChecksum(a, ca);
    PictureChecksum(b, cb);
    EXPECT_NE(ca, cb);
    // A 2-wide 24-bit row holds 6 pixel bytes and is padded to 8, so index 6 is the first padding
    // byte.
    a.row(0)[6] = 0xEE;  // a padding byte is not part of the picture
    uint32_t again;
    PictureChecksum(a, again);
    EXPECT_EQ(again, ca);
}

TEST(PictureChecksum, PalettedAndMissingPictures) {
    uint32_t out = 0;
    EXPECT_TRUE(PictureChecksum(Picture::create(3, 3, 8), out));
    // A paletted picture is accepted but contributes nothing, so the start value comes back.
    EXPECT_EQ(out, 0xFFFFFFFFu);
    out = 0;
    EXPECT_FALSE(PictureChecksum(Picture(), out));
    // A null picture returns false but still sets out to the start value.
    EXPECT_EQ(out, 0xFFFFFFFFu);
}

TEST(ChecksumOf, ARegionOfAFrame) {
    const Frame frame(testing::Solid(10, 10, Rgb(255, 255, 255)));
    EXPECT_EQ(ChecksumOf(frame.cut(Rect{4, 4, 4, 4})), 0x6C240272u);
    // Rect is inclusive, so {-1, 0, -1, 0} is one pixel lying wholly outside the frame; it reads
    // black and matches the 1x1 black value above.
    EXPECT_EQ(ChecksumOf(frame.cut(Rect{-1, 0, -1, 0})), 0x6C9A2460u);  // outside: black
    EXPECT_EQ(ChecksumOf(frame.cut(Rect{5, 5, 4, 4})), 0xFFFFFFFFu);    // empty rectangle
}

}  // namespace
}  // namespace zandrel
