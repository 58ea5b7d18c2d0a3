// The glyph learning tool over frames drawn here: glyphs from small bitmaps on a white
// window, saved as PNG with their ground truth as JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Frames.h"
#include "Learner.h"
#include "app/GlyphKeeper.h"
#include "imaging/GlyphTables.h"
#include "imaging/GlyphFile.h"
#include "imaging/GlyphTable.h"
#include "imaging/PlayerGlyphs.h"
#include "imaging/TextReader.h"
#include "game/Screen.h"
#include "reliability/ToolRun.h"
#include "support/Pictures.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"
#include "support/ToolPaths.h"
#include "TextRecogPictures.h"

namespace zandrel::learn {
namespace {

namespace fs = std::filesystem;
using zandrel::testing::DrawGlyph;
using zandrel::testing::GlyphFromArt;
using zandrel::testing::White;

// Tests the glyph learning tool end to end. A 5 x 7 pixel-art font is drawn, optionally scaled,
// onto white 700 x 400 windows laid out as arithmetic or results screens. Each window is saved as
// PNG beside JSON ground truth in a temporary frames folder. LoadFrame turns those files into
// Recordings, and LearnFromFrames grows a GlyphFile that starts with empty sets 2001 and 2004.
// Tests then check the report's counts and messages, the entry lines the file gains, and what
// TextReader reads with the grown table. Further tests cover player files joined to a table beside
// them, screens the keeper stores, the command-line tool, and GlyphFile's parse and append rules.
// Because frames stay in the folder, tests remove JSON files so a later Learn sees only the frames
// meant for it.
const std::map<char, std::vector<std::string>> Font = {
    {'0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#..", ".#...", ".#..."}},
    {'+', {"..#..", "..#..", "#####", "..#..", "..#.."}},
    {'x', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'b', {"#####", "#...#", "#...#", "#####"}},
};

// Every pixel of the art as a block of sx x sy.
std::vector<std::string> Scaled(const std::vector<std::string>& art, size_t sx, size_t sy) {
    // Example: with sx = sy = 9 the 5 x 5 "+" becomes 45 x 45. Its cut box, with a blank column on
    // each side, is then 47 x 45, the size the learned entry's comment gives.
    std::vector<std::string> out;
    for (const std::string& row : art) {
        std::string wide;
        for (char c : row) wide += std::string(sx, c);
        for (size_t k = 0; k < sy; ++k) out.push_back(wide);
    }
    return out;
}

// Draws the text with its baseline at y, 3 blank columns between glyphs. The puzzle
// text is large: at 9 x 9 an art row that differs makes 9 runs differ by 9 or more,
// more than set 2004's run tolerance of 8 lets pass.
void DrawText(Picture& window, const std::string& text, int32_t x, int32_t baseline, ColorRef ink, size_t scale) {
    for (char c : text) {
        // Glyphs share a baseline: a 7-row digit at scale 9 is 63 rows tall, so on baseline 225 it
        // spans rows 163 to 225.
        const Picture g = GlyphFromArt(Scaled(Font.at(c), scale, scale), ink);
        DrawGlyph(window, g, x, baseline - g.height() + 1);
        x += g.width() + 3;
    }
}

// Both sets start empty for the learner to fill. The second number on each set line is the run
// tolerance: 2 for set 2001, 8 for set 2004.
constexpr char EmptySets[] =
    "# test data file\n"
    "set 2001,2,0\n"
    "\n"
    "set 2004,8,0\n";

// Each test gets its own temporary folder. Frames written into it stay until removed, so Load and
// Learn see every frame written earlier in the test.
class LearnToolTest : public ::testing::Test {
protected:
    // An arithmetic round with its origin at (600, 100): the expression rectangle is
    // (70, 162, 456, 228).
    void Arithmetic(const std::string& name, const std::string& drawn, const std::string& truth, size_t scale = 9) {
        // At scale 9, "12+3" is 4 x 45 + 3 x 3 = 189 columns wide, running from x 90 to 278 inside
        // the expression rectangle.
        Picture window = zandrel::testing::Solid(700, 400, White);
        DrawText(window, drawn, 90, 225, Rgb(0, 0, 0), scale);
        // The origin is written as an object with a window point, while Results writes the plain
        // array form; LoadFrame accepts both.
        Write(name, window, R"({"code": 8, "origin": {"window": [600, 100]}, "text": ")" + truth + "\"}");
    }
    // A results screen with its origin at (300, 400): score (544, 77, 624, 101),
    // tokens (514, 109, 585, 129).
    void Results(const std::string& name, const std::string& score, const std::string& tokens) {
        // The ink Rgb(1, 1, 1) is not pure black and is read through the ink and tolerance each
        // reading carries. At scale 1 a 7-row glyph on baseline 95 spans rows 89 to 95, and on
        // baseline 122 rows 116 to 122.
        Picture window = zandrel::testing::Solid(700, 400, White);
        DrawText(window, score, 550, 95, Rgb(1, 1, 1), 1);
        DrawText(window, tokens, 520, 122, Rgb(1, 1, 1), 1);
        Write(name, window, R"({"code": 12, "origin": [300, 400], "score": )" + score + R"(, "tokens": ")" + tokens + "\"}");
    }
    void Write(const std::string& name, const Picture& window, const std::string& json) {
        // ASSERT_TRUE here returns only from Write, not from the calling test.
        ASSERT_TRUE(SavePng(window, frames / (name + ".png")));
        std::ofstream(frames / (name + ".json")) << json;
    }
    std::vector<Recording> Load() {
        std::vector<Recording> loaded;
        // A frame that fails to load is still pushed onto the list, and the failed expectation
        // marks it.
        for (const fs::path& json : FrameFiles(frames)) {
            Recording f;
            std::string error;
            EXPECT_TRUE(LoadFrame(json, f, error)) << json << ": " << error;
            loaded.push_back(std::move(f));
        }
        return loaded;
    }
    LearnReport Learn(GlyphFile& file) {
        std::vector<Recording> loaded = Load();
        // Every call learns into the same work folder, which lasts across calls within a test.
        return LearnFromFrames(file, loaded, dir.path() / "work");
    }
    // What the recogniser reads on a frame with the file's table.
    std::string ReadWith(const GlyphFile& file, const std::string& name) {
        // The index is built from a copy of the file's table that stays in scope for the whole
        // read.
        std::vector<int32_t> table = file.Table();
        const GlyphIndex index(table);
        return Read(name, &index);
    }
    // ... with the index, or with the built-in table when there is none.
    std::string Read(const std::string& name, const GlyphIndex* index) {
        Recording f;
        std::string error;
        EXPECT_TRUE(LoadFrame(frames / (name + ".json"), f, error)) << error;
        const Frame page(std::move(f.window));
        std::string text;
        for (const Reading& r : f.readings) {
            // Each reading carries its own glyph set, ink and tolerance. The texts are joined with
            // "/" in reading order, so a results frame gives score then tokens, as in "707/12".
            const TextReader reader(index ? *index : BuiltInGlyphIndex(), r.glyphSet);
            text += (text.empty() ? "" : "/") + reader.read(page, r.rect, TextStyle{r.ink, White, r.tolerance, 1, true});
        }
        return text;
    }
    GlyphFile EmptyFile() {
        std::string error;
        // The parse is expected to succeed; the optional is dereferenced whatever the result.
        std::optional<GlyphFile> file = GlyphFile::Parse(EmptySets, error);
        EXPECT_TRUE(file) << error;
        return *file;
    }

    zandrel::testing::TempDir dir;
    // Members initialise in declaration order, so dir already exists when this lambda makes the
    // frames folder inside it.
    fs::path frames = [this] {
        fs::create_directory(dir.path() / "frames");
        return dir.path() / "frames";
    }();
};

TEST_F(LearnToolTest, LabelsNewGlyphsFromTheGroundTruth) {
    // The truth "12 + 3" has spaces, yet the report counts the frame with no problem, so spaces
    // are not matched against glyphs.
    Arithmetic("a", "12+3", "12 + 3");
    Arithmetic("b", "3x2+1", "3x2+1");
    Arithmetic("c", "7b0", "7b0");
    Results("d", "707", "12");
    GlyphFile file = EmptyFile();
    const LearnReport report = Learn(file);
    // Four frames give five readings: three expressions, plus the score and the tokens of d.
    EXPECT_EQ(report.framesRead, 4);
    EXPECT_EQ(report.readingsUsed, 5);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // Set 2004: 1 2 + 3 x 7 b 0; set 2001: 7 0 1 2.
    EXPECT_EQ(report.glyphsAdded, 12);
    // The 8 are 1, 2, + and 3 from a, x from b, and 7, b and 0 from c. The 4 are 7 and 0 from the
    // score and 1 and 2 from the tokens.
    ASSERT_EQ(file.Set(PuzzleGlyphSet)->entries.size(), 8u);
    ASSERT_EQ(file.Set(CounterGlyphSet)->entries.size(), 4u);
    // Each entry sits at the end of its set, in the order first seen, its comment
    // telling what it is.
    const std::string text = file.Text();
    // Each entry ends with its character code, -43 being the "+". The size in the comment is the
    // cut box: 47 x 45 for a "+" at scale 9, 5 x 7 for a "1" at scale 1.
    EXPECT_LT(text.find("-1  # \"1\" 5 x 7, d tokens"), text.find("set 2004")) << text;
    EXPECT_LT(text.find("set 2004"), text.find("-43  # \"+\" 47 x 45, a expression"));
    // Frame a's "+" was seen before frame b's "x", so it is written first.
    EXPECT_LT(text.find("-43  #"), text.find("-120  #"));

    // The grown file is one the build takes, and its table reads every frame.
    std::string error;
    ASSERT_TRUE(GlyphFile::Parse(text, error)) << error;
    EXPECT_EQ(ReadWith(file, "a"), "12+3");
    EXPECT_EQ(ReadWith(file, "c"), "7b0");
    EXPECT_EQ(ReadWith(file, "d"), "707/12");
    // Frame e mixes glyphs learned from different frames and gives no truth; it is only read.
    Arithmetic("e", "0+x7b3", "");
    EXPECT_EQ(ReadWith(file, "e"), "0+x7b3");

    // Learning the same frames again adds nothing.
    fs::remove(frames / "e.json");
    // With e.json gone, only a to d load again. Every glyph in them already has an entry, so the
    // file's text stays the same.
    EXPECT_EQ(Learn(file).glyphsAdded, 0);
    EXPECT_EQ(file.Text(), text);
}

// A page the browser drew enlarged (a display scale no zoom level meets) is sampled
// back to page pixels as the program samples it and read there; a results screen too
// flat to be placed on its own is sampled as the frame before it was.
TEST_F(LearnToolTest, AnEnlargedPageIsLearnedFromInPagePixels) {
    // The page is drawn at 7/6 of its size, offset by 0.4 and 0.3 of a window pixel.
    constexpr double ratio = 7.0 / 6, left = 0.4, top = 0.3;
    Picture round = zandrel::testing::Board(700, 400);
    // Only the area around the expression rectangle is white; the rest keeps the board's pattern.
    for (int32_t y = 150; y < 240; ++y)
        for (int32_t x = 60; x < 470; ++x) round.setPixel(x, y, White);
    DrawText(round, "12+3", 90, 225, Rgb(0, 0, 0), 9);
    Picture card = zandrel::testing::Solid(700, 400, White);
    DrawText(card, "707", 550, 95, Rgb(1, 1, 1), 1);
    DrawText(card, "12", 520, 122, Rgb(1, 1, 1), 1);
    // The first window pixel showing a page pixel.
    const auto at = [](int32_t page, double start) { return std::to_string(int32_t(std::ceil(page * ratio + start - 0.5))); };
    const std::string enlarged = R"(, "pageRatio": )" + std::to_string(ratio);
    Write("a", zandrel::testing::Enlarged(round, ratio, left, top, 0),
          R"({"code": 8, "origin": [)" + at(600, left) + ", " + at(100, top) + "]" + enlarged + R"(, "text": "12+3"})");
    Write("b", zandrel::testing::Enlarged(card, ratio, left, top, 0),
          R"({"code": 12, "origin": [)" + at(300, left) + ", " + at(400, top) + "]" + enlarged + R"(, "score": 707, "tokens": "12"})");

    std::string error;
    Recording alone;
    // Loaded alone, the flat card yields no reading and records why the frame was skipped.
    ASSERT_TRUE(LoadFrame(frames / "b.json", alone, error)) << error;
    EXPECT_TRUE(alone.readings.empty()) << "a flat card places no sampling of its own";
    EXPECT_FALSE(alone.skipped.empty());

    // kept carries the sampling found on frame a into frame b, so a must be loaded first.
    KeptSampling kept;
    std::vector<Recording> loaded(2);
    for (size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_TRUE(LoadFrame(frames / (i == 0 ? "a.json" : "b.json"), loaded[i], error, &kept)) << error;
        EXPECT_TRUE(loaded[i].skipped.empty()) << loaded[i].skipped;
    }
    ASSERT_EQ(loaded[0].readings.size(), 1u);
    ASSERT_EQ(loaded[1].readings.size(), 2u);
    // The rectangles come out in page pixels, the same as for frames drawn without enlarging.
    EXPECT_EQ(loaded[0].readings[0].rect, (Rect{70, 162, 456, 228}));
    EXPECT_EQ(loaded[1].readings[0].rect, (Rect{544, 77, 624, 101}));
    // Under its lines, each frame holds the page's own pixels.
    for (const auto& [frame, page] : {std::pair{&loaded[0], &round}, std::pair{&loaded[1], &card}})
        for (const Reading& r : frame->readings)
            for (int32_t y = r.rect.top; y <= r.rect.bottom; ++y)
                for (int32_t x = r.rect.left; x <= r.rect.right; ++x)
                    ASSERT_EQ(frame->window.pixel(x, y), page->pixel(x, y)) << r.what << " at " << x << "," << y;

    GlyphFile file = EmptyFile();
    const LearnReport report = LearnFromFrames(file, loaded, dir.path() / "work");
    // Three readings: the expression of a, plus the score and tokens of b. The 1 and 2 are added
    // in both sets, since each set keeps its own entries.
    EXPECT_EQ(report.readingsUsed, 3);
    EXPECT_EQ(report.glyphsAdded, 8);  // 1 2 + 3, and 7 0 1 2
}

TEST_F(LearnToolTest, RefusesTheSameGlyphUnderAnotherCharacter) {
    // The same "1" twice, the ground truth calling the second one "7".
    Arithmetic("a", "1+1", "1+7");
    GlyphFile file = EmptyFile();
    const LearnReport report = Learn(file);
    // The first "1" and the "+" are added. The third glyph is the same as the first, so it is
    // refused under "7".
    EXPECT_EQ(report.glyphsAdded, 2);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("a (expression) glyph 3 \"7\": the same glyph is \"1\" on line"),
              std::string::npos)
        << report.refused[0];
    // The refused label leaves no entry with code -7 in the file.
    EXPECT_EQ(file.Text().find("-7"), std::string::npos);
}

TEST_F(LearnToolTest, ReadingsThatDoNotFitTheirTextAreReportedNotLearned) {
    Arithmetic("a", "12", "123");  // a character too many
    Arithmetic("b", "1x", "1+");
    GlyphFile file = EmptyFile();
    // "1" from b is added... after a was skipped; then b's "x" is labelled "+".
    LearnReport report = Learn(file);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("a (expression): 2 glyphs read (\"..\") but the text \"123\" has 3"),
              std::string::npos)
        << report.problems[0];
    // Both added glyphs come from b; a, skipped whole, adds none.
    EXPECT_EQ(report.glyphsAdded, 2);
    // A later frame whose truth disagrees with what the table now reads is a misread.
    Arithmetic("c", "x", "x");
    fs::remove(frames / "a.json");
    fs::remove(frames / "b.json");
    // Only c loads now. The table reads its "x" as "+" from b's label, and that is reported as a
    // problem.
    report = Learn(file);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("c (expression) glyph 1 \"x\": read as \"+\""), std::string::npos)
        << report.problems[0];
}

TEST_F(LearnToolTest, AGlyphANearEntryOfAnotherCharacterAcceptsGetsItsExactEntry) {
    // Score and tokens show the same "7", so one entry covers both.
    Results("sevens", "7", "7");
    GlyphFile file = EmptyFile();
    ASSERT_EQ(Learn(file).glyphsAdded, 1);
    fs::remove(frames / "sevens.json");
    // A "3" of a small size whose runs are each within set 2001's tolerance of the
    // learned "7": the table reads it as "7".
    const std::vector<std::string> three = {"####.", "....#", "...#.", "..##.", "...#.", ".#...", ".#..."};
    Picture window = zandrel::testing::Solid(700, 400, White);
    const Picture g = GlyphFromArt(three, Rgb(1, 1, 1));
    // The same "3" is drawn on the score line and the tokens line of a results screen.
    DrawGlyph(window, g, 550, 95 - g.height() + 1);
    DrawGlyph(window, g, 520, 122 - g.height() + 1);
    Write("three", window, R"({"code": 12, "origin": [300, 400], "score": 3, "tokens": "3"})");
    ASSERT_EQ(ReadWith(file, "three"), "7/7");

    // Only one entry is added because the two "3"s are the same glyph. The near match to "7" is
    // reported as a misread, not refused as a clash.
    const LearnReport report = Learn(file);
    EXPECT_EQ(report.glyphsAdded, 1);
    EXPECT_TRUE(report.refused.empty());
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems[0].find("three (score) glyph 1 \"3\": read as \"7\""), std::string::npos)
        << report.problems[0];
    // The exact entry wins over the near one; the "7" still reads.
    EXPECT_EQ(ReadWith(file, "three"), "3/3");
    // Rewriting the sevens frame checks that the learned "3" does not take over the "7".
    Results("sevens", "7", "7");
    EXPECT_EQ(ReadWith(file, "sevens"), "7/7");
}

TEST_F(LearnToolTest, FramesThatCannotBeReadAreReported) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"not json", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"origin": [1, 2]})", "no game-type code"},
        {R"({"code": 8})", "no origin"},
        {R"({"code": 8, "origin": {"x": 1}})", "no origin"},
        {R"({"code": 8, "origin": [1, 2]})", "missing.png"},
    };
    for (const auto& c : cases) {
        std::ofstream(frames / "missing.json") << c.json;
        Recording f;
        std::string error;
        EXPECT_FALSE(LoadFrame(frames / "missing.json", f, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // LoadPng on a file that is not PNG gives a null picture.
    EXPECT_TRUE(LoadPng(frames / "missing.json", error).isNull());
}

TEST_F(LearnToolTest, ReadingsPlayReplicaWroteBesideTheFramesAreNotFrames) {
    Arithmetic("a", "12+3", "12+3");
    // A file ending in .zandrel.json beside a frame is left out by FrameFiles.
    std::ofstream(frames / "a.zandrel.json") << R"({"code": 8, "reading": {"text": "12+3"}})";
    EXPECT_EQ(FrameFiles(frames), std::vector<fs::path>{frames / "a.json"});
    GlyphFile file = EmptyFile();
    const LearnReport report = Learn(file);
    EXPECT_EQ(report.framesRead, 1);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
}

TEST_F(LearnToolTest, ASecondRunInTheSameWorkFolderLearnsEveryNewGlyph) {
    Arithmetic("a", "12+3", "12+3");
    GlyphFile file = EmptyFile();
    // 1, 2, + and 3.
    ASSERT_EQ(Learn(file).glyphsAdded, 4);
    fs::remove(frames / "a.json");
    // The first frame of the second run holds no new glyph, so the run's first log line
    // comes only with the second frame.
    Arithmetic("b", "1", "1");
    Arithmetic("c", "7x0", "7x0");
    // b adds nothing; c adds 7, x and 0, using the reused work folder.
    const LearnReport report = Learn(file);
    EXPECT_EQ(report.glyphsAdded, 3);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
}

TEST_F(LearnToolTest, APlayersFileLearnsWhatTheTableBesideItLacks) {
    Arithmetic("a", "10", "10");
    GlyphFile builtIn = EmptyFile();
    // 1 and 0 go into the table that later serves as the one beside.
    ASSERT_EQ(Learn(builtIn).glyphsAdded, 2);
    const std::vector<int32_t> beside = builtIn.Table();
    fs::remove(frames / "a.json");
    Arithmetic("b", "10+2", "10+2");
    std::string error;
    std::optional<GlyphFile> player = GlyphFile::Parse(NewPlayerGlyphText(), error);
    ASSERT_TRUE(player) << error;
    std::vector<Recording> loaded = Load();
    // The last argument is the table beside; glyphs it already reads are not added to the player's
    // file.
    const LearnReport report = LearnFromFrames(*player, loaded, dir.path() / "work", beside);
    EXPECT_EQ(report.glyphsAdded, 2);  // "+" and "2"; "1" and "0" are read beside
    ASSERT_NE(player->Set(PuzzleGlyphSet), nullptr);
    EXPECT_EQ(player->Set(PuzzleGlyphSet)->entries.size(), 2u);

    // The joined table, as the program reads with it, reads the whole text; the table
    // beside alone does not.
    const GlyphTables joined(JoinGlyphTables(beside, *player));
    // Joined, the player's entries extend the beside table's sets, so all four glyphs read.
    EXPECT_EQ(Read("b", &joined.index()), "10+2");
    const GlyphTables alone(beside);
    // The beside table knows only 1 and 0, so + and 2 read as dots.
    EXPECT_EQ(Read("b", &alone.index()), "10..");
    // A default GlyphTables hands back the very index object that BuiltInGlyphIndex returns.
    EXPECT_EQ(&GlyphTables().index(), &BuiltInGlyphIndex()) << "without a table of its own, the built-in one";
}

TEST_F(LearnToolTest, WhatAPlayerTaughtAtOneSizeReadsAtAnother) {
    Arithmetic("taught", "10+2", "10+2");
    std::string error;
    std::optional<GlyphFile> player = GlyphFile::Parse(NewPlayerGlyphText(), error);
    ASSERT_TRUE(player) << error;
    // beside has only empty sets, so all four glyphs of "10+2" become the player's.
    const std::vector<int32_t> beside = EmptyFile().Table();
    std::vector<Recording> loaded = Load();
    ASSERT_EQ(LearnFromFrames(*player, loaded, dir.path() / "work", beside).glyphsAdded, 4);
    fs::remove(frames / "taught.json");
    // Scale 6 draws the same text at two thirds of the taught size.
    Arithmetic("smaller", "2+10", "2+10", 6);
    // The exact entries alone know the glyphs at the size they were taught at only; with
    // the taught entries' shapes beside, the program reads them at the other size too.
    const GlyphTables exact(JoinGlyphTables(beside, *player));
    EXPECT_EQ(Read("smaller", &exact.index()), "....");
    // Compared with exact, only the extra second argument, the player's own table, differs.
    const GlyphTables shapes(JoinGlyphTables(beside, *player), player->Table());
    EXPECT_EQ(Read("smaller", &shapes.index()), "2+10");
}

TEST_F(LearnToolTest, AKeptScreenIsAFrameThatWaitsForItsText) {
    Arithmetic("drawn", "10+2", "10+2");
    Recording drawn;
    std::string error;
    ASSERT_TRUE(LoadFrame(frames / "drawn.json", drawn, error)) << error;
    fs::remove(frames / "drawn.json");
    fs::remove(frames / "drawn.png");

    // The located screen holds a copy of the drawn window, its type, and the same origin
    // Arithmetic wrote.
    LocatedScreen screen{Frame(drawn.window.clone()), Screen::Arithmetic, Point{600, 100}};
    RoundData round;
    // The checksum names the kept file: screen code 8 and 0xC0FFEE as eight hex digits give
    // screen-8-00c0ffee.json.
    round.roundChecksum = 0xC0FFEE;
    round.unknownGlyphText = "10..";
    GlyphKeeper keeper(frames);
    // keep returns true only when it stores a frame; kept() counts those, 1 after all the calls
    // below.
    EXPECT_TRUE(keeper.keep(screen, round));
    EXPECT_FALSE(keeper.keep(screen, round)) << "one puzzle is kept once";
    GlyphKeeper again(frames);
    EXPECT_FALSE(again.keep(screen, round)) << "nor again on the next run";
    round.roundChecksum = 0xBEEF;
    round.unknownGlyphText.clear();
    EXPECT_FALSE(keeper.keep(screen, round)) << "a text read whole is not kept";
    round.unknownGlyphText = "1.";
    screen.screen = Screen::CubeCount;
    EXPECT_FALSE(keeper.keep(screen, round)) << "only puzzle texts are kept";
    EXPECT_EQ(keeper.kept(), 1);

    const fs::path json = frames / "screen-8-00c0ffee.json";
    Recording kept;
    ASSERT_TRUE(LoadFrame(json, kept, error)) << error;
    // The kept frame records what was read, with dots for unknown glyphs, and an empty truth still
    // to be filled in.
    EXPECT_EQ(kept.read, "10..");
    ASSERT_EQ(kept.readings.size(), 1u);
    EXPECT_EQ(kept.readings[0].text, "");
    EXPECT_EQ(kept.window.width(), drawn.window.width());
    EXPECT_EQ(kept.window.height(), drawn.window.height());

    // Untold, it teaches nothing; told its text, it teaches the glyphs it showed.
    GlyphFile file = EmptyFile();
    // Learn loads every frame in the folder, which here is only the kept one.
    LearnReport report = Learn(file);
    EXPECT_EQ(report.glyphsAdded, 0);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("no text given"), std::string::npos) << report.problems[0];
    std::string text;
    {
        std::ifstream in(json);
        // The kept JSON is taken as its first line only and written back with the replacement, so
        // this relies on it being written on one line.
        std::getline(in, text);
    }
    const size_t at = text.find(R"("text": "")");
    ASSERT_NE(at, std::string::npos) << text;
    // 10 is the length of "text": "", the part replaced by the filled-in text.
    std::ofstream(json) << text.replace(at, 10, R"("text": "10+2")");
    report = Learn(file);
    // With the truth given, 1, 0, + and 2 are learned.
    EXPECT_EQ(report.glyphsAdded, 4);

    // A folder that cannot be made keeps nothing and says so.
    std::ofstream(dir.path() / "a-file") << "x";
    // The path runs through a regular file, so the folder cannot be created.
    GlyphKeeper blocked(dir.path() / "a-file" / "Learning");
    screen.screen = Screen::MissingOperator;
    EXPECT_FALSE(blocked.keep(screen, round));
    EXPECT_NE(blocked.error(), "");
}

TEST_F(LearnToolTest, ThePlayerTypesTheTextOfAKeptScreenOnce) {
    // This writes kept.png; its JSON is overwritten just below.
    Arithmetic("kept", "10+2", "");
    {
        // A hand-written kept frame: read as "....", no truth yet, and the window image named
        // explicitly.
        std::ofstream(frames / "kept.json")
            << R"({"code": 8, "origin": [600, 100], "read": "....", "text": "", "files": {"window": "kept.png"}})";
    }
    const fs::path glyphs = dir.path() / PlayerGlyphFileName;
    std::ofstream(dir.path() / "typed.txt") << "10 + 2\n";
    std::ofstream(dir.path() / "nothing.txt") << "";
    // Each run reads the player's answers from a file on standard input.
    const auto run = [&](const char* input) {
        return zandrel::testing::RunTool(
            zandrel::testing::LearnGlyphsTool(),
            "--player --ask --frames " + zandrel::testing::Quoted(frames) + " --glyphs " +
                zandrel::testing::Quoted(glyphs) + " --work " + zandrel::testing::Quoted(dir.path() / "work") +
                " < " + zandrel::testing::Quoted(dir.path() / input),
            dir.path() / "stderr.txt");
    };
    zandrel::testing::ToolRun first = run("typed.txt");
    // The first run shows what the frame was read as and takes the typed "10 + 2" as its text.
    EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("kept: read as \"....\""), std::string::npos) << first.out;
    std::string error;
    const std::optional<GlyphFile> learned = GlyphFile::Load(glyphs, error);
    ASSERT_TRUE(learned) << error;
    ASSERT_NE(learned->Set(PuzzleGlyphSet), nullptr);
    // Whatever of "10+2" the built-in table does not read already is now the player's.
    const size_t entries = learned->Set(PuzzleGlyphSet)->entries.size();
    EXPECT_GT(entries, 0u);
    Recording kept;
    ASSERT_TRUE(LoadFrame(frames / "kept.json", kept, error)) << error;
    // The typed text is stored back into the frame file without its spaces.
    EXPECT_EQ(kept.readings.at(0).text, "10+2");

    const zandrel::testing::ToolRun second = run("nothing.txt");
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_EQ(second.out.find("read as"), std::string::npos) << "asked again:\n" << second.out;
    // The second run finds the text already given, so it asks nothing and adds no entries.
    EXPECT_NE(second.out.find("0 entries added"), std::string::npos) << second.out;
}

TEST(PlayerGlyphs, JoinsEntriesAtTheEndOfTheBuiltInSets) {
    // A table is sets laid end to end: id, run tolerance and 0, then entries (runs, 0 closing each
    // row, a code), and 2000 closing the set.
    const std::vector<int32_t> builtIn = {2001, 2, 0, 1, 0, -1, 2000, 2004, 8, 0, 3, 0, -2, 2000};
    std::string error;
    const std::optional<GlyphFile> player = GlyphFile::Parse(
        "set 2004,1,1\n5,0,-7\n6,0,-8\nset 2001,2,0\n4,0,-4\nset 3000,1,1\n2,0,-6\n", error);
    ASSERT_TRUE(player) << error;
    const std::vector<int32_t> expected = {2001, 2, 0, 1, 0, -1, 4, 0, -4, 2000,
                                           2004, 8, 0, 3, 0, -2, 5, 0, -7, 6, 0, -8, 2000};
    // Player entries go at the end of the matching built-in set, the built-in headers are kept,
    // and set 3000 is dropped.
    EXPECT_EQ(JoinGlyphTables(builtIn, *player), expected);
    const std::optional<GlyphFile> none = GlyphFile::Parse("set 2004,8,0\n", error);
    ASSERT_TRUE(none) << error;
    // A player set without entries leaves the table as it was.
    EXPECT_EQ(JoinGlyphTables(builtIn, *none), builtIn);
}

TEST(PlayerGlyphs, AFileThatIsMissingOrBrokenLeavesTheBuiltInTable) {
    zandrel::testing::TempDir dir;
    const fs::path file = dir.path() / PlayerGlyphFileName;
    PlayerGlyphs loaded = LoadPlayerGlyphs(file);
    // A missing file gives an empty table and no error.
    EXPECT_TRUE(loaded.table.empty());
    EXPECT_EQ(loaded.error, "");

    std::ofstream(file) << NewPlayerGlyphText();
    loaded = LoadPlayerGlyphs(file);
    EXPECT_TRUE(loaded.table.empty()) << "a file without entries changes nothing";
    EXPECT_EQ(loaded.error, "");

    std::ofstream(file, std::ios::app) << "3,0,-7\n";
    loaded = LoadPlayerGlyphs(file);
    EXPECT_EQ(loaded.error, "");
    // The entry "3,0,-7" is three values, so the joined table is three longer than the built-in
    // one.
    EXPECT_EQ(loaded.entries, 1u);
    EXPECT_EQ(loaded.table.size(), GlyphTable().size() + 3);

    std::ofstream(file, std::ios::app) << "3,0\n";
    loaded = LoadPlayerGlyphs(file);
    EXPECT_TRUE(loaded.table.empty());
    EXPECT_NE(loaded.error.find("Glyphs.txt:6:"), std::string::npos) << loaded.error;
}

TEST(GlyphFile, KeepsTheRulesOfTheBuild) {
    const struct {
        const char* text;
        const char* error;  // "" when accepted
    } cases[] = {
        {"set 2001,2,0\n1,5,1,0,-7\n", ""},
        {"# c [x]; \\\r\nset 2001,2,0\r\n 1, 5, 1, 0, -7  # \"7\"\r\n", ""},
        {"set 2001,2,0\n1,5,1,0,-7\n1,5,1,0,2,6,0,-8\n", "line 3: row 2 is 8 pixels wide, the first row 7"},
        {"1,5,1,0,-7\n", "line 1: an entry before the first"},
        {"set 2001,2,0\n1,5,1,0,1,5,1,-7\n", "line 2: the last row is not ended by 0"},
        {"set 2001,2,0\n1,5,1,0,0,1,5,1,0,-7\n", "line 2: row 2 has no runs"},
        {"set 2001,2,0\n1,5,1,0,7\n", "line 2: character code 7 is none of"},
        {"set 2001,2,0\n1,2000,1,0,-7\n", "line 2: run lengths must lie between 1 and 999"},
        {"set 2001,2,0\n1,5,1,0,-17\n", "line 2: character code -17 is none of"},
        {"set 2001,2,0\n1,5,1,0,-7-8\n", "line 2: not a glyph entry"},
        {"set 2001,2,0\n1,05,1,0,-7\n", "line 2: not a glyph entry"},
        {"set 2001,2,0\n1,5,1,0,-07\n", "line 2: not a glyph entry"},
        {"set 2001,2\n", "line 1: a set line is"},
        {"set 2000,2,0\n", "line 1: glyph set id 2000 must lie between"},
        {"set 2001,2,0\nset 2001,8,0\n", "line 2: glyph set 2001 is opened a second time"},
        {"set 2001,2,0\n1,5,1,0,-7\n1,5,1,0,-9999\n", "line 3: the same glyph is \"0\" here and \"7\" on line 2"},
    };
    // An entry is runs per row, each row closed by 0, then the character code. In 1,5,1,0,2,6,0,-8
    // row 1 is 1+5+1 = 7 pixels wide and row 2 is 2+6 = 8, the mismatch the third case reports.
    for (const auto& c : cases) {
        std::string error;
        const bool ok = GlyphFile::Parse(c.text, error).has_value();
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
        if (!ok) {
            // rfind from position 0 matches only at the start, so the error must begin with the
            // expected text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST(GlyphFile, ItsTableIsTheBuiltInTable) {
    std::string error;
    // The source's glyphs.txt must parse into exactly the table built into the program.
    const std::optional<GlyphFile> file = GlyphFile::Load(fs::path(zandrel::testing::SourceDir()) / "imaging" / "glyphs.txt", error);
    ASSERT_TRUE(file) << error;
    const std::span<const int32_t> builtIn = GlyphTable();
    EXPECT_EQ(file->Table(), std::vector<int32_t>(builtIn.begin(), builtIn.end()));
}

TEST(GlyphFile, AppendsAtTheEndOfTheSetAndSavesWhole) {
    std::string error;
    std::optional<GlyphFile> file = GlyphFile::Parse("set 2001,2,0\n1,5,1,0,-7\n\nset 2004,8,0\n", error);
    ASSERT_TRUE(file);
    // Append places the entry after the set's last one and writes the comment after two spaces and
    // "#"; an empty comment leaves none.
    EXPECT_TRUE(file->Append(2001, {2, 3, 2, 0, -9999}, "\"0\"", error)) << error;
    EXPECT_TRUE(file->Append(2004, {1, 1, 0, -43}, "", error)) << error;
    EXPECT_EQ(file->Text(), "set 2001,2,0\n1,5,1,0,-7\n2,3,2,0,-9999  # \"0\"\n\nset 2004,8,0\n1,1,0,-43\n");
    // These appends fail: a set the file lacks, a glyph already filed under another character, and
    // an entry whose last row has no closing 0.
    EXPECT_FALSE(file->Append(2002, {1, 1, 0, -43}, "", error));
    EXPECT_EQ(error, "the data file has no glyph set 2002");
    EXPECT_FALSE(file->Append(2001, {1, 5, 1, 0, -1}, "", error));
    EXPECT_NE(error.find("the same glyph is \"1\" here and \"7\""), std::string::npos) << error;
    EXPECT_FALSE(file->Append(2001, {1, 5, -1}, "", error));
    EXPECT_NE(error.find("the last row"), std::string::npos);

    zandrel::testing::TempDir dir;
    ASSERT_TRUE(file->Save(dir.path() / "glyphs.txt", error)) << error;
    const std::optional<GlyphFile> again = GlyphFile::Load(dir.path() / "glyphs.txt", error);
    ASSERT_TRUE(again) << error;
    // Saved and loaded back, the file gives the same text.
    EXPECT_EQ(again->Text(), file->Text());
    EXPECT_FALSE(file->Save(dir.path() / "no-such-folder" / "glyphs.txt", error));
    // A failed save does not create the missing folder.
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

}  // namespace
}  // namespace zandrel::learn
