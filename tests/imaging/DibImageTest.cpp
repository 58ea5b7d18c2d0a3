/*
 * Tests DibImage, which holds one block with a 40-byte header, then a palette, then rows stored
 * bottom-up, each padded to a multiple of 4 bytes. Create chooses the depth and lays out the
 * block. Pixel and index access work in storage coordinates: reads outside the picture fall back
 * to the block's first pixel bytes, and writes outside are ignored. Paletted writes go through a
 * cached nearest-colour search. The tests also cover flips and mirrors, conversion to and from
 * Picture, TakeOver, BMP saving through Encode, and a StdioFile without a stream.
 */
#include "imaging/DibImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/Pictures.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

struct CreateCase {
    // bitsIn is the requested depth, bitsOut the depth Create settles on, stride the bytes per
    // row, and colors the number of palette entries.
    uint32_t width, height, bitsIn;
    uint16_t bitsOut;
    uint32_t stride, colors;
};

class DibImageCreate : public ::testing::TestWithParam<CreateCase> {};

TEST_P(DibImageCreate, NormalisesDepthAndLaysOutTheBlock) {
    const CreateCase c = GetParam();
    DibImage image;
    uint8_t* block = image.Create(c.width, c.height, c.bitsIn, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(image.BitsPerPixel(), c.bitsOut);
    EXPECT_EQ(image.RowStride(), c.stride);
    EXPECT_EQ(image.ImageSize(), c.stride * c.height);
    EXPECT_EQ(image.ColorsUsed(), c.colors);
    EXPECT_EQ(image.IsPaletted(), c.colors != 0);
    // Pixel rows start after the 40-byte header and 4 bytes per palette entry. Asking for row
    // height, one past the last, gives null.
    EXPECT_EQ(image.RowBits(0), block + 40 + 4 * c.colors);
    EXPECT_EQ(image.RowBits(c.height), nullptr);
    for (uint32_t i = 0; i < c.colors; ++i) EXPECT_EQ(image.PaletteColor(uint8_t(i)), RgbQuad{});
    // The block's own header mirrors the fields.
    int32_t width;
    uint16_t bits;
    // The block's own header stores the width at offset 4 and the bit count at offset 14.
    std::memcpy(&width, block + 4, 4);
    std::memcpy(&bits, block + 14, 2);
    EXPECT_EQ(uint32_t(width), c.width);
    EXPECT_EQ(bits, c.bitsOut);
}

// Depths round up: 2 becomes 4 with 16 colours, 9 x 4 bits = 36 bits = 5 bytes, padded to 8. 5
// becomes 8 with 256 colours, 9 bytes padded to 12. 0 becomes 1 bit, 33 bits = 5 bytes, padded to
// 8. 32 becomes 24, 15 bytes padded to 16.
INSTANTIATE_TEST_SUITE_P(Depths, DibImageCreate,
                         ::testing::Values(CreateCase{1, 1, 24, 24, 4, 0},      // 3 bytes + 1 padding
                                           CreateCase{103, 2, 24, 24, 312, 0},  // 309 + 3 padding
                                           CreateCase{5, 3, 32, 24, 16, 0},     // screens' 32 bits become 24
                                           CreateCase{9, 2, 2, 4, 8, 16},
                                           CreateCase{9, 2, 5, 8, 12, 256},
                                           CreateCase{33, 1, 0, 1, 8, 2},
                                           CreateCase{8, 1, 1, 1, 4, 2}));

TEST(DibImage, CreateWithZeroSizeFailsAndEmptiesTheImage) {
    DibImage image;
    ASSERT_NE(image.Create(4, 4, 24, 0), nullptr);
    // A failed Create also drops the earlier 4x4 block, leaving the image invalid.
    EXPECT_EQ(image.Create(0, 5, 24, 0), nullptr);
    EXPECT_STREQ(image.LastError(), "DibImage::Create : width and height must be greater than zero");
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.RowBits(0), nullptr);
    EXPECT_EQ(image.Create(5, 0, 24, 0), nullptr);
}

TEST(DibImage, CreateTooLargeReportsAllocationFailure) {
    DibImage image;
    // The request is rejected with the allocation message rather than the zero-size one.
    EXPECT_EQ(image.Create(0xFFFFFFFFu, 0xFFFFFFFFu, 24, 0), nullptr);
    EXPECT_STREQ(image.LastError(), "DibImage::Create can't allocate memory");
    EXPECT_FALSE(image.IsValid());
}

TEST(DibImage, PixelAccessInStorageCoordinates) {
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2, 24, 0));
    // Stored bytes are blue, green, red, so the red of 0x000000FF lands in the third byte of
    // storage row 0, the bottom row.
    image.WritePixel(0, 0, 0x000000FF);  // pure red
    const uint8_t* bottom = image.RowBits(0);
    EXPECT_EQ(bottom[0], 0x00);
    EXPECT_EQ(bottom[1], 0x00);
    EXPECT_EQ(bottom[2], 0xFF);
    // Outside the picture: the bottom-left pixel's colour; writes are ignored.
    image.WritePixel(-1, 0, 0x00FFFFFF);
    image.WritePixel(3, 1, 0x00FFFFFF);
    // Both outside writes were ignored. Outside reads return storage pixel (0, 0), still the red
    // written above.
    EXPECT_EQ(image.ReadPixel(-1, 0), (RgbQuad{0, 0, 0xFF, 0}));
    EXPECT_EQ(image.ReadPixel(99, 99), (RgbQuad{0, 0, 0xFF, 0}));
    DibImage empty;
    // An image without a block reads an all-zero quad.
    EXPECT_EQ(empty.ReadPixel(0, 0), RgbQuad{});
}

TEST(DibImage, IndexedPixelsAtEveryDepth) {
    for (uint32_t bits : {1u, 4u, 8u}) {
        SCOPED_TRACE(bits);
        DibImage image;
        ASSERT_TRUE(image.Create(13, 3, bits, 0));
        // top is the highest index at each depth: 1, 15 or 255.
        const uint8_t top = uint8_t((1u << bits) - 1);
        // Thirteen pixels end part-way through a byte at 1 and 4 bits, so this also checks the
        // packing at the row's end.
        for (int32_t x = 0; x < 13; ++x) image.WriteIndex(x, 1, uint8_t(x % 2 ? top : 0));
        for (int32_t x = 0; x < 13; ++x) EXPECT_EQ(image.ReadIndex(x, 1), x % 2 ? top : 0) << x;
        // Outside: the first byte of the pixel area, whatever the depth.
        image.RowBits(0)[0] = 0x5A;
        // An outside index read returns the whole first byte of the pixel area, not masked to the
        // depth.
        EXPECT_EQ(image.ReadIndex(-3, 0), 0x5A);
        image.WriteIndex(13, 1, 1);  // ignored
    }
}

TEST(DibImage, NearestPaletteIndexTakesTheEarliestAndCaches) {
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 8, 0));
    std::vector<RgbQuad> palette(256, RgbQuad{255, 255, 255, 0});
    palette[3] = RgbQuad{10, 10, 10, 0};
    palette[7] = RgbQuad{10, 10, 10, 0};
    image.SetPaletteColors(palette.data(), 256);
    // Entries 3 and 7 are equally close, differing by 2 in one channel; the earlier index wins.
    EXPECT_EQ(image.NearestPaletteIndex(RgbQuad{12, 10, 10, 0}), 3);
    // The cache answers the same colour without looking at the palette again.
    palette[3] = RgbQuad{255, 255, 255, 0};
    // Writing into the block directly bypasses SetPaletteColors, so the cached answer survives.
    std::memcpy(const_cast<uint8_t*>(image.Block()) + 40, palette.data(), 4 * 256);
    EXPECT_EQ(image.NearestPaletteIndex(RgbQuad{12, 10, 10, 0}), 3);
    // SetPaletteColors drops the cache.
    image.SetPaletteColors(palette.data(), 256);
    // Entry 3 is now white, so a fresh search finds 7.
    EXPECT_EQ(image.NearestPaletteIndex(RgbQuad{12, 10, 10, 0}), 7);
    // On a paletted image WritePixel stores the nearest palette index.
    image.WritePixel(1, 1, Rgb(10, 10, 10));
    EXPECT_EQ(image.ReadIndex(1, 1), 7);
}

TEST(DibImage, FlipAndMirrorTwiceGiveBackThePicture) {
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8), uint16_t(24)}) {
        SCOPED_TRACE(bits);
        Picture source = Picture::create(11, 7, bits);
        for (int32_t y = 0; y < 7; ++y) {
            uint8_t* row = source.row(y);
            // Every byte of every row, padding included, gets a varying pattern, so each depth has
            // differing indices and colours.
            for (uint32_t k = 0; k < source.stride(); ++k) row[k] = uint8_t(k * 31 + y * 7);
        }
        for (size_t i = 0; i < source.palette().size(); ++i)
            source.palette()[i] = RgbQuad{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
        DibImage image;
        ASSERT_TRUE(image.LoadFromBitmap(source));
        ASSERT_TRUE(image.MirrorColumns());
        // Storage row 6 is the picture's top row, so after mirroring, storage (0, 6) holds picture
        // pixel (10, 0). Both branches check the same thing.
        if (bits == 24) EXPECT_EQ(ToColorRef(image.ReadPixel(0, 6)), source.pixel(10, 0));
        else EXPECT_EQ(ToColorRef(image.ReadPixel(0, 6)), source.pixel(10, 0));
        ASSERT_TRUE(image.FlipRows());
        // After the flip, storage row 0 holds the old top row, still mirrored.
        EXPECT_EQ(ToColorRef(image.ReadPixel(0, 0)), source.pixel(10, 0));
        ASSERT_TRUE(image.FlipRows());
        ASSERT_TRUE(image.MirrorColumns());
        // Each operation undoes itself when applied twice, so the picture comes back unchanged at
        // every depth.
        const Picture back = image.ToBitmap();
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 11; ++x) EXPECT_EQ(back.pixel(x, y), source.pixel(x, y)) << x << "," << y;
        DibImage empty;
        EXPECT_FALSE(empty.FlipRows());
        EXPECT_FALSE(empty.MirrorColumns());
    }
}

TEST(DibImage, LoadsThirtyTwoBitPicturesAsTwentyFourBitRowsBottomUp) {
    Picture p = testing::Gradient(5, 4, 32);
    DibImage image;
    ASSERT_TRUE(image.LoadFromBitmap(p));
    EXPECT_EQ(image.BitsPerPixel(), 24);
    // 32-bit pictures load as 24-bit, and storage row 0 is the picture's bottom row, y = 3.
    EXPECT_EQ(ToColorRef(image.ReadPixel(2, 0)), p.pixel(2, 3));  // storage row 0 = bottom row
    const Picture back = image.ToBitmap();
    EXPECT_EQ(back.bitsPerPixel(), 24);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), p.pixel(x, y));
    // Loading a null picture fails and drops the block loaded before it.
    EXPECT_FALSE(image.LoadFromBitmap(Picture()));
    EXPECT_FALSE(image.IsValid());
}

TEST(DibImage, TakeOverMovesTheBlockAndEmptiesTheOther) {
    DibImage a, b;
    ASSERT_TRUE(b.Create(6, 5, 8, 0));
    const uint8_t* block = b.Block();
    ASSERT_TRUE(a.TakeOver(b));
    // TakeOver hands over the same block pointer and resets the source's fields to those of an
    // empty image.
    EXPECT_EQ(a.Block(), block);
    EXPECT_EQ(a.Width(), 6);
    // An 8-bit image has 256 palette entries.
    EXPECT_EQ(a.ColorsUsed(), 256u);
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.ColorsUsed(), 0u);
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(DibImage, SaveBmpWritesTheDocumentedLayout) {
    testing::TempDir dir;
    DibImage image;
    ASSERT_TRUE(image.Create(13, 11, 24, 0));
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 13; ++x) image.WritePixel(x, y, Rgb(uint8_t(x), uint8_t(y), 200));
    const auto path = dir.path() / "picture.bmp";
    ASSERT_TRUE(image.SaveBmp(path.string().c_str(), DibImage::FormatBmp));
    const std::vector<uint8_t> bytes = ReadAll(path);
    // 13 pixels x 3 bytes = 39, padded to 40; 40 x 11 = 440; adding the 14-byte file header and
    // the 40-byte info header gives 494.
    ASSERT_EQ(bytes.size(), 494u);  // 14 + 40 + 40 x 11
    const auto le32 = [&](size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24); };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // File size 494, reserved field 0, and pixel data at offset 54, since a 24-bit image has no
    // palette.
    EXPECT_EQ(le32(2), 494u);
    EXPECT_EQ(le32(6), 0u);
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    // Both resolution fields hold the same value.
    EXPECT_EQ(le32(14 + 24), 3780u);
    EXPECT_EQ(le32(14 + 28), 3780u);
    EXPECT_EQ(le32(14 + 36), 0u);
    // First stored row is the bottom one: pixel (1, 0) of storage is blue 200, green 0, red 1.
    EXPECT_EQ(bytes[54 + 3], 200);
    EXPECT_EQ(bytes[54 + 4], 0);
    EXPECT_EQ(bytes[54 + 5], 1);
}

TEST(DibImage, SaveAndEncodeFailures) {
    testing::TempDir dir;
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 24, 0));
    const auto path = dir.path() / "unknown.bmp";
    // Format 0 is not a known format.
    EXPECT_FALSE(image.SaveBmp(path.string().c_str(), 0));
    EXPECT_STREQ(image.LastError(), "Encode: Unknown format");
    // A failed save leaves nothing: no empty file, no temporary.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    EXPECT_FALSE(image.Encode(nullptr, DibImage::FormatBmp));
    EXPECT_STREQ(image.LastError(), "null file handler");

    DibImage empty;
    const auto emptyPath = dir.path() / "empty.bmp";
    { std::ofstream(emptyPath) << "old content"; }
    EXPECT_FALSE(empty.SaveBmp(emptyPath.string().c_str(), DibImage::FormatBmp));
    // An empty image fails before the existing file is touched, so its old content stays.
    EXPECT_STREQ(empty.LastError(), "null image!!!");
    // and the file it was to replace stays as it was.
    EXPECT_EQ(std::filesystem::file_size(emptyPath), std::string("old content").size());

    // Saving into folders that do not exist fails.
    EXPECT_FALSE(image.SaveBmp((dir.path() / "no" / "such" / "folder.bmp").string().c_str(), DibImage::FormatBmp));
}

// A file that takes no bytes, as a full disk would.
class FullFile : public StdioFile {
public:
    // Reports that no bytes were taken, which Encode must treat as a failed write.
    size_t Write(const void*, size_t, size_t) override { return 0; }
};

TEST(DibImage, AShortWriteIsAFailedSave) {
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 24, 0));
    FullFile full;
    EXPECT_FALSE(image.Encode(&full, DibImage::FormatBmp));
    EXPECT_STREQ(image.LastError(), "write failed");
}

TEST(StdioFile, WithoutAStreamEveryOperationIsHarmless) {
    StdioFile none;
    char buffer[4];
    // Without a stream, Close reports success. Size, ErrorState and GetByte return -1, and AtEnd
    // reports true.
    EXPECT_TRUE(none.Close());
    EXPECT_EQ(none.Read(buffer, 1, 4), 0u);
    EXPECT_EQ(none.Write(buffer, 1, 4), 0u);
    EXPECT_FALSE(none.Seek(0, SEEK_SET));
    EXPECT_EQ(none.Tell(), 0);
    EXPECT_EQ(none.Size(), -1);
    EXPECT_FALSE(none.Flush());
    EXPECT_TRUE(none.AtEnd());
    EXPECT_EQ(none.ErrorState(), -1);
    EXPECT_FALSE(none.PutByte(1));
    EXPECT_EQ(none.GetByte(), -1);
}

TEST(StdioFile, ReadsWritesAndMeasuresAStream) {
    testing::TempDir dir;
    const auto path = dir.path() / "bytes.bin";
    std::FILE* f = std::fopen(path.string().c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    {
        StdioFile file(f, true);
        EXPECT_TRUE(file.PutByte(0xAB));
        EXPECT_EQ(file.Write("xyz", 1, 3), 3u);
        // Size is 4 and the position stays at the end, as Tell shows.
        EXPECT_EQ(file.Size(), 4);
        EXPECT_EQ(file.Tell(), 4);
        EXPECT_TRUE(file.Seek(0, SEEK_SET));
        EXPECT_EQ(file.GetByte(), 0xAB);
        EXPECT_TRUE(file.Close());
        // Closing a second time finds nothing to close and still returns true.
        EXPECT_TRUE(file.Close());  // already closed: nothing to do
    }
}

}  // namespace
}  // namespace zandrel
