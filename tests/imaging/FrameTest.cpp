#include "imaging/Frame.h"

#include <gtest/gtest.h>

#include "imaging/Drawing.h"
#include "imaging/Locate.h"
#include "imaging/TemplateSearch.h"
#include "support/Pictures.h"

namespace zandrel {
namespace {

using testing::Gradient;
using testing::Paste;
using testing::Solid;

TEST(Frame, CutsOutsideThePixelsReadBlack) {
    const Frame frame(Gradient(120, 80));
    struct Case {
        Rect rect;
        Point probe;        // in the cut
        ColorRef expected;  // what the probe shows
    } cases[] = {
        {{-5, -5, 4, 4}, {0, 0}, 0},  // left of and above the frame
        {{-5, -5, 4, 4}, {5, 5}, Gradient(120, 80).pixel(0, 0)},
        {{115, 75, 130, 90}, {15, 15}, 0},  // past the right bottom
        {{-100000, 10, -99990, 12}, {3, 1}, 0},  // far away
    };
    for (const Case& c : cases) {
        const Picture out = frame.cut(c.rect);
        ASSERT_TRUE(out);
        EXPECT_EQ(out.width(), c.rect.width());
        EXPECT_EQ(out.pixel(c.probe.x, c.probe.y), c.expected);
    }
    EXPECT_TRUE(frame.cut(Rect{10, 10, 9, 20}).isNull());  // right < left
    EXPECT_TRUE(frame.trusted(Rect{-5, -5, 500, 500})) << "a frame read one to one is trusted everywhere";
    EXPECT_TRUE(frame.mapping().oneToOne());
    EXPECT_EQ(frame.mapping().windowPoint(Point{7, 9}), (Point{7, 9}));
}

// A frame sampled from an enlarged capture: what the capture bears out is cut as
// sampled, anything else reads black.
TEST(Frame, ASampledFrameIsCutOnlyWhereTheCaptureBearsTheSamplingOut) {
    // Columns 0..5 of the capture show page columns 0, 1, 1, 2, 3, 4: column 2 is the
    // second copy of page column 1. Rows are not enlarged.
    Picture window = Picture::create(6, 4, 32);
    const ColorRef shades[] = {Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(20, 0, 0), Rgb(30, 0, 0), Rgb(40, 0, 0), Rgb(50, 0, 0)};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) window.setPixel(x, y, shades[x]);
    window.setPixel(2, 3, Rgb(99, 99, 99));  // the copy differs in the last row
    PageSampling sampling;
    sampling.columns = {0, 1, 3, 4, 5};
    sampling.rows = {0, 1, 2, 3};
    const Frame frame(std::move(window), sampling);

    Picture cut = frame.cut(Rect{0, 0, 4, 2});
    EXPECT_EQ(cut.pixel(1, 1), Rgb(20, 0, 0));
    EXPECT_EQ(cut.pixel(2, 1), Rgb(30, 0, 0)) << "the copy is left out";
    cut = frame.cut(Rect{0, 0, 4, 3});
    EXPECT_EQ(cut.pixel(0, 0), Rgb(0, 0, 0)) << "the last row shows the copy differing: nothing is trusted";
    EXPECT_EQ(frame.cutUnchecked(Rect{0, 0, 4, 3}).pixel(0, 0), Rgb(10, 0, 0)) << "as sampled, trusted or not";
    cut = frame.cut(Rect{3, 0, 4, 3});
    EXPECT_EQ(cut.pixel(0, 3), Rgb(40, 0, 0)) << "beside the copy";
    EXPECT_EQ(frame.capture().width(), 6) << "the capture stays with the frame";
    EXPECT_EQ(frame.mapping().windowPoint(Point{2, 0}), (Point{3, 0}));
}

// A control's match on a sampled frame whose capture leaves other placements: it counts
// where each of them would match the template too, a page pixel either way. Columns
// 0..7 of the capture show A B B C D D E F; the best placement doubles columns 1 and 4,
// the others only 4, or only 1.
TEST(FindInFrame, OnASampledFrameAMatchCountsWhereEveryPlacementWouldMatch) {
    const ColorRef shades[] = {Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(20, 0, 0), Rgb(30, 0, 0),
                               Rgb(40, 0, 0), Rgb(40, 0, 0), Rgb(50, 0, 0), Rgb(60, 0, 0)};
    Picture window = Picture::create(8, 5, 32);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 8; ++x) window.setPixel(x, y, shades[x]);
    PageSampling sampling;
    sampling.columns = {0, 1, 3, 4, 6, 7};
    sampling.rows = {0, 1, 2, 3, 4};
    sampling.otherColumns = {{0, 1, 2, 3, 4, 6, 7}, {0, 1, 3, 4, 5, 6, 7}};
    const auto strip = [&](std::initializer_list<int32_t> columns) {
        Picture templ = Picture::create(int32_t(columns.size()), 1, 32);
        int32_t u = 0;
        for (const int32_t x : columns) templ.setPixel(u++, 0, shades[x]);
        return SearchTemplate(std::move(templ));
    };
    struct Case {
        const char* what;
        SearchTemplate templ;
        bool found;
    } cases[] = {
        {"B C D: the others show B B C D and B C D D", strip({1, 3, 4}), true},
        {"C D E: the placement doubling column 1 alone shows C D D E", strip({3, 4, 6}), false},
    };
    const Frame frame(window.clone(), sampling);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindInFrame(frame, c.templ, Rect{0, 1, 5, 3}, MatchRule{}).has_value(), c.found);
    }
    EXPECT_FALSE(frame.trusted(Rect{1, 1, 3, 1})) << "the others take other pixels under B C D";
}

TEST(Crop, KeepsTheSourceFormat) {
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8), uint16_t(24), uint16_t(32)}) {
        Picture source = Picture::create(19, 5, bits);
        for (int32_t y = 0; y < 5; ++y)
            for (uint32_t k = 0; k < source.stride(); ++k) source.row(y)[k] = uint8_t(k * 13 + y);
        for (size_t i = 0; i < source.palette().size(); ++i) source.palette()[i] = RgbQuad{uint8_t(i), 1, 2, 0};
        const Picture crop = Crop(source, Rect{3, 1, 12, 3});
        ASSERT_EQ(crop.bitsPerPixel(), bits);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(crop.pixel(x, y), source.pixel(x + 3, y + 1)) << bits;
    }
}

TEST(FindInFrame, ReportsTheCentreInTheFramesCoordinates) {
    Picture content = Solid(300, 200, Rgb(240, 240, 240));
    const Picture mark = Gradient(17, 17);
    Paste(content, mark, 110, 70);  // (10, 20) inside the rectangle below
    const Frame frame(std::move(content));
    const SearchTemplate templ(mark.clone());
    EXPECT_EQ(FindInFrame(frame, templ, Rect{100, 50, 199, 149}, MatchRule{}), (Point{118, 78}));
    EXPECT_FALSE(FindInFrame(frame, templ, Rect{0, 0, 100, 60}, MatchRule{}));
    EXPECT_EQ(FindInFrame(frame, templ, Rect{100, 50, 199, 149}, MatchRule{0, 15}), (Point{118, 78}));
    EXPECT_EQ(FindInPicture(frame.pixels(), templ, Rect{100, 50, 199, 149}, MatchRule{}), (Point{118, 78}));
    EXPECT_FALSE(FindInFrame(frame, SearchTemplate(), Rect{0, 0, 299, 199}, MatchRule{0, 100}))
        << "a template without a picture is never found";
}

TEST(Drawing, FramesAreClippedToThePicture) {
    Picture p = Solid(6, 5, Rgb(9, 9, 9));
    CrossOut(p, Rect{-2, 1, 3, 7});
    EXPECT_EQ(p.pixel(3, 1), SearchAreaPen);
    EXPECT_EQ(p.pixel(3, 4), SearchAreaPen);
    EXPECT_EQ(p.pixel(0, 1), SearchAreaPen);
    EXPECT_EQ(p.pixel(1, 2), Rgb(9, 9, 9));
    EXPECT_EQ(p.pixel(4, 1), Rgb(9, 9, 9));
}

TEST(Drawing, ACrossedOutMatchLetsTheNextSearchFindTheNextOccurrence) {
    Picture p = Solid(40, 20, Rgb(200, 200, 200));
    const Picture dot = Solid(3, 3, Rgb(10, 10, 10), 24);
    Paste(p, dot, 5, 5);
    Paste(p, dot, 30, 12);
    const std::optional<Point> first = FindTemplate(p, dot, MatchRule{});
    ASSERT_EQ(first, (Point{6, 6}));
    CrossOut(p, Rect{first->x - 1, first->y - 1, first->x + 1, first->y + 1});
    EXPECT_EQ(FindTemplate(p, dot, MatchRule{}), (Point{31, 13}));
}

}  // namespace
}  // namespace zandrel
