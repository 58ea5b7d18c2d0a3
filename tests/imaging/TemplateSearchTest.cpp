#include "imaging/TemplateSearch.h"

#include <gtest/gtest.h>

#include <random>

#include "support/NaiveSearch.h"
#include "support/Pictures.h"

namespace zandrel {
namespace {

using testing::Gradient;
using testing::Paste;
using testing::Solid;

struct ToleranceGuard {
    explicit ToleranceGuard(int32_t t) { ColorTolerance = t; }
    ~ToleranceGuard() { ColorTolerance = 0; }
};

Picture Cut(const Picture& p, int32_t x, int32_t y, int32_t w, int32_t h) {
    Picture t = Picture::create(w, h, 24);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t i = 0; i < w; ++i) t.setPixel(i, r, p.pixel(x + i, y + r));
    return t;
}

TEST(FindTemplate, TemplateOfThePicturesSizeHasOneCandidate) {
    const Picture p = Gradient(9, 6);
    Point out;
    ASSERT_TRUE(FindTemplate(p, Cut(p, 0, 0, 9, 6), out));
    EXPECT_EQ(out, (Point{4, 3}));
}

TEST(FindTemplate, LargerTemplateOrMissingPicturesAreNeverFound) {
    const Picture p = Gradient(9, 6);
    Point out{-7, -7};
    EXPECT_FALSE(FindTemplate(p, Gradient(10, 2), out));
    EXPECT_FALSE(FindTemplate(p, Gradient(2, 7), out));
    EXPECT_FALSE(FindTemplate(Picture(), Gradient(2, 2), out));
    EXPECT_FALSE(FindTemplate(p, Picture(), out));
    EXPECT_FALSE(FindTemplateWithBudget(p, Gradient(10, 2), out, 100));
    EXPECT_EQ(out, (Point{-7, -7}));
}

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
        Point out;
        ASSERT_TRUE(FindTemplate(p, mark, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(FindTemplate, ToleranceIsPerChannelAndInclusive) {
    struct Case {
        ColorRef templatePixel;
        bool found;
    } cases[] = {
        {Rgb(125, 75, 100), true},    // every channel at most 25 away
        {Rgb(126, 100, 100), false},  // red 26 away
        {Rgb(100, 100, 74), false},   // blue 26 away
    };
    const ToleranceGuard tolerance(25);
    for (const Case& c : cases) {
        Point out;
        EXPECT_EQ(FindTemplate(Solid(3, 3, Rgb(100, 100, 100)), Solid(1, 1, c.templatePixel, 24), out), c.found);
    }
}

TEST(FindTemplate, PalettedPicturesCompareExactColours) {
    Picture p = Picture::create(4, 4, 8);
    p.palette()[1] = RgbQuad{100, 100, 100, 0};
    p.palette()[2] = RgbQuad{101, 100, 100, 0};
    p.row(2)[3] = 1;
    p.row(1)[1] = 2;
    const ToleranceGuard tolerance(25);
    Point out;
    ASSERT_TRUE(FindTemplate(p, Solid(1, 1, Rgb(100, 100, 100), 24), out));
    EXPECT_EQ(out, (Point{3, 2}));  // the near colour at (1, 1) does not count
}

TEST(FindTemplateWithBudget, BudgetArithmetic) {
    EXPECT_EQ(MismatchBudget(15, 23, 23), 79);
    EXPECT_EQ(MismatchBudget(15, 17, 17), 43);
    EXPECT_EQ(MismatchBudget(0, 17, 17), 0);
    EXPECT_EQ(MismatchBudget(100, 4, 5), 20);
}

TEST(FindTemplateWithBudget, SeventyNineMismatchesPassEightyDoNot) {
    const Picture templ = Solid(23, 23, Rgb(10, 46, 64), 24);
    for (int mismatches : {0, 1, 78, 79, 80, 200}) {
        Picture p = Solid(23, 23, Rgb(10, 46, 64));
        for (int k = 0; k < mismatches; ++k) p.setPixel(k % 23, k / 23, Rgb(255, 255, 255));
        Point out;
        EXPECT_EQ(FindTemplateWithBudget(p, templ, out, 15), mismatches <= 79) << mismatches;
    }
}

TEST(FindTemplateWithBudget, PercentZeroIsTheExactSearchAndNegativeFindsNothing) {
    const Picture p = Gradient(30, 20);
    const Picture t = Cut(p, 7, 5, 6, 6);
    Point exact, budget;
    ASSERT_TRUE(FindTemplate(p, t, exact));
    ASSERT_TRUE(FindTemplateWithBudget(p, t, budget, 0));
    EXPECT_EQ(exact, budget);
    EXPECT_FALSE(FindTemplateWithBudget(p, t, budget, -5));
}

TEST(FindTemplateWithBudget, AHundredPercentAcceptsTheFirstCandidate) {
    Point out;
    ASSERT_TRUE(FindTemplateWithBudget(Gradient(30, 20), Solid(4, 6, Rgb(1, 2, 3), 24), out, 100));
    EXPECT_EQ(out, (Point{2, 3}));
}

// The fast search against the plain one, over pictures where matches happen by chance
// (few colour levels, small templates) and where they do not.
struct RandomCase {
    int levels;       // colour values per channel in the picture
    int32_t tolerance;
    int32_t percent;  // -1: exact search
    int32_t maxTemplate;
    uint16_t bits;
};

class AgreesWithNaiveSearch : public ::testing::TestWithParam<RandomCase> {};

TEST_P(AgreesWithNaiveSearch, OnRandomPicturesAndTemplates) {
    const RandomCase c = GetParam();
    std::mt19937 rng(1234 + c.levels * 7 + c.tolerance + c.percent * 3);
    const ToleranceGuard tolerance(c.tolerance);
    std::uniform_int_distribution<int32_t> size(1, c.maxTemplate);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t W = 8 + int32_t(rng() % 40), H = 8 + int32_t(rng() % 30);
        Picture p = testing::Noise(rng, W, H, c.levels, c.bits);
        const int32_t w = std::min(size(rng), W), h = std::min(size(rng), H);
        Picture t;
        if (rng() % 2) {
            // Cut from the picture, then disturb a few pixels.
            t = Cut(p, int32_t(rng() % uint32_t(W - w + 1)), int32_t(rng() % uint32_t(H - h + 1)), w, h);
            for (int k = int(rng() % 4); k > 0; --k)
                t.setPixel(int32_t(rng() % uint32_t(w)), int32_t(rng() % uint32_t(h)), Rgb(uint8_t(rng()), 7, 9));
        } else {
            t = testing::Noise(rng, w, h, c.levels, 24);
        }
        Point fast{-5, -5}, slow{-5, -5};
        const int64_t budget = c.percent < 0 ? -1 : MismatchBudget(c.percent, w, h);
        const bool f = c.percent < 0 ? FindTemplate(p, t, fast) : FindTemplateWithBudget(p, t, fast, c.percent);
        const bool s = testing::NaiveFindTemplate(p, t, slow, budget, c.tolerance);
        ASSERT_EQ(f, s) << "round " << round;
        ASSERT_EQ(fast, slow) << "round " << round;
        found += f;
    }
    EXPECT_GT(found, 0);  // the cases must exercise matches, not only misses
}

INSTANTIATE_TEST_SUITE_P(Cases, AgreesWithNaiveSearch,
                         ::testing::Values(RandomCase{2, 0, -1, 3, 32}, RandomCase{3, 0, -1, 4, 24},
                                           RandomCase{6, 60, -1, 3, 32}, RandomCase{4, 0, 15, 6, 32},
                                           RandomCase{3, 10, 30, 8, 24}, RandomCase{8, 35, 10, 7, 32},
                                           RandomCase{2, 0, 50, 5, 32}, RandomCase{256, 25, 40, 3, 32}));

TEST(FindTemplate, FlatContentWithTheTemplatesBorderColour) {
    // A marker on flat UI colour: the flat area matches the marker's border everywhere.
    const ColorRef flat = Rgb(245, 198, 191);
    Picture marker = Solid(17, 17, flat, 24);
    for (int32_t k = 4; k < 13; ++k) marker.setPixel(k, k, Rgb(200, 120, 110));
    Picture p = Solid(200, 120, flat);
    Point out;
    EXPECT_FALSE(FindTemplate(p, marker, out));
    Paste(p, marker, 150, 90);
    ASSERT_TRUE(FindTemplate(p, marker, out));
    EXPECT_EQ(out, (Point{158, 98}));
    Point slow;
    for (int32_t percent : {5, 15, 60}) {
        ASSERT_EQ(FindTemplateWithBudget(p, marker, out, percent),
                  testing::NaiveFindTemplate(p, marker, slow, MismatchBudget(percent, 17, 17), 0));
        EXPECT_EQ(out, slow) << percent;
    }
}

}  // namespace
}  // namespace zandrel
