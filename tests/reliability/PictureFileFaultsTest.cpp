// Picture files from outside that once cost memory or hung the reader: pipes and
// devices, folders, sizes a few bytes declare, and BMP headers read too trustingly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/BmpFile.h"
#include "support/Fifo.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "imaging/FileBytes.h"
#include "tools/common/PictureFile.h"

namespace zandrel::tools {
namespace {

using zandrel::testing::TempDir;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put32(std::string& bytes, size_t at, uint32_t v, bool bigEndian) {
    for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = char(bigEndian ? v >> (24 - 8 * k) : v >> (8 * k));
}

// A small PNG whose header is made to declare another size (with a matching checksum).
std::string PngDeclaring(const TempDir& dir, uint32_t width, uint32_t height) {
    const auto path = dir.path() / "small.png";
    EXPECT_TRUE(SavePng(zandrel::testing::Solid(2, 2, Rgb(255, 255, 255)), path.string()));
    std::string bytes = ReadAll(path);
    Put32(bytes, 16, width, true);   // IHDR data starts after the signature, length and type
    Put32(bytes, 20, height, true);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    Put32(bytes, 29, uint32_t(crc), true);
    return bytes;
}

std::string Write(const TempDir& dir, const char* name, const std::string& bytes) {
    const std::string path = (dir.path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(PictureFileFaults, DevicesAndPipesAreRefusedUnread) {
    // /dev/zero never ends, and a pipe opened the ordinary way waits for a writer: the
    // inspect tool and the learner hung on a pipe named as a picture. Only regular files
    // are read now, whatever stands at the other end.
    TempDir dir;
    zandrel::testing::Fifo waiting(dir.path() / "waiting.png");
    ASSERT_TRUE(waiting.made());
    const std::string endless = (dir.path() / "endless.png").string();
    ASSERT_EQ(mkfifo(endless.c_str(), 0600), 0);
    // The writer dies of a broken pipe once nobody reads.
    ASSERT_EQ(std::system(("(cat /dev/zero > '" + endless + "' 2>/dev/null &)").c_str()), 0);
    for (const std::string& path : {std::string("/dev/zero"), waiting.path().string(), endless}) {
        const FileBytesResult bytes = ReadFileBytes(path, 1 << 20);
        EXPECT_TRUE(bytes.bytes.empty()) << path;
        EXPECT_EQ(bytes.error, "is not a regular file (a pipe, a device or a socket)") << path;
        const PictureFileResult picture = LoadPictureFile(path);
        EXPECT_EQ(picture.error, path + ": is not a regular file (a pipe, a device or a socket)");
    }
    // Let the endless writer go.
    if (FILE* reader = std::fopen(endless.c_str(), "rb")) std::fclose(reader);
}

TEST(PictureFileFaults, AFileLargerThanTheCapIsRefusedByItsSize) {
    TempDir dir;
    const auto huge = dir.path() / "huge.png";
    ASSERT_TRUE(zandrel::testing::MakeSparseFile(huge, uint64_t(1) << 34));
    const FileBytesResult r = ReadFileBytes(huge.string(), 1 << 20);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_EQ(r.error, "file too large (more than 1048576 bytes)");
}

TEST(PictureFileFaults, AFolderIsNoPictureFile) {
    TempDir dir;
    const PictureFileResult r = LoadPictureFile(dir.path().string());
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_NE(r.error.find("is a folder"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("too large"), std::string::npos) << r.error;
}

TEST(PictureFileFaults, DeclaredSizesAreCheckedBeforeAnythingIsMade) {
    TempDir dir;
    const struct {
        uint32_t width, height;
        const char* message;
    } cases[] = {
        // A 65-byte file that declared 32768 x 2048 once made 266 MB before failing.
        {32768, 2048, "out of range (at most 16384 x 16384)"},
        {16385, 1, "out of range"},
        {1, 16385, "out of range"},
        {16384, 16384, "too large"},
        // Within the limits, but more than the few bytes of data can hold.
        {4096, 4096, "is more than its"},
    };
    for (const auto& c : cases) {
        const std::string bytes = PngDeclaring(dir, c.width, c.height);
        EXPECT_LT(bytes.size(), 100u);
        const PictureFileResult r = LoadPictureFile(Write(dir, "declared.png", bytes));
        EXPECT_TRUE(r.picture.isNull()) << c.width << " x " << c.height;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
    // The picture it really is still reads.
    const PictureFileResult same = LoadPictureFile(Write(dir, "same.png", PngDeclaring(dir, 2, 2)));
    EXPECT_TRUE(same.error.empty()) << same.error;
}

class BmpHeaderFaults : public ::testing::Test {
protected:
    // A 3 x 2 picture saved as 24-bit BMP: 54 bytes of headers, rows of 12 bytes.
    std::vector<uint8_t> Good() {
        const auto path = (dir.path() / "p.bmp").string();
        EXPECT_TRUE(SaveBitmapFile(zandrel::testing::Gradient(3, 2, 24), path.c_str()));
        const std::string s = ReadAll(path);
        return std::vector<uint8_t>(s.begin(), s.end());
    }
    // The same pixels as a 32-bit bit-field BMP with the given red, green, blue masks.
    std::vector<uint8_t> WithMasks(uint32_t red, uint32_t green, uint32_t blue) {
        std::vector<uint8_t> b(14 + 40 + 12 + 3 * 2 * 4, 0);
        const auto put32 = [&](size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
        b[0] = 'B';
        b[1] = 'M';
        put32(2, uint32_t(b.size()));
        put32(10, 66);
        put32(14, 40);
        put32(18, 3);
        put32(22, 2);
        b[26] = 1;   // planes
        b[28] = 32;  // bits
        put32(30, 3);
        put32(54, red);
        put32(58, green);
        put32(62, blue);
        // Pixel (0, bottom row) is pure red in the usual layout: bytes blue, green, red.
        b[66 + 2] = 255;
        return b;
    }
    TempDir dir;
};

TEST_F(BmpHeaderFaults, PixelDataInsideTheHeadersIsRefused) {
    std::vector<uint8_t> b = Good();
    b[10] = 20;  // the pixels would start inside the info header
    const BmpReadResult r = ReadBmp(b.data(), b.size());
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_EQ(r.error, "BMP: pixel data starts inside the headers");
}

TEST_F(BmpHeaderFaults, ZeroPlanesAreRefused) {
    std::vector<uint8_t> b = Good();
    b[26] = 0;
    const BmpReadResult r = ReadBmp(b.data(), b.size());
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_EQ(r.error, "BMP: 0 colour planes (a BMP has 1)");
}

TEST_F(BmpHeaderFaults, BitFieldMasksAreHonouredOrRefused) {
    const std::vector<uint8_t> usual = WithMasks(0x00FF0000, 0x0000FF00, 0x000000FF);
    const BmpReadResult r = ReadBmp(usual.data(), usual.size());
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.picture.pixel(0, 1), Rgb(255, 0, 0));
    // Red and blue swapped once read as ordinary pixels, blue for red.
    const std::vector<uint8_t> swapped = WithMasks(0x000000FF, 0x0000FF00, 0x00FF0000);
    const BmpReadResult s = ReadBmp(swapped.data(), swapped.size());
    EXPECT_TRUE(s.picture.isNull());
    EXPECT_NE(s.error.find("bit-field masks other than"), std::string::npos) << s.error;
    const std::vector<uint8_t> cut(usual.begin(), usual.begin() + 60);
    EXPECT_TRUE(ReadBmp(cut.data(), cut.size()).picture.isNull());
}

TEST_F(BmpHeaderFaults, DeclaredSizesBeyondTheLimitAreRefused) {
    std::vector<uint8_t> b = Good();
    const int32_t wide = MaxPictureSide + 1;
    std::memcpy(b.data() + 18, &wide, 4);
    const BmpReadResult r = ReadBmp(b.data(), b.size());
    EXPECT_NE(r.error.find("out of range (at most 16384 x 16384)"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace zandrel::tools
