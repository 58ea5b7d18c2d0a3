#include "imaging/BmpFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/DibImage.h"
#include "imaging/Mirror.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

std::vector<uint8_t> Saved(const Picture& p, const testing::TempDir& dir) {
    const auto path = (dir.path() / "p.bmp").string();
    EXPECT_TRUE(SaveBitmapFile(p, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(BmpFile, SavedPicturesReadBack) {
    testing::TempDir dir;
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8), uint16_t(24), uint16_t(32)}) {
        Picture p = Picture::create(7, 5, bits);
        for (int32_t y = 0; y < 5; ++y)
            for (uint32_t k = 0; k < p.stride(); ++k) p.row(y)[k] = uint8_t(k * 29 + y * 3);
        for (size_t i = 0; i < p.palette().size(); ++i) p.palette()[i] = RgbQuad{uint8_t(i * 5), 7, uint8_t(255 - i), 0};
        const std::vector<uint8_t> bytes = Saved(p, dir);
        const BmpReadResult back = ReadBmp(bytes.data(), bytes.size());
        ASSERT_TRUE(back.error.empty()) << back.error;
        ASSERT_EQ(back.picture.bitsPerPixel(), bits == 32 ? 24 : bits);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(back.picture.pixel(x, y), p.pixel(x, y)) << bits;
    }
    EXPECT_FALSE(SaveBitmapFile(Picture(), (dir.path() / "none.bmp").string().c_str()));
}

TEST(BmpFile, MalformedDataGivesAMessageNotACrash) {
    testing::TempDir dir;
    const std::vector<uint8_t> good = Saved(testing::Gradient(6, 4, 24), dir);
    const auto with = [&](size_t at, std::vector<uint8_t> patch) {
        std::vector<uint8_t> b = good;
        for (size_t k = 0; k < patch.size(); ++k) b[at + k] = patch[k];
        return b;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 30),   // cut in the header
        std::vector<uint8_t>(good.begin(), good.end() - 1),      // cut in the pixels
        with(0, {'P', 'K'}),                                     // not a BMP
        with(14 + 4, {0, 0, 0, 0}),                              // width 0
        with(14 + 4, {0xFF, 0xFF, 0xFF, 0x7F}),                  // absurd width
        with(14 + 8, {0xFF, 0xFF, 0xFF, 0x7F}),                  // absurd height
        with(14 + 14, {16, 0}),                                  // 16 bits per pixel
        with(14 + 16, {1, 0, 0, 0}),                             // run-length compressed
        with(10, {0xF0, 0xFF, 0xFF, 0xFF}),                      // pixel offset past the end
        with(14, {0xFF, 0xFF, 0, 0}),                            // header size past the end
    };
    for (size_t k = 0; k < bad.size(); ++k) {
        const BmpReadResult r = ReadBmp(bad[k].data(), bad[k].size());
        EXPECT_TRUE(r.picture.isNull()) << k;
        EXPECT_FALSE(r.error.empty()) << k;
    }
    EXPECT_TRUE(ReadBmp(nullptr, 100).picture.isNull());
}

TEST(BmpFile, TopDownFilesAreRead) {
    testing::TempDir dir;
    const Picture p = testing::Gradient(5, 3, 24);
    std::vector<uint8_t> b = Saved(p, dir);
    // Turn the stored rows around and mark the height negative.
    const size_t stride = 16, offset = 54;
    std::vector<uint8_t> rows(b.begin() + offset, b.end());
    for (size_t r = 0; r < 3; ++r) std::copy(rows.begin() + (2 - r) * stride, rows.begin() + (3 - r) * stride, b.begin() + offset + r * stride);
    const int32_t negative = -3;
    std::memcpy(b.data() + 14 + 8, &negative, 4);
    const BmpReadResult r = ReadBmp(b.data(), b.size());
    ASSERT_TRUE(r.error.empty()) << r.error;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(r.picture.pixel(x, y), p.pixel(x, y));
}

TEST(MirrorBitmap, Kinds) {
    const Picture source = testing::Gradient(5, 4, 24);
    struct Case {
        int32_t kind;
        bool flipX, flipY;
    } cases[] = {{1, false, true}, {2, true, false}, {3, true, true}, {0, false, false}, {9, false, false}};
    for (const Case& c : cases) {
        Picture p = source.clone();
        EXPECT_TRUE(MirrorBitmap(p, c.kind));
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(p.pixel(x, y), source.pixel(c.flipX ? 4 - x : x, c.flipY ? 3 - y : y)) << c.kind;
    }
    Picture twice = source.clone();
    MirrorBitmap(twice, 2);
    MirrorBitmap(twice, 2);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(twice.pixel(x, y), source.pixel(x, y));
}

}  // namespace
}  // namespace zandrel
