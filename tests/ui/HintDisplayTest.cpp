// The hint display: markers from the action list, what a paint shows, and blinking.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/GameWords.h"
#include "support/Pictures.h"
#include "ui/Blit.h"
#include "ui/HintDisplay.h"
#include "ui/SimTextPainter.h"
#include "ui/UiArt.h"

namespace zandrel {
namespace {

using testing::CountColor;
using testing::CountDifferences;
using testing::Solid;

// The fill colour of every test hint picture, so that counting it measures how much of the
// thumbnail was drawn.
constexpr ColorRef Green = Rgb(20, 160, 40);
// The colour of the control pictures in the slots; it never occurs in the skin background, so a
// count of 600 means exactly one 30 x 20 slot picture was drawn.
constexpr ColorRef Purple = Rgb(120, 30, 140);
// All five marker positions unset: what markers() holds when nothing is to be drawn.
constexpr std::array<Point, 5> None{NoMarker, NoMarker, NoMarker, NoMarker, NoMarker};

// The display holds the feed, so feed must stay declared before display: members are built in
// declaration order. Tests change the feed's fields and then call the display.
class HintDisplayTest : public ::testing::Test {
protected:
    HintFeedData feed;
    HintDisplay display{feed};
    SimTextPainter text;
    // Starts empty; the display's paint gives it its size, 220 x 180 by default.
    Picture client;

    // The display's client area as the skin alone paints it.
    static Picture Background() {
        // The expected background: the skin's area at DisplayOrigin copied into a picture of the
        // display's size. Columns beyond the skin's right edge read black, as CopyBlock reads
        // black outside its source.
        Picture p = Picture::create(DisplayWidth, DisplayHeight, 32);
        CopyBlock(p, Point{0, 0}, LoadUiBitmap(SkinBitmap), DisplayOrigin, DisplayWidth, DisplayHeight);
        return p;
    }
    // The hint rectangle is inclusive. For example, w = 200 at (100, 200) gives right 299 and
    // bottom 349, so callers pass points in screen coordinates and the display subtracts the
    // corner.
    void setHint(int32_t w, int32_t h, ColorRef c = Green, Point at = {100, 200}) {
        feed.hint = Solid(w, h, c, 24);
        feed.rect = Rect{at.x, at.y, at.x + w - 1, at.y + h - 1};
    }
    void paint() { display.paint(client, text); }
    // Whether the marker picture is drawn with its top-left corner at `at`: every one
    // of its non-white pixels that lands in the display shows.
    bool markerAt(Point at) const {
        // Loaded once and shared by every call, since the bitmap never changes during the tests.
        static const Picture marker = LoadUiBitmap(MarkerBitmap);
        int seen = 0;
        for (int32_t y = 0; y < marker.height(); ++y)
            for (int32_t x = 0; x < marker.width(); ++x) {
                const Point p{at.x + x, at.y + y};
                // White marker pixels are skipped because transparent drawing leaves the
                // background there. Pixels off the client are skipped so that a marker hanging
                // over the edge, such as the one drawn from (-11, -6), can still be recognised.
                if (marker.pixel(x, y) == Rgb(255, 255, 255) || p.x < 0 || p.y < 0 || p.x >= client.width() ||
                    p.y >= client.height())
                    continue;
                if (client.pixel(p.x, p.y) != marker.pixel(x, y)) return false;
                ++seen;
            }
        // At least one visible pixel must match, so a marker lying wholly off the client reports
        // false rather than true.
        return seen > 0;
    }
    int countMarkerRed() const { return CountColor(client, Rect{0, 0, DisplayWidth - 1, DisplayHeight - 1}, Rgb(232, 52, 28)); }
};

// A status was never set, so the paint must draw only the skin. The action list set before it must
// survive, and the paint must not count as a blink step.
TEST_F(HintDisplayTest, AnEmptyStatusShowsOnlyTheBackground) {
    setHint(200, 150);
    feed.slots[4] = Solid(30, 20, Purple, 24);
    feed.points[0] = Point{150, 250};
    display.showActions(testing::ActionsOf({7}));
    ASSERT_NE(display.markers(), None);
    paint();
    ASSERT_EQ(client.width(), 220);
    ASSERT_EQ(client.height(), 180);
    // Zero differing pixels over the whole 220 x 180 area means neither the thumbnail, the slot
    // picture nor a marker was drawn.
    EXPECT_EQ(CountDifferences(client, Background(), Rect{0, 0, 219, 179}), 0);
    EXPECT_FALSE(display.blink());
    EXPECT_EQ(display.paintCounter(), 0);
    EXPECT_NE(display.markers(), None);  // kept for the first real paint
}

// The client's (0, 0) is the skin's (8, 11). So (218, 179) maps to (218 + 8, 179 + 11) = (226,
// 190), and column 219 falls past the skin and reads black.
TEST_F(HintDisplayTest, TheBackgroundContinuesTheSkinFrom8And11) {
    display.setStatus(Status());
    paint();
    const Picture skin = LoadUiBitmap(SkinBitmap);
    EXPECT_EQ(client.pixel(0, 0), skin.pixel(8, 11));
    EXPECT_EQ(client.pixel(218, 179), skin.pixel(226, 190));
    EXPECT_EQ(client.pixel(219, 100), 0u);  // beyond the skin's right edge
}

// An eight-character status with X marks a showing control. X at position 0 or 4 anchors the
// picture at (60, 60), and X at position 1 or 3 at (60, 80); with both 1 and 3 set the anchor is
// still (60, 80). Every slot gets the same picture, so whichever one is drawn shows.
TEST_F(HintDisplayTest, AControlShowingDrawsItsPictureAtItsAnchorAndNoThumbnail) {
    setHint(200, 150);
    struct Case {
        const char* status;
        Point at;
    } cases[] = {{"....X...", {60, 60}}, {"X.......", {60, 60}}, {".X.X....", {60, 80}}, {"...X....", {60, 80}}};
    for (const Case& c : cases) {
        for (Picture& s : feed.slots) s = Solid(30, 20, Purple, 24);
        display.setStatus(testing::StatusOf(c.status));
        paint();
        EXPECT_EQ(client.pixel(c.at.x, c.at.y), Purple) << c.status;
        EXPECT_EQ(client.pixel(c.at.x + 29, c.at.y + 19), Purple) << c.status;
        EXPECT_NE(client.pixel(c.at.x - 1, c.at.y), Purple) << c.status;
        EXPECT_EQ(CountColor(client, Rect{0, 0, 219, 179}, Purple), 600) << c.status;
        EXPECT_EQ(CountColor(client, Rect{0, 0, 219, 179}, Green), 0) << c.status;
    }
    // No picture captured yet: nothing but the background.
    feed.slots[4] = Picture();
    display.setStatus(testing::StatusOf("....X..."));
    paint();
    EXPECT_EQ(CountDifferences(client, Background(), Rect{0, 0, 219, 179}), 0);
}

// The cases show each axis clamped on its own, to at most 210 wide and 160 high, without keeping
// the aspect ratio. For example, 420 x 100 becomes 210 x 100. The thumbnail sits at (1, 6), so its
// last pixel is at (tw, 5 + th).
TEST_F(HintDisplayTest, TheThumbnailIsTheHintPictureShrunkToFit) {
    struct Case {
        int32_t w, h;
        int32_t tw, th;
    } cases[] = {
        {420, 320, 210, 160},  // half size
        {200, 150, 200, 150},  // its own size
        {420, 100, 210, 100},  // squeezed horizontally only
        {100, 400, 100, 160},  // squeezed vertically only
        {1, 1, 1, 1},
    };
    display.setStatus(Status());
    for (const Case& c : cases) {
        setHint(c.w, c.h);
        paint();
        int32_t tw = 0, th = 0;
        // Works from the inclusive rectangle alone, so its result must agree with what paint drew.
        ThumbnailSize(feed.rect, tw, th);
        EXPECT_EQ(tw, c.tw);
        EXPECT_EQ(th, c.th);
        EXPECT_EQ(CountColor(client, Rect{0, 0, 219, 179}, Green), c.tw * c.th) << c.w << "x" << c.h;
        EXPECT_EQ(client.pixel(1, 6), Green);
        EXPECT_EQ(client.pixel(c.tw, 5 + c.th), Green);
    }
}

// At 200 x 150 no scaling happens, so each hint pixel (x, y) must land at (x + 1, y + 6). The one
// white pixel at (10, 10) must leave the background at (11, 16).
TEST_F(HintDisplayTest, AtItsOwnSizeTheThumbnailIsTheHintPictureExactlyWithWhiteTransparent) {
    feed.hint = testing::Gradient(200, 150, 24);
    feed.hint.setPixel(10, 10, Rgb(255, 255, 255));
    feed.rect = Rect{0, 0, 199, 149};
    display.setStatus(Status());
    paint();
    for (int32_t y = 0; y < 150; ++y)
        for (int32_t x = 0; x < 200; ++x)
            if (x != 10 || y != 10) {
                ASSERT_EQ(client.pixel(x + 1, y + 6), feed.hint.pixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(client.pixel(11, 16), Background().pixel(11, 16));
}

// Screens 2 to 5 replace the thumbnail with three notice lines at left 10 and tops 10, 40 and 55,
// with no hint pixel drawn. Screens 0, 1, 6 and 11 draw the whole 200 x 150 thumbnail and no text.
TEST_F(HintDisplayTest, RoundsThatAreNotPlayedShowTheNoticeInsteadOfTheThumbnail) {
    setHint(200, 150);
    display.setStatus(Status());
    for (int32_t code : {2, 3, 4, 5}) {
        feed.shown = Screen(code);
        testing::RecordingTextPainter recorder;
        display.paint(client, recorder);
        ASSERT_EQ(recorder.calls.size(), 3u) << code;
        EXPECT_EQ(recorder.calls[0].text, "Does not work with this round.");
        EXPECT_EQ(recorder.calls[1].text, "Please wait until game ends,");
        EXPECT_EQ(recorder.calls[2].text, "to earn rank points.");
        EXPECT_EQ(recorder.calls[0].box.left, 10);
        EXPECT_EQ(recorder.calls[0].box.top, 10);
        EXPECT_EQ(recorder.calls[1].box.top, 40);
        EXPECT_EQ(recorder.calls[2].box.top, 55);
        EXPECT_EQ(recorder.calls[2].color, Rgb(0, 0, 0));
        EXPECT_EQ(CountColor(client, Rect{0, 0, 219, 179}, Green), 0) << code;
    }
    for (int32_t code : {0, 1, 6, 11}) {
        feed.shown = Screen(code);
        testing::RecordingTextPainter recorder;
        display.paint(client, recorder);
        EXPECT_TRUE(recorder.calls.empty()) << code;
        EXPECT_EQ(CountColor(client, Rect{0, 0, 219, 179}, Green), 200 * 150) << code;
    }
    // With the simulated font the notice is black ink on the panel.
    feed.shown = Screen::UnplayedRound3;
    // Through SimTextPainter the notice must actually mark the panel: more than 100 black pixels
    // in the band of the first line.
    paint();
    EXPECT_GT(CountColor(client, Rect{10, 10, 219, 25}, Rgb(0, 0, 0)), 100);
}

// Points become thumbnail coordinates through the scale and the (1, 6) offset. For example, 420 x
// 320 scales to 210 x 160; the point (210, 160) gives 1 + 210 * 210 / 420 = 106 and 6 + 160 * 160
// / 320 = 86.
TEST_F(HintDisplayTest, SolutionPointsMapIntoTheThumbnail) {
    struct Case {
        int32_t w, h;
        Point point;  // relative to the hint rectangle's top-left corner
        Point marker;
    } cases[] = {
        {420, 320, {0, 0}, {1, 6}},        // the corner
        {420, 320, {210, 160}, {106, 86}},  // half size
        {420, 320, {419, 319}, {210, 165}},
        {420, 320, {3, 3}, {2, 7}},        // 1.5 and 1.5 truncate
        {200, 150, {57, 33}, {58, 39}},    // own size: shifted only
        {420, 100, {100, 50}, {51, 56}},   // squeezed across only
        {420, 320, {-5, -15}, {-1, -1}},   // left of and above the picture: -1.5 and -1.5 truncate toward 0
    };
    for (const Case& c : cases) {
        setHint(c.w, c.h);
        // Points are absolute: setHint puts the rectangle's corner at (100, 200), so the case's
        // relative point is shifted by it.
        feed.points = {Point{100 + c.point.x, 200 + c.point.y}, NoMarker, NoMarker};
        display.showActions(testing::ActionsOf({7}));
        EXPECT_EQ(display.markers()[0], c.marker) << c.w << "x" << c.h << " " << c.point.x << "," << c.point.y;
    }
}

// Action 7 maps the feed's three points into marker slots 0 to 2 in order, and action 3 sets the
// single fixed marker (60, 80). Whichever action comes first decides, and an empty list clears
// every marker.
TEST_F(HintDisplayTest, OnlyTheFirstActionCountsAndOnlyPointsThatAreSet) {
    setHint(420, 320);
    // Only exactly (-1, -1) is no point; the others map, and a paint draws only markers
    // with both coordinates above -1.
    feed.points = {NoMarker, Point{99, 199}, Point{-1, 200}};
    display.showActions(testing::ActionsOf({7, 3}));
    // NoMarker in slot 0 stays NoMarker. (99, 199), one pixel above and left of the corner, maps
    // to (0, 5); (-1, 200) maps far left, to x = -49.
    EXPECT_EQ(display.markers(), (std::array<Point, 5>{NoMarker, Point{0, 5}, Point{-49, 6}, NoMarker, NoMarker}));
    display.showActions(testing::ActionsOf({3, 7}));
    EXPECT_EQ(display.markers(), (std::array<Point, 5>{Point{60, 80}, NoMarker, NoMarker, NoMarker, NoMarker}));
    display.showActions({});
    EXPECT_EQ(display.markers(), None);
    // No hint rectangle: no place to map the points to.
    feed.rect = Rect{10, 10, 9, 9};
    feed.points = {Point{10, 10}, NoMarker, NoMarker};
    display.showActions(testing::ActionsOf({7}));
    EXPECT_EQ(display.markers(), None);
}

// The marker picture's top-left corner is drawn 12 pixels left of and above the marker point: (1,
// 6) gives (-11, -6).
TEST_F(HintDisplayTest, TheCornerMarkerIsDrawnFromMinus11AndMinus6) {
    setHint(420, 320);
    feed.points = {Point{100, 200}, NoMarker, NoMarker};
    display.setStatus(Status());
    display.showActions(testing::ActionsOf({7}));
    paint();
    EXPECT_TRUE(markerAt(Point{-11, -6}));
}

// Action 3 ignores the feed's points and sets (60, 80). Drawn 12 pixels up and left, that puts the
// picture at (48, 68).
TEST_F(HintDisplayTest, ActionThreePutsTheMarkerAt60And80DrawnFrom48And68) {
    display.setStatus(testing::StatusOf("...X...."));
    display.showActions(testing::ActionsOf({3}));
    EXPECT_EQ(display.markers()[0], (Point{60, 80}));
    paint();
    EXPECT_TRUE(markerAt(Point{48, 68}));
}

// blink() false means the next paint shows the markers. Three paints toggle it to true. Repeating
// an identical list leaves that phase alone and only resets the paint count; a different list
// resets the phase so the next paint shows.
TEST_F(HintDisplayTest, TheSameListAgainKeepsTheBlinkButRestartsTheCount) {
    display.setStatus(testing::StatusOf("...X...."));
    display.showActions(testing::ActionsOf({3}));
    EXPECT_FALSE(display.blink());
    paint();
    paint();
    paint();
    EXPECT_TRUE(display.blink());
    EXPECT_EQ(display.paintCounter(), 3);
    display.showActions(testing::ActionsOf({3}));
    EXPECT_TRUE(display.blink());
    EXPECT_EQ(display.paintCounter(), 0);
    // Another list shows its markers on the next paint.
    display.showActions(testing::ActionsOf({0}));
    EXPECT_FALSE(display.blink());
}

// With always on, paints 1, 3, 5 and 7 draw the marker and even paints hide it. The marker point
// survives paints 1 to 6 and is cleared by paint 7, so paints 8 and 9 draw nothing.
TEST_F(HintDisplayTest, WithAlwaysHintMarkersBlinkAndGoAfterTheSeventhPaint) {
    display.setStatus(testing::StatusOf("...X...."));
    display.showActions(testing::ActionsOf({3}));
    const bool shown[] = {true, false, true, false, true, false, true, false, false};
    for (size_t paintNo = 0; paintNo < std::size(shown); ++paintNo) {
        paint();
        EXPECT_EQ(markerAt(Point{48, 68}), shown[paintNo]) << "paint " << paintNo + 1;
        EXPECT_EQ(display.markers()[0] == (Point{60, 80}), paintNo < 6) << "paint " << paintNo + 1;
    }
}

// With always off, the first paint draws the marker and clears the marker list at once, so the
// next paint has nothing to show.
TEST_F(HintDisplayTest, WithoutAlwaysHintAMarkerIsDrawnOnceAndClearedAtOnce) {
    feed.always = false;
    display.setStatus(testing::StatusOf("...X...."));
    display.showActions(testing::ActionsOf({3}));
    paint();
    EXPECT_TRUE(markerAt(Point{48, 68}));
    EXPECT_EQ(display.markers(), None);
    paint();
    EXPECT_FALSE(markerAt(Point{48, 68}));
    // A new list, even the same one while the blink phase says "hide", draws again.
    display.showActions(testing::ActionsOf({3}));
    paint();
    EXPECT_TRUE(markerAt(Point{48, 68}));
}

// On 420 x 320 each relative point halves, then the offset and the -12 drawing shift apply. For
// example, (300, 300) is relative (200, 100), becomes (101, 56) and is drawn from (89, 44).
TEST_F(HintDisplayTest, ThreeSolutionPointsGiveThreeMarkers) {
    setHint(420, 320);
    display.setStatus(Status());
    feed.points = {Point{200, 300}, Point{300, 300}, Point{400, 400}};
    display.showActions(testing::ActionsOf({7}));
    paint();
    EXPECT_TRUE(markerAt(Point{51 - 12, 56 - 12}));
    EXPECT_TRUE(markerAt(Point{101 - 12, 56 - 12}));
    EXPECT_TRUE(markerAt(Point{151 - 12, 106 - 12}));
}

// setStatus and showActions each queue one invalidation of the whole 220 x 180 area, in call
// order.
TEST_F(HintDisplayTest, StatusAndActionsAskForTheWholeDisplayToBePainted) {
    display.setStatus(Status());
    display.showActions({});
    const Invalidation whole{Rect{0, 0, 219, 179}, true, false};
    EXPECT_EQ(display.invalidations().take(), (std::vector<Invalidation>{whole, whole}));
}

// Given an explicit size, the display resizes the 10 x 10 picture to 300 x 200 and paints every
// pixel, leaving none of the old purple.
TEST_F(HintDisplayTest, AnotherClientSizeIsPaintedWhole) {
    HintDisplay wide(feed, 300, 200);
    wide.setStatus(Status());
    Picture p = Solid(10, 10, Purple);
    wide.paint(p, text);
    ASSERT_EQ(p.width(), 300);
    ASSERT_EQ(p.height(), 200);
    EXPECT_EQ(CountColor(p, Rect{0, 0, 299, 199}, Purple), 0);
}

}  // namespace
}  // namespace zandrel
