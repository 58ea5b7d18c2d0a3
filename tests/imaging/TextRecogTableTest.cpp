// The table walk that turns a glyph signature into a character, and the index that
// must give the same character as the walk.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

#include "imaging/DibImage.h"
#include "imaging/GlyphIndex.h"
#include "imaging/GlyphSignature.h"
#include "imaging/GlyphTable.h"
#include "TextRecogPictures.h"

namespace zandrel {
namespace {

using Values = std::vector<int32_t>;

Values Table(int32_t id, int32_t tolerance, int32_t limit, const std::vector<Values>& entries) {
    Values t = {id, tolerance, limit};
    for (const Values& e : entries) t.insert(t.end(), e.begin(), e.end());
    t.push_back(GlyphSetEnd);
    return t;
}

// Both lookups, checked against each other on every call.
char Match(const Values& table, int32_t set, const Values& signature) {
    const char linear = MatchGlyph(table, set, signature);
    EXPECT_EQ(GlyphIndex(table).Match(set, signature), linear);
    return linear;
}

// Three rows of seven runs: 2, 5, 3, 6, 4, 7, 2 = 29 pixels.
const Values Entry = {2, 5, 3, 6, 4, 7, 2, 0, 2, 5, 3, 6, 4, 7, 2, 0, 2, 5, 3, 6, 4, 7, 2, 0, -5};

Values Signature(Values v) {
    v.back() = -1;
    return v;
}

TEST(MatchGlyph, RunToleranceBoundsTheDifferenceAndTheCountOfRuns) {
    const Values table = Table(2001, 2, 0, {Entry});
    const struct {
        std::vector<std::pair<size_t, int32_t>> changes;  // (index, added to the run)
        char expected;
        const char* what;
    } cases[] = {
        {{}, '5', "identical"},
        {{{0, 1}, {1, 2}, {2, -2}, {4, 1}, {9, 2}, {17, -1}, {22, 2}}, '5', "any number of runs 1 or 2 off"},
        {{{1, 3}}, '5', "one run 3 off"},
        {{{1, 3}, {13, -3}}, '5', "two runs 3 off"},
        {{{1, 3}, {13, -3}, {20, 9}}, '.', "a third run 3 or more off"},
        {{{1, 3}, {13, -3}, {3, 2}, {4, -2}}, '5', "two runs far off and others near"},
    };
    for (const auto& c : cases) {
        Values s = Signature(Entry);
        for (auto [k, d] : c.changes) s[k] += d;
        EXPECT_EQ(Match(table, 2001, s), c.expected) << c.what;
    }
}

TEST(MatchGlyph, RowsAndRunsMustCorrespond) {
    const Values row = {2, 5, 3, 6, 4, 7, 2, 0};
    Values fourRows = row;
    for (int i = 0; i < 3; ++i) fourRows.insert(fourRows.end(), row.begin(), row.end());
    fourRows.push_back(-1);
    Values twoRows(row.begin(), row.end());
    twoRows.insert(twoRows.end(), row.begin(), row.end());
    twoRows.push_back(-1);
    Values fewerRuns = Signature(Entry);
    fewerRuns.erase(fewerRuns.begin() + 9, fewerRuns.begin() + 11);  // the second row loses two runs
    Values moreRuns = Signature(Entry);
    moreRuns.insert(moreRuns.begin() + 17, {1, 1});  // the third row gains two

    for (int32_t limit : {0, 1}) {
        const Values table = Table(2001, 2, limit, {Entry});
        EXPECT_EQ(Match(table, 2001, fourRows), '.') << "one row more, limit " << limit;
        EXPECT_EQ(Match(table, 2001, twoRows), '.') << "one row fewer, limit " << limit;
        // A row of another run count is one row-shape difference.
        EXPECT_EQ(Match(table, 2001, fewerRuns), limit == 0 ? '.' : '5') << "limit " << limit;
        EXPECT_EQ(Match(table, 2001, moreRuns), limit == 0 ? '.' : '5') << "limit " << limit;
    }
}

TEST(MatchGlyph, ClosestAcceptableEntryWinsAndSetsAreKeptApart) {
    const Values near = {2, 5, 3, 6, 4, 7, 3, 0, 2, 5, 3, 6, 4, 7, 2, 0, 2, 5, 3, 6, 4, 7, 2, 0, -9999};
    Values other = Entry;
    other.back() = -120;
    Values table = Table(2001, 2, 0, {near, Entry});
    const Values second = Table(2004, 8, 0, {other});
    table.insert(table.end(), second.begin(), second.end());
    EXPECT_EQ(Match(table, 2001, Signature(Entry)), '5') << "the exact entry beats an earlier one a pixel off";
    EXPECT_EQ(Match(table, 2001, Signature(near)), '0');
    EXPECT_EQ(Match(table, 2004, Signature(Entry)), 'x');
    EXPECT_EQ(Match(table, 2002, Signature(Entry)), '.') << "a set the table lacks";
    EXPECT_EQ(Match(Values{}, 2001, Signature(Entry)), '.') << "an empty table";
    EXPECT_EQ(Match(Table(2001, 2, 0, {}), 2001, Signature(Entry)), '.') << "an empty set";
    EXPECT_EQ(Match(table, 2001, Values{}), '.') << "no signature";
}

TEST(MatchGlyph, TwoCharactersEquallyCloseReadAsUnknown) {
    // The glyph: the entry's first two runs one pixel longer.
    Values glyph = Signature(Entry);
    glyph[0] += 1;
    glyph[1] += 1;
    const auto variant = [](int32_t code, std::initializer_list<size_t> longer) {
        Values v = Entry;
        for (size_t k : longer) v[k] += 1;
        v.back() = code;
        return v;
    };
    const Values eightFar = variant(-8, {});       // 2 pixels from the glyph
    const Values threeNear = variant(-3, {1});     // 1 pixel
    const Values eightNear = variant(-8, {0});     // 1 pixel
    const Values eightNear2 = variant(-8, {1});    // 1 pixel
    EXPECT_EQ(Match(Table(2001, 2, 0, {eightFar, threeNear}), 2001, glyph), '3') << "the closer entry, though later";
    EXPECT_EQ(Match(Table(2001, 2, 0, {eightNear, eightNear2}), 2001, glyph), '8') << "a tie of one character";
    EXPECT_EQ(Match(Table(2001, 2, 0, {eightNear, threeNear}), 2001, glyph), '.') << "an 8 or a 3: no guess";
}

TEST(MatchGlyph, AnEntryFarOffOnAverageIsNoLikeness) {
    const Values table = Table(2001, 2, 0, {Entry});
    Values near = Signature(Entry), far = Signature(Entry);
    near[1] += 10;  // two runs far off: within the tolerance's count, 20 pixels over 21 runs
    near[9] += 10;
    far[1] += 11;   // 22 pixels over 21 runs: more than 1 a run on average
    far[9] += 11;
    EXPECT_EQ(Match(table, 2001, near), '5');
    EXPECT_EQ(Match(table, 2001, far), '.');
}

// A "1" of the results card at a size the table lacks, and the "5" whose tolerance it
// passes with every run but seven up to two pixels off: the card's 100 read as 500.
TEST(MatchGlyph, ADigitOfAnUnlearnedSizeIsNotReadAsTheDigitWhoseToleranceItPasses) {
    const Values five = {1, 5, 2, 0, 1, 1, 6, 0, 1, 1, 6, 0, 1, 4, 3, 0, 4, 2, 2, 0,
                         5, 1, 2, 0, 5, 2, 1, 0, 5, 1, 2, 0, 4, 2, 2, 0, 1, 4, 3, 0, -5};
    const Values one = {1, 3, 4, 0, 3, 1, 4, 0, 3, 1, 4, 0, 3, 1, 4, 0, 3, 1, 4, 0, 3, 1, 4, 0,
                        3, 1, 4, 0, 3, 1, 4, 0, 3, 2, 3, 0, 1, 6, 1, 0, -1};
    EXPECT_EQ(Match(Table(2001, 2, 0, {five}), 2001, one), '.');
}

TEST(GlyphCharacter, CodesOfTheTable) {
    const struct {
        int32_t code;
        char c;
    } cases[] = {{-9999, '0'}, {-1, '1'}, {-9, '9'}, {-40, '('}, {-41, ')'}, {-43, '+'},
                 {-45, '-'},   {-61, '='}, {-98, 'b'}, {-100, 'd'}, {-120, 'x'}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphCharacter(c.code), c.c);
        EXPECT_EQ(GlyphCode(c.c), c.code);
    }
}

TEST(GlyphSignature, RunsPerRowFromTheTop) {
    const Picture p = testing::GlyphFromArt({".#####.", "#.....#", "#######", "......."}, Rgb(0, 0, 0));
    DibImage image;
    image.LoadFromBitmap(p);
    const Values s = GlyphSignature(image, testing::White);
    EXPECT_EQ(s, (Values{1, 5, 1, 0, 1, 5, 1, 0, 7, 0, 7, 0, -1}));
    EXPECT_EQ(SignatureText(s), ",1,5,1,0,1,5,1,0,7,0,7,0,-1");
    EXPECT_EQ(GlyphSignature(DibImage(), testing::White), Values{});
}

// Random sets of near-identical glyphs, every one looked up by both means.
TEST(GlyphIndex, GivesTheCharacterOfTheLinearWalk) {
    std::mt19937 rng(20261212);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto randomGlyph = [&](int rows, int width) {
        Values v;
        for (int r = 0; r < rows; ++r) {
            int left = width;
            while (left > 0) {
                const int run = std::min(left, uniform(1, 4));
                v.push_back(run);
                left -= run;
            }
            v.push_back(0);
        }
        return v;
    };
    const auto perturb = [&](Values v) {
        for (int32_t& x : v)
            if (x > 0 && uniform(0, 3) == 0) x = std::max(1, x + uniform(-4, 4));
        if (uniform(0, 4) == 0) {  // a row loses or gains a run
            size_t at = size_t(uniform(0, int(v.size()) - 1));
            if (v[at] > 0) v.erase(v.begin() + long(at));
            else v.insert(v.begin() + long(at), 2);
        }
        if (uniform(0, 6) == 0) v.insert(v.end(), {3, 2, 0});  // a row more
        return v;
    };
    const char codes[] = {'0', '1', '7', '+', 'x', '(', 'd'};
    size_t found = 0, checked = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<Values> bases;
        for (int i = 0; i < 6; ++i) bases.push_back(randomGlyph(uniform(1, 5), uniform(2, 9)));
        Values table;
        std::vector<Values> signatures;
        for (int32_t id : {2001, 2004}) {
            std::vector<Values> entries;
            for (int i = 0; i < 60; ++i) {
                Values e = perturb(bases[size_t(uniform(0, 5))]);
                signatures.push_back(e);
                signatures.back().push_back(-1);
                e.push_back(GlyphCode(codes[uniform(0, 6)]));
                entries.push_back(e);
            }
            const Values set = Table(id, uniform(0, 3), uniform(0, 2), entries);
            table.insert(table.end(), set.begin(), set.end());
        }
        const GlyphIndex index(table);
        for (int i = 0; i < 200; ++i) {
            Values s = perturb(bases[size_t(uniform(0, 5))]);
            s.push_back(-1);
            signatures.push_back(s);
        }
        for (const Values& s : signatures)
            for (int32_t set : {2001, 2004}) {
                const char expected = MatchGlyph(table, set, s);
                ASSERT_EQ(index.Match(set, s), expected) << "round " << round;
                found += expected != '.';
                ++checked;
            }
    }
    // Both outcomes must be common for the comparison to mean something.
    EXPECT_GT(found, checked / 4);
    EXPECT_LT(found, checked * 3 / 4 + checked / 5);
}

TEST(GlyphIndex, FallsBackToTheWalkForTablesOfOtherForms) {
    // An entry without its last row end, a signature without its -1, and a set whose id
    // also stands among the values of an earlier set: all still as the walk reads them.
    const Values entry = {1, 2, 1, 0, 4, -3};
    const Values table = Table(2001, 1, 0, {entry, {1, 2, 1, -4}, {2004, 0, -5}});
    Values both = table;
    const Values later = Table(2004, 1, 0, {{1, 3, 0, -6}});
    both.insert(both.end(), later.begin(), later.end());
    const GlyphIndex index(both);
    for (const Values& s : {Values{1, 2, 1, 0, 4, 0, -1}, Values{1, 2, 1, 0, 4, -1}, Values{1, 2, 1, 0, 4},
                            Values{1, 3, 0, -1}, Values{0, -5, 0, -1}, Values{-1}})
        for (int32_t set : {2001, 2004, 0})
            EXPECT_EQ(index.Match(set, s), MatchGlyph(both, set, s)) << "set " << set << " size " << s.size();
}

TEST(GlyphIndex, AgreesWithTheWalkOnTheBuiltInTable) {
    const GlyphIndex& index = BuiltInGlyphIndex();
    const std::span<const int32_t> table = GlyphTable();
    size_t entries = 0;
    for (int32_t set : {CounterGlyphSet, PuzzleGlyphSet}) {
        const GlyphSetInfo info = FindGlyphSet(table, set);
        ASSERT_TRUE(info.found) << set;
        for (size_t i = info.first; i < info.end; ++entries) {
            Values s;
            while (table[i] >= 0) s.push_back(table[i++]);
            const char c = GlyphCharacter(table[i++]);
            s.push_back(-1);
            // Every entry reads as its own character, or as that of an earlier entry it
            // is close to; never as nothing.
            EXPECT_NE(index.Match(set, s), '.');
            EXPECT_EQ(index.Match(set, s), MatchGlyph(table, set, s)) << c;
        }
    }
    EXPECT_GT(entries, 0u);
}

}  // namespace
}  // namespace zandrel
