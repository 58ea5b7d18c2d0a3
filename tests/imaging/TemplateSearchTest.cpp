/*
 * Checks FindTemplate against fixed pictures and against the naive search in support. An exact
 * search reports the centre of the first placement, taking rows top to bottom and then the
 * leftmost in a row. The rule's tolerance applies to each channel separately and includes its
 * limit. Its percent sets how many pixels may mismatch, by MismatchBudget, and 0 means the exact
 * search. Searching an area equals searching its crop, and a prepared SearchTemplate finds what
 * its picture finds.
 */
#include "imaging/TemplateSearch.h"

#include <gtest/gtest.h>

#include <random>

#include "imaging/Frame.h"
#include "support/NaiveSearch.h"
#include "support/Pictures.h"

namespace zandrel {
namespace {

using testing::Gradient;
using testing::Paste;
using testing::Solid;

// Copies the w x h block whose top-left is (x, y) into a new 24-bit picture. There is no bounds
// check, so callers keep the block inside p.
Picture Cut(const Picture& p, int32_t x, int32_t y, int32_t w, int32_t h) {
    Picture t = Picture::create(w, h, 24);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t i = 0; i < w; ++i) t.setPixel(i, r, p.pixel(x + i, y + r));
    return t;
}

// A whole-picture template has only the placement at (0, 0), and its reported centre is (9/2, 6/2)
// = (4, 3).
TEST(FindTemplate, TemplateOfThePicturesSizeHasOneCandidate) {
    const Picture p = Gradient(9, 6);
    EXPECT_EQ(FindTemplate(p, Cut(p, 0, 0, 9, 6), MatchRule{}), (Point{4, 3}));
}

// Too wide, too tall or empty inputs give nothing, and even a 100 percent budget does not admit a
// template larger than the picture.
TEST(FindTemplate, LargerTemplateOrMissingPicturesAreNeverFound) {
    const Picture p = Gradient(9, 6);
    EXPECT_FALSE(FindTemplate(p, Gradient(10, 2), MatchRule{}));
    EXPECT_FALSE(FindTemplate(p, Gradient(2, 7), MatchRule{}));
    EXPECT_FALSE(FindTemplate(Picture(), Gradient(2, 2), MatchRule{}));
    EXPECT_FALSE(FindTemplate(p, Picture(), MatchRule{}));
    EXPECT_FALSE(FindTemplate(p, SearchTemplate(), MatchRule{}));
    EXPECT_FALSE(FindTemplate(p, Gradient(10, 2), MatchRule{0, 100}));
}

// Each expected point is the mark's top-left plus (5/2, 4/2) = (2, 2). So the mark at (30, 20)
// beats the one at (10, 21) on row alone.
TEST(FindTemplate, TheHigherThenTheLeftOccurrenceWins) {
    const Picture mark = Gradient(5, 4);
    struct Case {
        Point first, second, expected;
    } cases[] = {
        {{30, 20}, {10, 21}, {32, 22}},  // higher top row wins though further right
        {{10, 20}, {30, 20}, {12, 22}},  // same row: the left one
        {{30, 20}, {10, 20}, {12, 22}},
    };
    for (const Case& c : cases) {
        Picture p = Solid(50, 40, Rgb(250, 250, 250));
        Paste(p, mark, c.first.x, c.first.y);
        Paste(p, mark, c.second.x, c.second.y);
        EXPECT_EQ(FindTemplate(p, mark, MatchRule{}), c.expected);
    }
}

// With tolerance 25, a channel 25 away still matches and 26 away does not. Red 26 off with the
// other channels equal fails, so the differences are not pooled.
TEST(FindTemplate, ToleranceIsPerChannelAndInclusive) {
    struct Case {
        ColorRef templatePixel;
        bool found;
    } cases[] = {
        {Rgb(125, 75, 100), true},    // every channel at most 25 away
        {Rgb(126, 100, 100), false},  // red 26 away
        {Rgb(100, 100, 74), false},   // blue 26 away
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTemplate(Solid(3, 3, Rgb(100, 100, 100)), Solid(1, 1, c.templatePixel, 24), MatchRule{25}).has_value(),
                  c.found);
}

// Index 1 is set at x 3, y 2, and index 2 at x 1, y 1. Index 2's colour is one red step off,
// within tolerance 25, yet only the exact grey at (3, 2) is found.
TEST(FindTemplate, PalettedPicturesCompareExactColours) {
    Picture p = Picture::create(4, 4, 8);
    p.palette()[1] = RgbQuad{100, 100, 100, 0};
    p.palette()[2] = RgbQuad{101, 100, 100, 0};
    p.row(2)[3] = 1;
    p.row(1)[1] = 2;
    // The near colour at (1, 1) does not count.
    EXPECT_EQ(FindTemplate(p, Solid(1, 1, Rgb(100, 100, 100), 24), MatchRule{25}), (Point{3, 2}));
}

// 15 percent of 23 x 23 = 529 is 79.35, giving 79, and of 17 x 17 = 289 is 43.35, giving 43. 100
// percent of 4 x 5 is all 20 pixels.
TEST(FindTemplateWithABudget, BudgetArithmetic) {
    EXPECT_EQ(MismatchBudget(15, 23, 23), 79);
    EXPECT_EQ(MismatchBudget(15, 17, 17), 43);
    EXPECT_EQ(MismatchBudget(0, 17, 17), 0);
    EXPECT_EQ(MismatchBudget(100, 4, 5), 20);
}

// Mismatching pixels are painted in reading order from the top-left. With tolerance 0 each one
// counts once against the budget of 79 worked out above.
TEST(FindTemplateWithABudget, SeventyNineMismatchesPassEightyDoNot) {
    const Picture templ = Solid(23, 23, Rgb(10, 46, 64), 24);
    for (int mismatches : {0, 1, 78, 79, 80, 200}) {
        Picture p = Solid(23, 23, Rgb(10, 46, 64));
        for (int k = 0; k < mismatches; ++k) p.setPixel(k % 23, k / 23, Rgb(255, 255, 255));
        EXPECT_EQ(FindTemplate(p, templ, MatchRule{0, 15}).has_value(), mismatches <= 79) << mismatches;
    }
}

// Percent 0 must give the same point as the rule without a budget, and a negative percent admits
// no placement.
TEST(FindTemplateWithABudget, PercentZeroIsTheExactSearchAndNegativeFindsNothing) {
    const Picture p = Gradient(30, 20);
    const Picture t = Cut(p, 7, 5, 6, 6);
    const std::optional<Point> exact = FindTemplate(p, t, MatchRule{});
    ASSERT_TRUE(exact);
    EXPECT_EQ(FindTemplate(p, t, MatchRule{0, 0}), exact);
    EXPECT_FALSE(FindTemplate(p, t, MatchRule{0, -5}));
}

// With every pixel allowed to mismatch, the first placement at (0, 0) wins, and its centre is
// (4/2, 6/2) = (2, 3).
TEST(FindTemplateWithABudget, AHundredPercentAcceptsTheFirstCandidate) {
    EXPECT_EQ(FindTemplate(Gradient(30, 20), Solid(4, 6, Rgb(1, 2, 3), 24), MatchRule{0, 100}), (Point{2, 3}));
}

// The fast search against the plain one, over pictures where matches happen by chance
// (few colour levels, small templates) and where they do not.
struct RandomCase {
    int levels;       // colour values per channel in the picture
    int32_t tolerance;
    // Stored as is for the naive search's budget; the fast search gets 0 in its place.
    int32_t percent;  // -1: exact search
    int32_t maxTemplate;
    uint16_t bits;
};

class AgreesWithNaiveSearch : public ::testing::TestWithParam<RandomCase> {};

TEST_P(AgreesWithNaiveSearch, OnRandomPicturesAndTemplates) {
    const RandomCase c = GetParam();
    // The seed is built from the case's fields so each case repeats exactly and the cases differ
    // from one another.
    std::mt19937 rng(1234 + c.levels * 7 + c.tolerance + c.percent * 3);
    std::uniform_int_distribution<int32_t> size(1, c.maxTemplate);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        // Pictures run from 8 to 47 wide and 8 to 37 tall.
        const int32_t W = 8 + int32_t(rng() % 40), H = 8 + int32_t(rng() % 30);
        Picture p = testing::Noise(rng, W, H, c.levels, c.bits);
        // Template sizes are clipped to the picture, so the cut below always has at least one
        // start position.
        const int32_t w = std::min(size(rng), W), h = std::min(size(rng), H);
        Picture t;
        // Half the rounds cut the template from the picture, so a match is likely. The other half
        // draw it independently.
        if (rng() % 2) {
            // Cut from the picture, then disturb a few pixels.
            t = Cut(p, int32_t(rng() % uint32_t(W - w + 1)), int32_t(rng() % uint32_t(H - h + 1)), w, h);
            // Changes up to three pixels, possibly the same one twice, to a colour with green 7
            // and blue 9.
            for (int k = int(rng() % 4); k > 0; --k)
                t.setPixel(int32_t(rng() % uint32_t(w)), int32_t(rng() % uint32_t(h)), Rgb(uint8_t(rng()), 7, 9));
        } else {
            t = testing::Noise(rng, w, h, c.levels, 24);
        }
        // Starts at a point no search can report, so a naive hit that left it unchanged would fail
        // the comparison.
        Point slow{-5, -5};
        // The naive search takes -1 as its exact search.
        const int64_t budget = c.percent < 0 ? -1 : MismatchBudget(c.percent, w, h);
        const std::optional<Point> fast = FindTemplate(p, t, MatchRule{c.tolerance, c.percent < 0 ? 0 : c.percent});
        const bool s = testing::NaiveFindTemplate(p, t, slow, budget, c.tolerance);
        ASSERT_EQ(fast.has_value(), s) << "round " << round;
        if (s) {
            ASSERT_EQ(*fast, slow) << "round " << round;
        }
        found += s;
    }
    // Guards against a parameter set that only ever produces misses.
    EXPECT_GT(found, 0);  // the cases must exercise matches, not only misses
}

INSTANTIATE_TEST_SUITE_P(Cases, AgreesWithNaiveSearch,
                         ::testing::Values(RandomCase{2, 0, -1, 3, 32}, RandomCase{3, 0, -1, 4, 24},
                                           RandomCase{6, 60, -1, 3, 32}, RandomCase{4, 0, 15, 6, 32},
                                           RandomCase{3, 10, 30, 8, 24}, RandomCase{8, 35, 10, 7, 32},
                                           RandomCase{2, 0, 50, 5, 32}, RandomCase{256, 25, 40, 3, 32},
                                           // few colours, small budgets: templates whose most frequent
                                           // colour outnumbers the budget, so the common-colour count
                                           // rules candidates out
                                           RandomCase{2, 0, 10, 8, 32}, RandomCase{2, 40, 15, 8, 24}));

// A search within an area finds what a search of the area cut out finds: areas inside
// the picture, along its edges, partly or wholly past them (black there), on 32- and
// 24-bit pictures.
TEST(FindTemplateInAnArea, FindsWhatTheCutOutFinds) {
    std::mt19937 rng(77);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const uint16_t bits = round % 4 == 3 ? 24 : 32;
        const int32_t W = 6 + int32_t(rng() % 30), H = 6 + int32_t(rng() % 20);
        const Picture p = testing::Noise(rng, W, H, 2, bits);
        const int32_t w = 1 + int32_t(rng() % 4), h = 1 + int32_t(rng() % 4);
        const Picture t = Cut(p, int32_t(rng() % uint32_t(W - w + 1)), int32_t(rng() % uint32_t(H - h + 1)), w, h);
        // Left and top range from -4 up to one less than the picture's size. Right and bottom add
        // 0 up to the size minus one, so areas may be empty or reach past the far edges.
        const int32_t left = int32_t(rng() % uint32_t(W + 4)) - 4, top = int32_t(rng() % uint32_t(H + 4)) - 4;
        const Rect area{left, top, left + int32_t(rng() % uint32_t(W)), top + int32_t(rng() % uint32_t(H))};
        const SearchTemplate templ(t.clone());
        // Tolerance is 0, 40 or 80 and percent is 0, 10 or 20, so exact and budgeted searches both
        // face the crop.
        const MatchRule rule{int32_t(rng() % 3) * 40, int32_t(rng() % 3) * 10};
        const std::optional<Point> direct = FindTemplate(p, area, templ, rule);
        ASSERT_EQ(direct, FindTemplate(Crop(p, area), templ, rule)) << "round " << round;
        found += direct.has_value();
    }
    EXPECT_GT(found, 0);
    // An empty picture gives nothing even for an area that has a size.
    EXPECT_EQ(FindTemplate(Picture(), Rect{0, 0, 3, 3}, SearchTemplate(Cut(testing::Noise(rng, 4, 4, 2, 32), 0, 0, 2, 2)),
                           MatchRule{}),
              std::nullopt);
}

// A template prepared once is searched as one made on the spot.
TEST(SearchTemplate, APreparedTemplateFindsWhatItsPictureFinds) {
    const Picture p = Gradient(30, 20);
    const SearchTemplate prepared(Cut(p, 7, 5, 6, 6));
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared.width(), 6);
    EXPECT_EQ(FindTemplate(p, prepared, MatchRule{}), FindTemplate(p, Cut(p, 7, 5, 6, 6), MatchRule{}));
    const SearchTemplate copy = prepared;
    // The copy must expose the same prepared data as the original, and it must search the same
    // under a budgeted rule.
    EXPECT_EQ(copy.prepared(), prepared.prepared());
    EXPECT_EQ(FindTemplate(p, copy, MatchRule{3, 10}), FindTemplate(p, prepared, MatchRule{3, 10}));
}

TEST(FindTemplate, FlatContentWithTheTemplatesBorderColour) {
    // A marker on flat UI colour: the flat area matches the marker's border everywhere.
    const ColorRef flat = Rgb(245, 198, 191);
    Picture marker = Solid(17, 17, flat, 24);
    // The marker differs from the flat colour only on nine diagonal pixels, k from 4 to 12.
    for (int32_t k = 4; k < 13; ++k) marker.setPixel(k, k, Rgb(200, 120, 110));
    Picture p = Solid(200, 120, flat);
    EXPECT_FALSE(FindTemplate(p, marker, MatchRule{}));
    Paste(p, marker, 150, 90);
    // The marker's top-left (150, 90) plus 17/2 = 8 on each axis gives the centre (158, 98).
    EXPECT_EQ(FindTemplate(p, marker, MatchRule{}), (Point{158, 98}));
    Point slow;
    // The nine diagonal pixels fall within each budget here (14, 43 and 173 of 289), so flat
    // placements above the marker can be accepted. The check is only that the fast search agrees
    // with the naive one.
    for (int32_t percent : {5, 15, 60}) {
        const std::optional<Point> fast = FindTemplate(p, marker, MatchRule{0, percent});
        ASSERT_EQ(fast.has_value(), testing::NaiveFindTemplate(p, marker, slow, MismatchBudget(percent, 17, 17), 0));
        if (fast) {
            EXPECT_EQ(*fast, slow) << percent;
        }
    }
}

}  // namespace
}  // namespace zandrel
