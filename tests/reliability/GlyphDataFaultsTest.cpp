// The glyph data file's lines on which the build and the learning tool once disagreed,
// and data files that are pipes, devices or too large. The build runs this same parser (zandrel-glyph-table),
// so a line is refused by both or by neither; tests/CMakeLists.txt runs the build's
// program on files of these lines too.
#include <gtest/gtest.h>

#include <string>

#include "imaging/GlyphFile.h"
#include "imaging/PlayerGlyphs.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace zandrel::learn {
namespace {

TEST(GlyphDataFaults, EveryValueHasOneSpellingAndFitsIn32Bits) {
    const struct {
        std::string text;
        const char* error;  // "" when accepted
    } cases[] = {
        // Leading zeros once became octal literals in the build: set 1025, tolerance 8.
        {"set 02001,2,0\n", "line 1: a set line is"},
        {"set 2001,010,0\n", "line 1: a set line is"},
        {"set 2001,2,010\n", "line 1: a set line is"},
        // "08" stopped the compiler instead of the line-numbered check.
        {"set 2001,2,0\nset 2004,08,0\n", "line 2: a set line is"},
        // Two spellings of one id passed the "opened twice" check.
        {"set 2001,2,0\nset 02001,2,0\n", "line 2: a set line is"},
        // Ten digits wrapped to 32 bits: 4294969297 became 2001.
        {"set 4294969297,2,0\n", "line 1: a set line is"},
        {"set 2001,2,0\n1,4294967301,1,0,-7\n", "line 2: not a glyph entry"},
        {"set 2001,2,0\n1,5,1,0,-4294967303\n", "line 2: not a glyph entry"},
        // "-0" was taken as a row end.
        {"set 2001,2,0\n1,5,1,-0,-7\n", "line 2: not a glyph entry"},
        {"set 2001,-0,0\n", "line 1: a set line is"},
        // A NUL byte silently dropped the rest of the file, bad lines and all.
        {std::string("set 2001,2,0\n1,5,1,0,-7\n1,5,\0", 29) + "1,0,-7\nset 2001,2,0\n", "line 3: a NUL byte"},
        {std::string("# \0\nset 2001,2,0\n", 17), "line 1: a NUL byte"},
        {"set 2001,2,0\n1,5,1,0,-7\n", ""},
        {"set 2001,2,0\n1,5,1,0,0,-7\n", "line 2: row 2 has no runs"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool ok = GlyphFile::Parse(c.text, error).has_value();
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
        if (!ok) {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST(GlyphDataFaults, AnEntryOfFiftyThousandRunsIsReadNotACrash) {
    // One row of 50,000 runs of 1 crashed the build's regular expression.
    std::string entry;
    for (int k = 0; k < 50000; ++k) entry += "1,";
    std::string error;
    const std::optional<GlyphFile> file = GlyphFile::Parse("set 2001,2,0\n" + entry + "0,-7\n", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Table().size(), 3u + 50000u + 2u + 1u);
    // Rows of different widths among them are still found.
    EXPECT_FALSE(GlyphFile::Parse("set 2001,2,0\n" + entry + "0,1,0,-7\n", error));
    EXPECT_EQ(error, "line 2: row 2 is 1 pixels wide, the first row 50000");
}

TEST(GlyphDataFaults, DataFilesThatAreNoRegularFilesOrTooLargeAreRefusedUnread) {
    zandrel::testing::TempDir dir;
    // A pipe stopped the program before its window opened: reading it waited for a writer.
    zandrel::testing::Fifo pipe(dir.path() / "Glyphs.txt");
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(zandrel::testing::MakeSparseFile(dir.path() / "huge.txt", uint64_t(1) << 32));
    const struct {
        std::filesystem::path path;
        std::string error;
    } cases[] = {
        {"/dev/zero", "is not a regular file (a pipe, a device or a socket)"},
        {pipe.path(), "is not a regular file (a pipe, a device or a socket)"},
        {dir.path(), "is a folder, not a file"},
        // Refused by its size, before anything of it is read.
        {dir.path() / "huge.txt", "file too large (more than 16777216 bytes)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GlyphFile::Load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.path.string() + ": " + c.error);
    }
    // The program's own reading of the player's file says why it was not used.
    const PlayerGlyphs player = LoadPlayerGlyphs(pipe.path());
    EXPECT_TRUE(player.table.empty());
    EXPECT_NE(player.error.find("is not a regular file"), std::string::npos) << player.error;
}

}  // namespace
}  // namespace zandrel::learn
