// The tolerant second stage of the glyph lookup: what it reads, what it refuses, and
// that it never gives a learned glyph another character.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "imaging/GlyphIndex.h"
#include "imaging/GlyphTable.h"
#include "imaging/TolerantGlyphMatch.h"

namespace zandrel {
namespace {

using Values = std::vector<int32_t>;
using Rows = std::vector<Values>;

Values Description(const Rows& rows, int32_t last) {
    Values v;
    for (const Values& r : rows) {
        v.insert(v.end(), r.begin(), r.end());
        v.push_back(0);
    }
    v.push_back(last);
    return v;
}

// A set whose walk accepts exact glyphs only, so that every other glyph reaches the
// second stage.
Values StrictTable(const std::vector<std::pair<Rows, char>>& entries) {
    Values t = {PuzzleGlyphSet, 0, 0};
    for (const auto& [rows, c] : entries) {
        const Values e = Description(rows, GlyphCode(c));
        t.insert(t.end(), e.begin(), e.end());
    }
    t.push_back(GlyphSetEnd);
    return t;
}

// Both lookups, checked against each other.
char Read(const Values& table, const Rows& glyph) {
    const Values signature = Description(glyph, -1);
    const char linear = MatchGlyph(table, PuzzleGlyphSet, signature);
    EXPECT_EQ(GlyphIndex(table).Match(PuzzleGlyphSet, signature), linear);
    return linear;
}

// A ring 20 pixels wide: caps of `cap` rows, sides of four pixels around a hole of
// four; `waist` rows in the middle closed across the hole, as an "8" is.
Rows Ring(int rows, int cap, int waist = 0) {
    Rows r;
    for (int i = 0; i < rows; ++i) {
        const bool inWaist = waist > 0 && i >= (rows - waist) / 2 && i < (rows - waist) / 2 + waist;
        if (i < cap || i >= rows - cap || inWaist) r.push_back({4, 12, 4});
        else r.push_back({4, 4, 4, 4, 4});
    }
    return r;
}

TEST(TolerantGlyphMatch, ReadsALargeGlyphDrawnAtAnotherFractionOfAPixel) {
    const Values table = StrictTable({{Ring(24, 3), '0'}, {Ring(24, 3, 3), '8'}});
    const struct {
        Rows glyph;
        char expected;
        const char* what;
    } cases[] = {
        {Ring(24, 3), '0', "exact, read by the walk"},
        {Ring(24, 4), '0', "the cap one row deeper"},
        {Ring(24, 2), '0', "the cap one row shallower"},
        {[] { Rows r = Ring(24, 3); r[1] = {4, 5, 2, 5, 4}; return r; }(), '0', "a dot of background in the cap"},
        {[] { Rows r = Ring(24, 3); r[10] = {3, 5, 4, 5, 3}; r[11] = {5, 3, 4, 3, 5}; return r; }(), '0',
         "side runs a pixel off"},
        {[] { Rows r = Ring(24, 3); r[1] = {4, 4, 3, 5, 4}; return r; }(), '.', "a gap of three pixels is a stroke"},
        {[] { Rows r = Ring(24, 3); r[10] = {2, 9, 1, 6, 2}; return r; }(), '.', "a run five pixels off"},
        {Ring(25, 3), '.', "a row more"},
        {Ring(24, 3, 3), '8', "the 8, exact"},
        {Ring(24, 4, 3), '8', "the 8 with a deeper cap"},
        {Ring(24, 3, 5), '8', "a waist a row higher and lower: each pairs with the row beside it"},
        {Ring(24, 3, 7), '.', "a waist two rows higher and lower: unpaired"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(table, c.glyph), c.expected) << c.what;
}

TEST(TolerantGlyphMatch, RefusesBetweenTwoCharacters) {
    Rows between = Ring(24, 4);  // not exact: the walk finds nothing
    between[11] = between[12] = {4, 5, 2, 5, 4};  // a hole of two: a 0's, or an 8's waist with a dot
    EXPECT_EQ(Read(StrictTable({{Ring(24, 3), '0'}}), between), '0');
    EXPECT_EQ(Read(StrictTable({{Ring(24, 3, 2), '8'}}), between), '8');
    EXPECT_EQ(Read(StrictTable({{Ring(24, 3), '0'}, {Ring(24, 3, 2), '8'}}), between), '.');
    EXPECT_EQ(Read(StrictTable({{Ring(24, 3), '0'}, {Ring(24, 3), '0'}}), between), '0')
        << "two entries of one character";

    // Another character merely near (runs up to two pixels off on average) is enough.
    Rows far = Ring(24, 3);
    for (Values& r : far)
        if (r.size() == 5) r = {6, 2, 4, 2, 6};
    EXPECT_EQ(Read(StrictTable({{far, '6'}}), Ring(24, 2)), '.') << "near, not alike";
    EXPECT_EQ(Read(StrictTable({{Ring(24, 3), '0'}, {far, '6'}}), Ring(24, 2)), '.');
}

TEST(TolerantGlyphMatch, LeavesSmallGlyphsToTheWalk) {
    // Below TolerantMinRows one row is a large part of a stroke.
    const int small = int(TolerantMinRows) - 1, large = int(TolerantMinRows);
    EXPECT_EQ(Read(StrictTable({{Ring(small, 3), '0'}}), Ring(small, 4)), '.');
    EXPECT_EQ(Read(StrictTable({{Ring(large, 3), '0'}}), Ring(large, 4)), '0');
}

TEST(TolerantGlyphMatch, MalformedDescriptionsPairWithNothing) {
    const Values entry = Description(Ring(24, 3), -1);
    EXPECT_EQ(SplitGlyphRows(entry).size(), 24u);
    EXPECT_TRUE(SplitGlyphRows(Values(entry.begin(), entry.end() - 1)).empty()) << "no end";
    EXPECT_TRUE(SplitGlyphRows(Values{-1}).empty());
    Values unended(entry.begin(), entry.end() - 2);  // the last row without its 0
    unended.push_back(-1);
    EXPECT_TRUE(SplitGlyphRows(unended).empty());
    const Values table = StrictTable({{Ring(24, 3), '0'}});
    EXPECT_EQ(MatchGlyphTolerant(table, PuzzleGlyphSet, unended), '.');
    EXPECT_EQ(MatchGlyphTolerant(table, CounterGlyphSet, entry), '.') << "a set the table lacks";
}

// Random large glyphs, each read by the index and by the walk.
TEST(TolerantGlyphMatch, TheIndexGivesTheCharacterOfTheWalk) {
    std::mt19937 rng(20261214);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char codes[] = {'0', '3', '6', '8', '9'};
    size_t read = 0, checked = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<Rows, char>> entries;
        for (int i = 0; i < 30; ++i)
            entries.push_back({Ring(uniform(20, 22), uniform(2, 5), uniform(0, 4)), codes[uniform(0, 4)]});
        const Values table = StrictTable(entries);
        for (int i = 0; i < 40; ++i) {
            Rows glyph = Ring(uniform(20, 22), uniform(2, 5), uniform(0, 4));
            for (Values& r : glyph)
                if (r.size() == 5 && uniform(0, 5) == 0) r = {4 + uniform(-1, 1), 4, 4, 4, 4};
            for (Values& r : glyph) r.back() = 20 - (std::accumulate(r.begin(), r.end() - 1, 0));
            read += Read(table, glyph) != '.';
            ++checked;
        }
    }
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, checked);
}

// Every learned glyph of the built-in table, taken out of it, must read as its own
// character or as nothing: the second stage compared with all the other entries of
// its set (not only where the walk fails) gives no glyph another character.
TEST(TolerantGlyphMatch, NoBuiltInGlyphReadsAsAnotherCharacterWhenLeftOut) {
    const std::span<const int32_t> table = GlyphTable();
    size_t large = 0, readOwn = 0;
    for (int32_t set : {CounterGlyphSet, PuzzleGlyphSet}) {
        const GlyphSetInfo info = FindGlyphSet(table, set);
        ASSERT_TRUE(info.found);
        struct Entry {
            std::vector<GlyphRow> rows;
            char c;
        };
        std::vector<Entry> entries;
        for (size_t i = info.first; i < info.end;) {
            size_t last = i;
            while (table[last] >= 0) ++last;
            entries.push_back({SplitGlyphRows(table.subspan(i, last + 1 - i)), GlyphCharacter(table[last])});
            i = last + 1;
        }
        for (size_t e = 0; e < entries.size(); ++e) {
            if (entries[e].rows.size() < TolerantMinRows) continue;
            ++large;
            TolerantChoice choice;
            for (size_t o = 0; o < entries.size(); ++o)
                if (o != e && entries[o].rows.size() == entries[e].rows.size())
                    choice.offer(entries[o].c, CompareGlyphRows(entries[e].rows, entries[o].rows));
            const char c = choice.character();
            EXPECT_TRUE(c == '.' || c == entries[e].c) << "set " << set << " entry " << e << " '" << entries[e].c
                                                       << "' reads as '" << c << "'";
            readOwn += c == entries[e].c;
        }
    }
    // The stage must read a good share for this to say anything.
    EXPECT_GT(readOwn, large / 3);
}

}  // namespace
}  // namespace zandrel
