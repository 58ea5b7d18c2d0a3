// Reading the expression line of an arithmetic round (a 387 x 67 rectangle) against a
// puzzle glyph set of the real set's size: 1278 entries, about 240 000 values, glyphs
// 12 to 82 pixels wide and 7 to 84 high. The plain table walk and the index give the
// same text; the figures say what the index saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "imaging/Frame.h"
#include "imaging/DibImage.h"
#include "imaging/GlyphIndex.h"
#include "imaging/GlyphSignature.h"
#include "imaging/GlyphTable.h"
#include "imaging/TextReader.h"
#include "imaging/TextRecogPictures.h"  // tests/imaging

namespace zandrel::bench {
namespace {

using testing::DrawGlyph;
using testing::GlyphFromArt;
using testing::White;

const std::map<char, std::vector<std::string>> Font = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'+', {"..#..", "..#..", "#####", "..#..", "..#.."}},
    {'-', {"#####"}},
    {'=', {"#####", ".....", "#####"}},
    {'x', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'d', {"..#..", ".....", "#####", ".....", "..#.."}},
    {'b', {"#####", "#...#", "#...#", "#####"}},
};

// Entries per character of the real puzzle set.
const std::pair<char, int> Counts[] = {
    {'(', 20}, {')', 24},  {'+', 44},  {'-', 7},   {'0', 35}, {'1', 79}, {'2', 125}, {'3', 143}, {'4', 104},
    {'5', 198}, {'6', 151}, {'7', 41}, {'8', 56}, {'9', 136}, {'=', 1},  {'b', 1},   {'d', 21},  {'x', 92},
};

std::vector<std::string> Scaled(const std::vector<std::string>& art, int sx, int sy) {
    std::vector<std::string> out;
    for (const std::string& row : art) {
        std::string wide = ".";
        for (char c : row) wide += std::string(size_t(sx), c);
        wide += ".";
        for (int k = 0; k < sy; ++k) out.push_back(wide);
    }
    return out;
}

// The art as the reader cuts it: without the blank columns at either side and the blank
// rows above and below.
std::vector<std::string> Trimmed(std::vector<std::string> art) {
    const auto blankRow = [](const std::string& row) { return row.find('#') == std::string::npos; };
    while (!art.empty() && blankRow(art.front())) art.erase(art.begin());
    while (!art.empty() && blankRow(art.back())) art.pop_back();
    const auto blankColumn = [&](size_t c) {
        for (const std::string& row : art)
            if (row[c] == '#') return false;
        return true;
    };
    while (!art.empty() && !art[0].empty() && blankColumn(0))
        for (std::string& row : art) row.erase(0, 1);
    while (!art.empty() && !art[0].empty() && blankColumn(art[0].size() - 1))
        for (std::string& row : art) row.pop_back();
    return art;
}

std::vector<int32_t> SignatureOf(const std::vector<std::string>& art) {
    DibImage image;
    image.LoadFromBitmap(GlyphFromArt(art, Rgb(0, 0, 0)));
    return GlyphSignature(image, White);
}

constexpr int ExpressionScale = 9;
const std::string Expression = "(7+8)x6";

struct Puzzle {
    std::vector<int32_t> table;
    Picture window;
    Rect rect;
    size_t values = 0;
};

// The table: entries of every character at many sizes, some runs one pixel off as
// anti-aliasing makes them, in shuffled order. The glyphs of the expression at its
// size are among them, not at the front.
const Puzzle& MakePuzzle() {
    static Puzzle p = [] {
        Puzzle p;
        std::mt19937 rng(2004);
        const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<std::vector<int32_t>> entries;
        for (auto [c, count] : Counts) {
            const std::vector<std::string> art = Trimmed(Font.at(c));
            for (int i = 0; i < count; ++i) {
                const int sx = i == 0 ? ExpressionScale : uniform(2, 16);
                const int sy = i == 0 ? ExpressionScale : uniform(1, 84 / int(art.size()));
                std::vector<int32_t> e = SignatureOf(Scaled(art, sx, sy));
                if (i != 0)
                    for (size_t k = 0; k + 1 < e.size(); ++k)
                        if (e[k] > 1 && e[k + 1] > 0 && uniform(0, 7) == 0) {
                            --e[k];
                            ++e[k + 1];
                        }
                e.back() = GlyphCode(c);
                entries.push_back(e);
            }
        }
        std::shuffle(entries.begin(), entries.end(), rng);
        p.table = {PuzzleGlyphSet, 8, 0};
        for (const auto& e : entries) p.table.insert(p.table.end(), e.begin(), e.end());
        p.table.push_back(GlyphSetEnd);
        p.values = p.table.size();

        // An arithmetic round with its origin at (700, 300) of a 1366 x 768 window.
        p.window = Picture::create(1366, 768, 32);
        p.window.fill(White);
        p.rect = Rect{700 - 530, 300 + 62, 700 - 144, 300 + 128};
        int32_t x = p.rect.left + 6;
        for (char c : Expression) {
            const Picture g = GlyphFromArt(Scaled(Font.at(c), ExpressionScale, ExpressionScale), Rgb(0, 0, 0));
            DrawGlyph(p.window, g, x, p.rect.top + 1 + (63 - g.height()) / 2);
            x += g.width() + 3;
        }
        return p;
    }();
    return p;
}

void ReadExpression(benchmark::State& state, TextReader::Lookup lookup) {
    const Puzzle& p = MakePuzzle();
    const GlyphIndex index(p.table);
    const Frame frame(p.window.clone());
    const TextReader reader(index, PuzzleGlyphSet, lookup);
    std::string text;
    for (auto _ : state) {
        text = reader.read(frame, p.rect, TextStyle{Rgb(0, 0, 0), White, 20, 1, true});
        benchmark::DoNotOptimize(text);
    }
    if (text != Expression) state.SkipWithError(("read \"" + text + "\"").c_str());
    state.counters["glyphs"] = double(Expression.size());
    state.counters["tableValues"] = double(p.values);
}
BENCHMARK_CAPTURE(ReadExpression, indexed, TextReader::Lookup::Indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadExpression, linear, TextReader::Lookup::Linear)->Unit(benchmark::kMicrosecond);

// A player's taught glyphs: the first `count` entries of the built-in puzzle set, as a
// table of one set.
std::vector<int32_t> TaughtEntries(size_t count) {
    const std::span<const int32_t> table = BuiltInGlyphIndex().table();
    const GlyphSetInfo info = FindGlyphSet(table, PuzzleGlyphSet);
    std::vector<int32_t> taught = {PuzzleGlyphSet, info.runTolerance, info.rowShapeLimit};
    for (size_t i = info.first, n = 0; i < info.end && n < count; ++i) {
        taught.push_back(table[i]);
        n += table[i] < 0;
    }
    taught.push_back(GlyphSetEnd);
    return taught;
}

// The same line with a player's glyphs beside the table: its glyphs are all known, so
// the shape stage is never asked and the reading costs what it did without it.
void ReadExpressionBesideTaught(benchmark::State& state) {
    const Puzzle& p = MakePuzzle();
    const std::vector<int32_t> taught = TaughtEntries(100);
    const GlyphIndex index(p.table, taught);
    const Frame frame(p.window.clone());
    const TextReader reader(index, PuzzleGlyphSet);
    std::string text;
    for (auto _ : state) {
        text = reader.read(frame, p.rect, TextStyle{Rgb(0, 0, 0), White, 20, 1, true});
        benchmark::DoNotOptimize(text);
    }
    if (text != Expression) state.SkipWithError(("read \"" + text + "\"").c_str());
    state.counters["glyphs"] = double(Expression.size());
}
BENCHMARK(ReadExpressionBesideTaught)->Unit(benchmark::kMicrosecond);

// The lookups alone, for the glyphs of the line.
void MatchExpressionGlyphs(benchmark::State& state, bool indexed) {
    const Puzzle& p = MakePuzzle();
    const GlyphIndex index(p.table);
    std::vector<std::vector<int32_t>> signatures;
    for (char c : Expression)
        signatures.push_back(SignatureOf(Scaled(Trimmed(Font.at(c)), ExpressionScale, ExpressionScale)));
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (const auto& s : signatures)
            text += indexed ? index.Match(PuzzleGlyphSet, s) : MatchGlyph(p.table, PuzzleGlyphSet, s);
        benchmark::DoNotOptimize(text);
    }
    if (text != Expression) state.SkipWithError(("matched \"" + text + "\"").c_str());
}
BENCHMARK_CAPTURE(MatchExpressionGlyphs, indexed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MatchExpressionGlyphs, linear, false)->Unit(benchmark::kMicrosecond);

// Looks up large entries of the table's puzzle set turned upside down: glyphs the
// table does not know.
void MatchUpsideDown(benchmark::State& state, const GlyphIndex& index) {
    const std::span<const int32_t> table = index.table();
    const GlyphSetInfo info = FindGlyphSet(table, PuzzleGlyphSet);
    std::vector<std::vector<int32_t>> signatures;
    for (size_t i = info.first; i < info.end && signatures.size() < 16;) {
        std::vector<std::vector<int32_t>> rows(1);
        for (; table[i] >= 0; ++i) {
            rows.back().push_back(table[i]);
            if (table[i] == 0) rows.emplace_back();
        }
        ++i;
        rows.pop_back();
        if (rows.size() < 40 || i % 7 != 0) continue;
        std::vector<int32_t> s;
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) s.insert(s.end(), r->begin(), r->end());
        s.push_back(-1);
        signatures.push_back(s);
    }
    size_t unknown = 0;
    for (auto _ : state) {
        unknown = 0;
        for (const auto& s : signatures) unknown += index.Match(PuzzleGlyphSet, s) == UnknownGlyph;
        benchmark::DoNotOptimize(unknown);
    }
    state.counters["glyphs"] = double(signatures.size());
    state.counters["unknown"] = double(unknown);
}

// The worst line: glyphs the built-in table does not know, each looked up by the walk
// over its bucket and then by the tolerant stage over the entries of as many rows.
// The glyphs are large entries of the table turned upside down.
void MatchUnknownGlyphs(benchmark::State& state) {
    MatchUpsideDown(state, BuiltInGlyphIndex());
}
BENCHMARK(MatchUnknownGlyphs)->Unit(benchmark::kMicrosecond);

// The same glyphs with 100 taught entries beside the built-in table: every glyph goes on
// to the shape stage and is compared with each of them.
void MatchUnknownGlyphsBesideTaught(benchmark::State& state) {
    const std::vector<int32_t> taught = TaughtEntries(100);
    const GlyphIndex index(BuiltInGlyphIndex().table(), taught);
    MatchUpsideDown(state, index);
}
BENCHMARK(MatchUnknownGlyphsBesideTaught)->Unit(benchmark::kMicrosecond);

// Making the index once for the table (done at the first read of a run).
void BuildIndex(benchmark::State& state) {
    const Puzzle& p = MakePuzzle();
    for (auto _ : state) {
        GlyphIndex index(p.table);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel::bench
