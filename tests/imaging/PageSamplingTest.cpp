#include "imaging/PageSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "support/Pictures.h"

namespace zandrel {
namespace {

using testing::Board;
using testing::Enlarged;

// The sampled page holds the board pixel for pixel somewhere: find where the board's
// first pixel went and compare the whole board from there.
bool HoldsBoard(const Picture& page, const Picture& board, const PageSampling& sampling, double left, double top) {
    const Point at{int32_t(std::ceil(left - 0.5)), int32_t(std::ceil(top - 0.5))};
    // The page pixel whose window pixel is the board's first whole one.
    int32_t u = 0, v = 0;
    while (sampling.x.at(u) < at.x) ++u;
    while (sampling.y.at(v) < at.y) ++v;
    for (int32_t y = 0; y < board.height(); ++y)
        for (int32_t x = 0; x < board.width(); ++x)
            if (page.pixel(u + x, v + y) != board.pixel(x, y)) return false;
    return true;
}

struct Case {
    const char* name;
    double ratio;   // as the browser draws the page
    double nominal; // as the zoom plan expects it
    double left, top;
    double ratioY = 0; // the rows' own, where the browser snapped the height apart
};

TEST(PageSampling, TakesTheBoardBackPixelForPixel) {
    const Picture board = Board(420, 260);
    const Case cases[] = {
        {"Chromium at 175 %, zoom 67 %", 7.0 / 6, 7.0 / 6, 31.07, 51.32},
        {"the same with the board's size snapped to whole pixels", 990.0 / 848, 7.0 / 6, 30.5, 50.9},
        {"Firefox at 150 %, zoom 70 %", 60.0 / 57, 60.0 / 57, 1.1167, 46.0},
        {"Firefox with the board at a whole pixel", 60.0 / 57, 60.0 / 57, 0, 40.5},
        {"Firefox a little more enlarged than nominal", 893.0 / 848, 60.0 / 57, 12.25, 33.75},
        // Enlargements as the browsers snapped the replica's 848 x 556 board: in Firefox
        // the rows more enlarged than nominal and the columns less.
        {"Firefox with the board's width and height snapped apart", 892.0 / 848, 60.0 / 57, 2.4, 41.7, 586.0 / 556},
        {"Chromium with the board's width and height snapped apart", 990.0 / 848, 7.0 / 6, 8.6, 35.1, 648.0 / 556},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture window = Enlarged(board, c.ratio, c.ratioY > 0 ? c.ratioY : c.ratio, c.left, c.top, 30);
        const std::optional<PageSampling> sampling = FindPageSampling(window, c.nominal);
        ASSERT_TRUE(sampling);
        const Picture page = SamplePage(window, *sampling);
        ASSERT_TRUE(page);
        EXPECT_TRUE(HoldsBoard(page, board, *sampling, c.left, c.top));
        // Every page pixel maps to the window pixel it was taken from.
        for (const Point p : {Point{0, 0}, Point{17, 40}, Point{page.width() - 1, page.height() - 1}})
            EXPECT_EQ(window.pixel(WindowPointOf(*sampling, p).x, WindowPointOf(*sampling, p).y), page.pixel(p.x, p.y));
    }
}

TEST(PageSampling, TellsNothingItCannotTell) {
    Picture flat = Picture::create(500, 300, 32);
    flat.fill(Rgb(90, 90, 90));
    EXPECT_FALSE(FindPageSampling(flat, 7.0 / 6)) << "a flat capture fits every placement";
    const Picture window = Enlarged(Board(420, 260), 7.0 / 6, 3.3, 4.1, 0);
    EXPECT_FALSE(FindPageSampling(window, 1.0)) << "one to one is not sampled";
    EXPECT_FALSE(FindPageSampling(window, 2.5)) << "beyond the enlargements zoom levels leave";
    EXPECT_FALSE(FindPageSampling(Picture{}, 7.0 / 6));
}

TEST(PageSampling, HoldsOnlyWhereTheCaptureBearsItOut) {
    const Picture board = Board(420, 260);
    Picture window = Enlarged(board, 60.0 / 57, 5.5, 35.2, 30);
    const std::optional<PageSampling> sampling = FindPageSampling(window, 60.0 / 57);
    ASSERT_TRUE(sampling);
    const Rect onBoard{40, 60, 300, 220};
    EXPECT_TRUE(SamplingHolds(window, *sampling, onBoard));
    EXPECT_FALSE(SamplingHolds(window, *sampling, Rect{0, 0, 300, 20})) << "the browser frame is not enlarged";
    EXPECT_FALSE(SamplingHolds(window, *sampling, Rect{40, 60, 3000, 220})) << "past the capture";
    EXPECT_FALSE(SamplingHolds(window, *sampling, Rect{300, 60, 40, 220})) << "an empty rectangle";

    // One pixel of a doubled column's second copy changed: the page there is not the
    // board any more.
    const Point first = WindowPointOf(*sampling, Point{onBoard.left, onBoard.top});
    const std::vector<int32_t> taken = sampling->x.taken(window.width());
    int32_t second = -1;
    for (size_t k = 1; k < taken.size(); ++k)
        if (taken[k] - taken[k - 1] == 2 && taken[k - 1] > first.x) {
            second = taken[k - 1] + 1;
            break;
        }
    ASSERT_GT(second, 0);
    window.setPixel(second, first.y + 10, Rgb(1, 2, 3));
    EXPECT_FALSE(SamplingHolds(window, *sampling, onBoard));
}

// A capture of the same window with too few edges to place a sampling on its own (a
// flat board with one small card) is sampled as the earlier, richer one was, unless
// its edges show the board a pixel off.
// Another placement the capture allows may put a doubled row more in the browser frame
// and so number every page row below one apart: under a rectangle of the board it still
// takes the same window rows, and the page there is the same.
TEST(PageSampling, AnotherPlacementNumberingThePageApartShowsTheSamePage) {
    const Picture window = Enlarged(Board(420, 260), 7.0 / 6, 3.3, 40.6, 30);
    std::optional<PageSampling> sampling = FindPageSampling(window, 7.0 / 6);
    ASSERT_TRUE(sampling);
    const Rect onBoard{40, 60, 300, 220};
    ASSERT_TRUE(SamplingHolds(window, *sampling, onBoard));
    std::vector<int32_t> other = sampling->rows;
    other.erase(other.begin() + 10);  // a frame row more left out
    sampling->otherRows.push_back(other);
    EXPECT_TRUE(SamplingHolds(window, *sampling, onBoard));
}

TEST(PageSampling, ASamplingFoundEarlierServesALaterCaptureThatBearsItOut) {
    const double ratio = 7.0 / 6, left = 31.07, top = 51.32;
    const std::optional<PageSampling> found = FindPageSampling(Enlarged(Board(420, 260), ratio, left, top, 30), ratio);
    ASSERT_TRUE(found);

    Picture card = Picture::create(420, 260, 32);
    card.fill(Rgb(58, 92, 124));
    for (int32_t y = 100; y < 112; ++y)
        for (int32_t x = 200; x < 230; ++x) card.setPixel(x, y, (x * 3 + y) % 7 < 3 ? Rgb(1, 1, 1) : Rgb(255, 255, 255));
    const Picture flat = Enlarged(card, ratio, left, top, 30);
    EXPECT_TRUE(SamplingStillFits(flat, *found));
    const Picture page = SamplePage(flat, *found);
    EXPECT_TRUE(HoldsBoard(page, card, *found, left, top));

    EXPECT_FALSE(SamplingStillFits(Enlarged(Board(420, 260), ratio, left + 1, top, 30), *found)) << "a column off";
    EXPECT_FALSE(SamplingStillFits(Enlarged(Board(420, 260), ratio, left, top + 1, 30), *found)) << "a row off";
    EXPECT_FALSE(SamplingStillFits(Picture{}, *found));

    // Found and kept in one step: the capture's own sampling where it places one, else
    // the earlier one where the capture bears it out.
    const std::optional<PageSampling> ownFlat = FindPageSampling(flat, ratio, nullptr);
    EXPECT_TRUE(!ownFlat || !ownFlat->settled) << "a mostly flat capture settles none of its own";
    const std::optional<PageSampling> kept = FindPageSampling(flat, ratio, &*found);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->columns, found->columns);
    EXPECT_EQ(kept->rows, found->rows);
    const Picture shifted = Enlarged(Board(420, 260), ratio, left + 1, top, 30);
    const std::optional<PageSampling> own = FindPageSampling(shifted, ratio, &*found);
    ASSERT_TRUE(own) << "a capture that places its own sampling takes it";
    EXPECT_EQ(own->columns, FindPageSampling(shifted, ratio)->columns);
    EXPECT_NE(own->columns, found->columns);
    EXPECT_FALSE(FindPageSampling(Picture{}, ratio, &*found));
}

// The ways the placements take the window pixels under a rectangle, each giving the
// page there once: columns 0..7 of a capture show A B B C D D E F, the best placement
// doubling columns 1 and 4, others doubling only 4, only 1, or column 0, whose two
// copies differ.
TEST(PageSampling, EachWayOfTakingAPartThatTheCaptureAllowsGivesOnePage) {
    const ColorRef a = Rgb(10, 0, 0), b = Rgb(20, 0, 0), c = Rgb(30, 0, 0), d = Rgb(40, 0, 0), e = Rgb(50, 0, 0),
                   f = Rgb(60, 0, 0);
    const ColorRef shades[] = {a, b, b, c, d, d, e, f};
    Picture window = Picture::create(8, 4, 32);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) window.setPixel(x, y, shades[x]);
    PageSampling sampling;
    sampling.columns = {0, 1, 3, 4, 6, 7};
    sampling.rows = {0, 1, 2, 3};
    sampling.otherColumns = {{0, 1, 2, 3, 4, 6, 7}, {0, 1, 3, 4, 5, 6, 7}, {0, 2, 3, 4, 6, 7}, {0, 1, 2, 3, 4, 6, 7}};
    const auto row = [](const Picture& page) {
        std::vector<ColorRef> out;
        for (int32_t x = 0; x < page.width(); ++x) out.push_back(page.pixel(x, 1));
        return out;
    };
    // Page columns 1..3 and a column each side.
    const std::vector<Picture> pages = PagesUnderEveryPlacement(window, sampling, Rect{1, 1, 3, 2}, 1, 16);
    ASSERT_EQ(pages.size(), 3u) << "the copy of a way is left out, and the way doubling column 0";
    EXPECT_EQ(row(pages[0]), (std::vector<ColorRef>{a, b, c, d, e})) << "the best placement's first";
    EXPECT_EQ(row(pages[1]), (std::vector<ColorRef>{a, b, b, c, d}));
    EXPECT_EQ(row(pages[2]), (std::vector<ColorRef>{a, b, c, d, d}));
    EXPECT_EQ(pages[0].height(), 4);

    EXPECT_TRUE(PagesUnderEveryPlacement(window, sampling, Rect{1, 1, 3, 2}, 1, 2).empty()) << "more ways than tried";
    EXPECT_TRUE(PagesUnderEveryPlacement(window, sampling, Rect{0, 1, 3, 2}, 1, 16).empty()) << "left of the capture";
    EXPECT_TRUE(PagesUnderEveryPlacement(window, sampling, Rect{1, 1, 3, 3}, 1, 16).empty()) << "below it";
    EXPECT_TRUE(PagesUnderEveryPlacement(Picture::create(4, 4, 32), sampling, Rect{1, 1, 3, 2}, 1, 16).empty())
        << "a capture narrower than the sampling's";
    window.setPixel(2, 3, f);
    const std::vector<Picture> left = PagesUnderEveryPlacement(window, sampling, Rect{1, 1, 3, 2}, 1, 16);
    ASSERT_EQ(left.size(), 1u) << "the ways doubling column 1 are ruled out once its copies differ";
    EXPECT_EQ(row(left[0]), (std::vector<ColorRef>{a, b, b, c, d}));
}

// A board with edges across it only every sixth row (a screen between rounds: a card
// with a few lines of text) rules out some placements of the doubled rows a whole
// pixel off but not all: those it leaves stand beside the best, and a part of the page
// they show otherwise is not trusted. A sampling found on an earlier, busier capture of
// the window is then kept.
TEST(PageSampling, AFewEdgesLeaveOtherPlacementsBesideTheBest) {
    const double ratio = 7.0 / 6, left = 31.07, top = 51.32;
    Picture card = Picture::create(420, 260, 32);
    for (int32_t y = 0; y < card.height(); ++y)
        for (int32_t x = 0; x < card.width(); ++x)
            card.setPixel(x, y, y % 6 == 0 ? Rgb(20, 40, uint8_t(x * 7 % 256)) : Rgb(uint8_t(x * 13 % 256), 200, 90));
    const Picture window = Enlarged(card, ratio, left, top, 30);
    const std::optional<PageSampling> sampling = FindPageSampling(window, ratio);
    ASSERT_TRUE(sampling);
    EXPECT_FALSE(sampling->settled);
    EXPECT_FALSE(sampling->otherRows.empty());
    EXPECT_FALSE(SamplingHolds(window, *sampling, Rect{40, 60, 300, 220})) << "rows other placements show otherwise";

    const std::optional<PageSampling> busy = FindPageSampling(Enlarged(Board(420, 260), ratio, left, top, 30), ratio);
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->settled);
    const std::optional<PageSampling> kept = FindPageSampling(window, ratio, &*busy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rows, busy->rows);
    EXPECT_TRUE(SamplingHolds(window, *kept, Rect{40, 60, 300, 220}));

    // An unsettled sampling is not carried over: its other placements are those of its
    // own capture.
    const Picture lower = Enlarged(card, ratio, left, top + 1, 30);
    const std::optional<PageSampling> own = FindPageSampling(lower, ratio);
    ASSERT_TRUE(own);
    ASSERT_NE(own->rows, sampling->rows);
    ASSERT_TRUE(SamplingStillFits(lower, *sampling)) << "the capture alone would keep the earlier one";
    const std::optional<PageSampling> after = FindPageSampling(lower, ratio, &*sampling);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->rows, own->rows);
    EXPECT_EQ(after->otherRows, own->otherRows);
}

}  // namespace
}  // namespace zandrel
