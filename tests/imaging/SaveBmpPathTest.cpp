// Saving into folders whose names are not plain ASCII: the user's temporary folder or
// the program's own folder may have such a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/BmpFile.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

TEST(SaveBitmapFile, WritesIntoAFolderWithAForeignName) {
    testing::TempDir temp;
    const std::filesystem::path dir = temp.path() / u8"\u00c9t\u00e9-\u6f22\u5b57";
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::filesystem::path path = dir / "p.bmp";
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

}  // namespace
}  // namespace zandrel
