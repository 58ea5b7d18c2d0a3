// Frames and work folders on which the glyph learning tool once misbehaved: an origin
// that overflows, codes and origins past 32 bits, control characters in the text, and
// a work folder it cannot write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Frames.h"
#include "imaging/GlyphFile.h"
#include "Learner.h"
#include "ToolRun.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "support/ToolPaths.h"

namespace zandrel::learn {
namespace {

namespace fs = std::filesystem;
using zandrel::testing::TempDir;

class LearnGlyphsFaults : public ::testing::Test {
protected:
    LearnGlyphsFaults() {
        fs::create_directory(frames);
        EXPECT_TRUE(SavePng(zandrel::testing::Solid(60, 40, Rgb(255, 255, 255)), frames / "f.png"));
    }
    bool Load(const std::string& json, std::string& error) {
        std::ofstream(frames / "f.json") << json;
        Recording frame;
        return LoadFrame(frames / "f.json", frame, error);
    }
    TempDir dir;
    fs::path frames = dir.path() / "frames";
};

TEST_F(LearnGlyphsFaults, FramesOfTheWrongRangeAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        // -2147483648 plus a text place's offset overflowed a signed sum.
        {R"({"code": 8, "origin": [-2147483648, 5], "text": "1"})", "no origin"},
        {R"({"code": 8, "origin": {"x": 4294967897, "y": 5}, "text": "1"})", "no origin"},
        {R"({"code": 8, "origin": {"window": [18446744073709551615, 5]}, "text": "1"})", "no origin"},
        // 4294967304 wrapped to 8, an arithmetic round.
        {R"({"code": 4294967304, "origin": [600, 100], "text": "1"})", "no game-type code"},
        // Byte 1 was learned as the digit "1" and written raw into the data file.
        {R"({"code": 8, "origin": [600, 100], "text": "\u0001+3"})", "\"text\" holds a character that is not printable"},
        {R"({"code": 12, "origin": [600, 100], "score": "7\n"})", "\"score\" holds a character"},
        {R"({"code": 12, "origin": [600, 100], "tokens": "1\u007f"})", "\"tokens\" holds a character"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(Load(R"({"code": 8, "origin": [600, 100], "text": "1 + 3"})", error)) << error;
}

TEST_F(LearnGlyphsFaults, AnUnwritableWorkFolderIsAnErrorNotAQuietSuccess) {
    std::string error;
    std::optional<GlyphFile> glyphs = GlyphFile::Parse("set 2001,2,0\nset 2004,8,0\n", error);
    ASSERT_TRUE(glyphs) << error;
    // A file where the work folder should be: nothing can be made below it, even as root.
    std::ofstream(dir.path() / "plain-file") << "x";
    std::vector<Recording> none;
    const LearnReport report = LearnFromFrames(*glyphs, none, dir.path() / "plain-file");
    EXPECT_NE(report.error.find("cannot be written"), std::string::npos) << report.error;

    std::ofstream(dir.path() / "glyphs.txt") << "set 2001,2,0\nset 2004,8,0\n";
    const zandrel::testing::ToolRun run = zandrel::testing::RunTool(
        zandrel::testing::LearnGlyphsTool(),
        "--frames " + zandrel::testing::Quoted(frames) + " --glyphs " +
            zandrel::testing::Quoted(dir.path() / "glyphs.txt") + " --work " +
            zandrel::testing::Quoted(dir.path() / "plain-file"),
        dir.path() / "stderr.txt");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zandrel::learn
