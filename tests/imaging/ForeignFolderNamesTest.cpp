// Files written into folders whose names are not plain ASCII: the user's temporary
// folder or the program's own folder may have such a name, and on Windows it may hold
// characters outside the system's ANSI code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/BmpFile.h"
#include "imaging/ExecutablePath.h"
#include "imaging/GlyphLearner.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "TextRecogPictures.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

const char8_t* const ForeignName = u8"\u00c9t\u00e9-\u6f22\u5b57";

TEST(SaveBitmapFile, WritesIntoAFolderWithAForeignName) {
    testing::TempDir temp;
    const fs::path dir = temp.path() / ForeignName;
    ASSERT_TRUE(fs::create_directory(dir));
    const fs::path path = dir / "p.bmp";
    const std::u8string utf8 = path.u8string();

    const Picture p = testing::Gradient(9, 4, 24);
    ASSERT_TRUE(SaveBitmapFile(p, reinterpret_cast<const char*>(utf8.c_str())));

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const BmpReadResult back = ReadBmp(bytes.data(), bytes.size());
    ASSERT_TRUE(back.error.empty()) << back.error;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 9; ++x) EXPECT_EQ(back.picture.pixel(x, y), p.pixel(x, y));
}

TEST(LearningMode, WritesBesideAnExecutableInAFolderWithAForeignName) {
    testing::TempDir temp;
    const fs::path base = temp.path() / ForeignName;
    ASSERT_TRUE(fs::create_directories(base / "unknown"));
    SetExecutablePath(base / "Release" / "zandrel.exe");

    GlyphLearner learner(LearningPrefix());
    learner.learn(testing::GlyphFromArt({"###", ".#.", ".#."}, Rgb(0, 0, 0)),
                  TextStyle{Rgb(0, 0, 0), testing::White, 20, 1, true});
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(base / "unknown")) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<fs::path>{"DebugLog.txt", "new_lett_1.bmp"}));

    SetExecutablePath({});
}

}  // namespace
}  // namespace zandrel
