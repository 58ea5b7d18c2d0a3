/*
 * Checks that LoadPictureFile reads back, pixel for pixel, what SavePng and SaveBitmapFile wrote.
 * Missing, empty, foreign, cut short or malformed files must give a null picture and an error that
 * names the path. SavePng must refuse a null picture and a path in a folder that does not exist.
 */
#include "tools/common/PictureFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "imaging/BmpFile.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace zandrel::tools {
namespace {

TEST(PictureFile, PngAndBmpRoundTrip) {
    testing::TempDir dir;
    const Picture p = zandrel::testing::Gradient(37, 21, 32);
    const std::string png = (dir.path() / "p.png").string(), bmp = (dir.path() / "p.bmp").string();
    ASSERT_TRUE(SavePng(p, png));
    ASSERT_TRUE(SaveBitmapFile(p, bmp.c_str()));
    for (const std::string& path : {png, bmp}) {
        const PictureFileResult r = LoadPictureFile(path);
        ASSERT_TRUE(r.error.empty()) << r.error;
        // Every pixel must be equal exactly, for both formats.
        for (int32_t y = 0; y < 21; ++y)
            for (int32_t x = 0; x < 37; ++x) ASSERT_EQ(r.picture.pixel(x, y), p.pixel(x, y)) << path;
    }
}

TEST(PictureFile, BadFilesGiveAMessage) {
    testing::TempDir dir;
    const std::string png = (dir.path() / "p.png").string();
    ASSERT_TRUE(SavePng(zandrel::testing::Gradient(30, 30, 24), png));
    std::string bytes;
    {
        // A valid PNG's bytes, so that the cut-short cases begin with a real header.
        std::ifstream in(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = (dir.path() / name).string();
        // The temporary stream is closed at the end of the statement, before the path is returned
        // for loading.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    const std::string cases[] = {
        (dir.path() / "missing.png").string(),
        write("empty.png", ""),
        write("text.png", "hello, this is no picture"),
        write("truncated.png", bytes.substr(0, bytes.size() / 2)),
        write("header-only.png", bytes.substr(0, 40)),
        write("bad.bmp", "BM\x10\x00"),
    };
    for (const std::string& path : cases) {
        const PictureFileResult r = LoadPictureFile(path);
        EXPECT_TRUE(r.picture.isNull()) << path;
        // The message must contain the path that was asked for, whatever the failure was.
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
    EXPECT_FALSE(SavePng(Picture(), (dir.path() / "none.png").string()));
    EXPECT_FALSE(SavePng(zandrel::testing::Gradient(3, 3, 24), (dir.path() / "no/such/dir.png").string()));
}

}  // namespace
}  // namespace zandrel::tools
