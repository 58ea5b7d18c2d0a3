// The learning mode: unknown glyphs saved as BMP files in the "unknown" folder beside
// the executable and their signatures logged to DebugLog.txt, nothing else written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/BmpFile.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/ExecutablePath.h"
#include "imaging/GlyphLearner.h"
#include "imaging/TextReader.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "TextRecogPictures.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using testing::DrawGlyph;
using testing::GlyphFromArt;
using testing::White;

constexpr ColorRef Ink = Rgb(0, 0, 0);

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) files.push_back(fs::relative(e.path(), dir));
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LearningPrefix, CutsTheExecutablePathBeforeItsLastCapitalR) {
    const struct {
        const char* exe;
        const char* folder;  // the folder of the learned files
    } cases[] = {
        {"C:/Games/Zandrel/Release/zandrel.exe", "C:/Games/Zandrel/unknown"},
        {"/opt/zandrel/Run/bin/zandrel", "/opt/zandrel/unknown"},
        {"/opt/RAR/zandrel", "/opt/RAunknown"},  // the cut is not at a separator
        {"/opt/zandrel/bin/zandrel", "unknown"},  // no R: relative to the current folder
    };
    for (const auto& c : cases) {
        SetExecutablePath(c.exe);
        EXPECT_EQ(fs::path(LearningPrefix()), fs::path(c.folder) / "new_lett_") << c.exe;
        EXPECT_EQ(LearningLogPath(LearningPrefix()), fs::path(c.folder) / "DebugLog.txt") << c.exe;
    }
    SetExecutablePath({});
}

class LearnTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetExecutablePath(dir.path() / "Release" / "zandrel.exe");
        folder = dir.path() / "unknown";
        fs::create_directory(folder);
        learner.emplace(LearningPrefix());
    }
    void TearDown() override { SetExecutablePath({}); }
    std::string Learn(const Rect& r) { return reader.read(Frame(page.clone()), r, Style, &*learner); }

    static constexpr TextStyle Style{Ink, White, 20, 1, true};
    testing::TempDir dir;
    fs::path folder;
    Picture page = testing::Solid(60, 14, White);
    // A set that knows nothing: every glyph is new.
    TextReader reader{BuiltInGlyphIndex(), 4242};
    std::optional<GlyphLearner> learner;
};

const std::vector<std::string> Ell = {"#..", "#..", "###"};
const std::vector<std::string> Tee = {"###", ".#.", ".#."};

TEST_F(LearnTest, SavesEachNewGlyphOnceAndLogsItsSignature) {
    // A grey "L", a black "L" (the same two-colour glyph) and a "T".
    DrawGlyph(page, GlyphFromArt(Ell, Rgb(15, 15, 15)), 5, 4);
    DrawGlyph(page, GlyphFromArt(Ell, Ink), 10, 4);
    DrawGlyph(page, GlyphFromArt(Tee, Ink), 15, 4);
    EXPECT_EQ(Learn(Rect{0, 0, 59, 13}), "...");
    EXPECT_EQ(learner->saved(), 2);
    EXPECT_EQ(learner->checksums().size(), 2u);

    // The files are the glyph boxes as captured, in colour.
    EXPECT_EQ(FilesUnder(folder), (std::vector<fs::path>{"DebugLog.txt", "new_lett_1.bmp", "new_lett_2.bmp"}));
    std::ifstream file(folder / "new_lett_1.bmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const BmpReadResult saved = ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(saved.picture) << saved.error;
    EXPECT_EQ(saved.picture.width(), 5);
    EXPECT_EQ(saved.picture.height(), 3);
    EXPECT_EQ(saved.picture.pixel(1, 2), Rgb(15, 15, 15));

    // The log names the two-colour picture's checksum, the counter and the signature.
    Picture twoColour;
    IsolateColor(GlyphFromArt({".#...", ".#...", ".###."}, Ink), Ink, White, twoColour, 20);
    uint32_t checksum = 0;
    PictureChecksum(twoColour, checksum);
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett 1' ; ", checksum);
    const std::vector<std::string> log = Lines(folder / "DebugLog.txt");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::string(head) + ",1,1,3,0,1,1,3,0,1,3,1,0,-1");
    EXPECT_NE(log[1].find("'new lett 2' ; ,1,3,1,0,2,1,2,0,2,1,2,0,-1"), std::string::npos) << log[1];

    // Reading the same line again learns nothing more.
    EXPECT_EQ(Learn(Rect{0, 0, 59, 13}), "...");
    EXPECT_EQ(learner->saved(), 2);
    EXPECT_EQ(Lines(folder / "DebugLog.txt").size(), 2u);
}

TEST_F(LearnTest, TheLoggedSignatureIsATableEntry) {
    DrawGlyph(page, GlyphFromArt(Tee, Ink), 5, 4);
    Learn(Rect{0, 0, 59, 13});
    const std::vector<std::string> log = Lines(folder / "DebugLog.txt");
    ASSERT_EQ(log.size(), 1u);
    // Leading "," off, final -1 replaced by the character's code.
    std::string text = log[0].substr(log[0].find(" ; ,") + 4);
    ASSERT_EQ(text.substr(text.size() - 3), ",-1");
    text = text.substr(0, text.size() - 2) + std::to_string(GlyphCode('x'));
    std::vector<int32_t> table = {4242, 0, 0};
    std::stringstream values(text);
    for (std::string v; std::getline(values, v, ',');) table.push_back(std::stoi(v));
    table.push_back(GlyphSetEnd);
    const GlyphIndex index(table);
    EXPECT_EQ(TextReader(index, 4242).read(Frame(page.clone()), Rect{0, 0, 59, 13}, Style), "x");
}

TEST_F(LearnTest, TheFirstLineOfARunReplacesAnOldLog) {
    std::ofstream(folder / "DebugLog.txt") << "left from an earlier run\nand more\n";
    DrawGlyph(page, GlyphFromArt(Tee, Ink), 5, 4);
    Learn(Rect{0, 0, 59, 13});
    DrawGlyph(page, GlyphFromArt(Ell, Ink), 10, 4);
    Learn(Rect{0, 0, 59, 13});
    const std::vector<std::string> log = Lines(folder / "DebugLog.txt");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("case 0x", 0), 0u);
    EXPECT_NE(log[1].find("'new lett 2'"), std::string::npos);
}

TEST_F(LearnTest, AFolderThatCannotTakeFilesGetsNothingAndNothingElseIsWritten) {
    DrawGlyph(page, GlyphFromArt(Tee, Ink), 5, 4);
    // No folder at all.
    fs::remove(folder);
    EXPECT_EQ(Learn(Rect{0, 0, 59, 13}), ".");
    EXPECT_TRUE(FilesUnder(dir.path()).empty());
    // A file where the folder should be.
    std::ofstream(dir.path() / "unknown") << "not a folder";
    DrawGlyph(page, GlyphFromArt(Ell, Ink), 10, 4);
    EXPECT_EQ(Learn(Rect{0, 0, 59, 13}), "..");
    EXPECT_EQ(FilesUnder(dir.path()), std::vector<fs::path>{"unknown"});
    // The glyphs count as seen even though they could not be saved.
    EXPECT_EQ(learner->saved(), 2);
}

TEST_F(LearnTest, GlyphsWithoutInkArePassedOver) {
    learner->learn(testing::Solid(5, 5, White), Style);
    learner->learn(Picture(), Style);
    EXPECT_EQ(learner->saved(), 0);
    EXPECT_TRUE(FilesUnder(folder).empty());
}

TEST_F(LearnTest, PalettedGlyphsAreSavedButNotLogged) {
    Picture p = Picture::create(4, 3, 8);
    p.palette()[0] = ToRgbQuad(White);
    p.palette()[1] = ToRgbQuad(Ink);
    p.row(1)[1] = 1;
    learner->learn(p, Style);
    EXPECT_EQ(FilesUnder(folder), std::vector<fs::path>{"new_lett_1.bmp"});
}

TEST_F(LearnTest, LogLinesAreCutAtTheirLimit) {
    // A glyph of 402 x 100 alternating columns has a signature text of about 80 000
    // characters plus its head: the line is cut.
    Picture wide = testing::Solid(402, 100, White);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 1; x < 401; x += 2) wide.setPixel(x, y, Ink);
    learner->learn(wide, Style);
    const std::vector<std::string> log = Lines(folder / "DebugLog.txt");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].size(), 65535u);
}

}  // namespace
}  // namespace zandrel
