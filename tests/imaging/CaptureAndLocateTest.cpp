#include <gtest/gtest.h>

#include "imaging/Capture.h"
#include "imaging/Drawing.h"
#include "imaging/Locate.h"
#include "imaging/TemplateSearch.h"
#include "imaging/Templates.h"
#include "platform/sim/SimDesktop.h"
#include "support/Pictures.h"

namespace zandrel {
namespace {

using platform::SimDesktop;
using testing::Gradient;
using testing::Paste;
using testing::Solid;

// A 300 x 200 screen with one 120 x 80 window at (50, 40) showing a gradient.
class OnSimDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetCurrentDesktop(&desktop);
        window = desktop.addWindow(Rect{50, 40, 170, 120}, Gradient(120, 80), "Browser", "Game");
    }
    void TearDown() override {
        platform::SetCurrentDesktop(nullptr);
        WindowSnapshot.reset();
    }
    SimDesktop desktop{300, 200, Rgb(1, 2, 3)};
    platform::WindowHandle window = 0;
};

TEST_F(OnSimDesktop, SnapshotIsTheWindowRectangleTakenInclusive) {
    TakeWindowSnapshot(window, WindowSnapshot);
    ASSERT_EQ(BitmapSize(WindowSnapshot).width, 121);
    ASSERT_EQ(BitmapSize(WindowSnapshot).height, 81);
    const Picture content = Gradient(120, 80);
    EXPECT_EQ(WindowSnapshot.pixel(7, 9), content.pixel(7, 9));
    EXPECT_EQ(WindowSnapshot.pixel(120, 80), Rgb(1, 2, 3));  // the extra column shows the screen behind
    TakeWindowSnapshot(0x9999, WindowSnapshot);  // a window that is gone
    EXPECT_TRUE(WindowSnapshot.isNull());
}

TEST_F(OnSimDesktop, CapturesOutsideTheirSourceReadBlack) {
    TakeWindowSnapshot(window, WindowSnapshot);
    struct Case {
        Rect rect;
        Point probe;        // in the capture
        ColorRef expected;  // what the probe shows
    } cases[] = {
        {{-5, -5, 4, 4}, {0, 0}, 0},                                     // left of and above the snapshot
        {{-5, -5, 4, 4}, {5, 5}, Gradient(120, 80).pixel(0, 0)},
        {{115, 75, 130, 90}, {15, 15}, 0},                               // past the right bottom
        {{-100000, 10, -99990, 12}, {3, 1}, 0},                           // far away
    };
    for (const Case& c : cases) {
        Picture out;
        ASSERT_TRUE(CaptureRect(window, c.rect, out, false));
        EXPECT_EQ(out.width(), c.rect.width());
        EXPECT_EQ(out.pixel(c.probe.x, c.probe.y), c.expected);
    }
    Picture none;
    EXPECT_FALSE(CaptureRect(window, Rect{10, 10, 9, 20}, none, false));  // right < left
    EXPECT_TRUE(none.isNull());
    Picture screen;
    ASSERT_TRUE(CaptureRect(desktop.desktopWindow(), Rect{295, 195, 304, 204}, screen, true));
    EXPECT_EQ(screen.pixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(screen.pixel(9, 9), 0u);  // off the screen
    ASSERT_EQ(desktop.frames().size(), 1u);  // the outline is recorded, not captured
    EXPECT_EQ(desktop.frames()[0].pen, SearchAreaPen);
}

// A snapshot sampled from an enlarged capture: what the capture bears out is cut as
// sampled, anything else reads black.
TEST_F(OnSimDesktop, ASampledSnapshotIsCutOnlyWhereTheCaptureBearsTheSamplingOut) {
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
    WindowSnapshot = SamplePage(window, sampling);
    WindowSnapshotSampling = SnapshotSampling{std::move(window), sampling};

    Picture cut;
    ASSERT_TRUE(CaptureRect(this->window, Rect{0, 0, 4, 2}, cut, false));
    EXPECT_EQ(cut.pixel(1, 1), Rgb(20, 0, 0));
    EXPECT_EQ(cut.pixel(2, 1), Rgb(30, 0, 0)) << "the copy is left out";
    ASSERT_TRUE(CaptureRect(this->window, Rect{0, 0, 4, 3}, cut, false));
    EXPECT_EQ(cut.pixel(0, 0), Rgb(0, 0, 0)) << "the last row shows the copy differing: nothing is trusted";
    ASSERT_TRUE(CaptureRect(this->window, Rect{3, 0, 4, 3}, cut, false));
    EXPECT_EQ(cut.pixel(0, 3), Rgb(40, 0, 0)) << "beside the copy";

    TakeWindowSnapshot(this->window, WindowSnapshot);
    EXPECT_FALSE(WindowSnapshotSampling) << "a new capture is not sampled";
}

// A control's match on a sampled snapshot whose capture leaves other placements: it
// counts where each of them would match the template too, a page pixel either way.
// Columns 0..7 of the capture show A B B C D D E F; the best placement doubles
// columns 1 and 4, the others only 4, or only 1.
TEST_F(OnSimDesktop, OnASampledSnapshotAMatchCountsWhereEveryPlacementWouldMatch) {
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
        return templ;
    };
    struct Case {
        const char* what;
        Picture templ;
        bool found;
    } cases[] = {
        {"B C D: the others show B B C D and B C D D", strip({1, 3, 4}), true},
        {"C D E: the placement doubling column 1 alone shows C D D E", strip({3, 4, 6}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSnapshot = SamplePage(window, sampling);
        WindowSnapshotSampling = SnapshotSampling{window.clone(), sampling};
        Point at;
        EXPECT_EQ(LocateTemplate(this->window, c.templ, at, Rect{0, 1, 5, 3}, false, false), c.found);
    }
    EXPECT_FALSE(SnapshotTrusted(Rect{1, 1, 3, 1})) << "the others take other pixels under B C D";
    WindowSnapshotSampling.reset();
}

TEST_F(OnSimDesktop, CropKeepsTheSourceFormat) {
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8), uint16_t(24), uint16_t(32)}) {
        Picture source = Picture::create(19, 5, bits);
        for (int32_t y = 0; y < 5; ++y)
            for (uint32_t k = 0; k < source.stride(); ++k) source.row(y)[k] = uint8_t(k * 13 + y);
        for (size_t i = 0; i < source.palette().size(); ++i) source.palette()[i] = RgbQuad{uint8_t(i), 1, 2, 0};
        Picture crop;
        EXPECT_TRUE(CropBitmap(source, Rect{3, 1, 12, 3}, crop));
        ASSERT_EQ(crop.bitsPerPixel(), bits);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(crop.pixel(x, y), source.pixel(x + 3, y + 1)) << bits;
    }
}

TEST_F(OnSimDesktop, LocateReportsTheCentreInTheSourcesCoordinates) {
    Picture content = Solid(300, 200, Rgb(240, 240, 240));
    const Picture mark = Gradient(17, 17);
    Paste(content, mark, 110, 70);  // (10, 20) inside the rectangle below
    desktop.window(window)->content = std::move(content);
    desktop.moveWindow(window, Rect{0, 0, 300, 200});
    TakeWindowSnapshot(window, WindowSnapshot);
    Point out;
    ASSERT_TRUE(LocateTemplate(window, mark, out, Rect{100, 50, 199, 149}, true, true));
    EXPECT_EQ(out, (Point{118, 78}));
    ASSERT_EQ(desktop.frames().size(), 2u);
    EXPECT_EQ(desktop.frames()[0].rect, (Rect{100, 50, 199, 149}));
    EXPECT_EQ(desktop.frames()[1].rect, (Rect{110, 70, 126, 86}));
    EXPECT_EQ(desktop.frames()[1].pen, MatchPen);
    Point missed{-1, -1};
    EXPECT_FALSE(LocateTemplate(window, mark, missed, Rect{0, 0, 100, 60}, false, false));
    EXPECT_EQ(missed, (Point{-1, -1}));
    ASSERT_TRUE(LocateTemplateWithBudget(window, mark, out, Rect{100, 50, 199, 149}, false, false, 15));
    EXPECT_EQ(out, (Point{118, 78}));
}

TEST_F(OnSimDesktop, ATemplateTheProgramDoesNotHaveIsNeverFound) {
    TakeWindowSnapshot(window, WindowSnapshot);
    EXPECT_TRUE(LoadTemplateBitmap(12345).isNull());
    Point out{3, 4};
    EXPECT_FALSE(LocateResource(window, 12345, out, Rect{0, 0, 100, 60}, false, false));
    EXPECT_FALSE(LocateResourceWithBudget(window, 12345, out, Rect{0, 0, 100, 60}, false, false, 100));
    EXPECT_FALSE(LocateResourceInBitmap(WindowSnapshot, 12345, out));
    EXPECT_FALSE(LocateResourceInBitmapRect(WindowSnapshot, 12345, out, Rect{0, 0, 10, 10}));
    EXPECT_EQ(out, (Point{3, 4}));
}

TEST(Drawing, FramesAreClippedToThePicture) {
    Picture p = Solid(6, 5, Rgb(9, 9, 9));
    DrawFrameOnBitmap(p, Rect{-2, 1, 3, 7});
    EXPECT_EQ(p.pixel(3, 1), SearchAreaPen);
    EXPECT_EQ(p.pixel(3, 4), SearchAreaPen);
    EXPECT_EQ(p.pixel(0, 1), SearchAreaPen);
    EXPECT_EQ(p.pixel(1, 2), Rgb(9, 9, 9));
    EXPECT_EQ(p.pixel(4, 1), Rgb(9, 9, 9));
}

TEST(Drawing, AMarkedMatchLetsTheNextSearchFindTheNextOccurrence) {
    Picture p = Solid(40, 20, Rgb(200, 200, 200));
    const Picture dot = Solid(3, 3, Rgb(10, 10, 10), 24);
    Paste(p, dot, 5, 5);
    Paste(p, dot, 30, 12);
    Point out;
    ASSERT_TRUE(FindTemplate(p, dot, out));
    EXPECT_EQ(out, (Point{6, 6}));
    DrawFrameOnBitmap(p, Rect{out.x - 1, out.y - 1, out.x + 1, out.y + 1});
    ASSERT_TRUE(FindTemplate(p, dot, out));
    EXPECT_EQ(out, (Point{31, 13}));
}

}  // namespace
}  // namespace zandrel
