/*
 * Tests the placement helpers around a located game screen and GameScreen itself on a simulated
 * desktop. Control rectangles and keypad keys are fixed offsets from the screen origin.
 * PageMapping turns page rectangles into click rectangles, trimming them on a sampled page, and
 * CaptureOfWindowPicture pads a picture with one more column and row. The GameScreen tests draw a
 * synthetic round template into a browser window. They check that locate() finds it, that the
 * frame keeps the pixels as captured, and that the in-front checks follow the desktop's foreground
 * window.
 */
#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/ControlPlaces.h"
#include "desktop/GameScreen.h"
#include "desktop/Keypads.h"

namespace zandrel::testing {
namespace {

TEST(ControlPlaces, FollowTheOrigin) {
    const ControlRects expected = {{
        {523, 278, 625, 324}, {590, 517, 810, 609}, {232, 375, 280, 418}, {476, 379, 596, 424}, {994, 448, 1155, 486},
    }};
    // With the origin at (500, 400), the first control's offsets are (23, -122) to (125, -76).
    EXPECT_EQ(ControlRectsAt(Point{500, 400}), expected);
}

TEST(Keypads, KeysLieAtTheirOffsetsFromTheOrigin) {
    struct Case {
        Screen round;
        char key;
        std::optional<Point> expected;
    } cases[] = {
        {Screen::CubeCount, '0', Point{-155, 221}},      {Screen::CubeCount, '5', Point{-157, 101}},
        {Screen::CubeCount, '9', Point{-94, 40}},        {Screen::Arithmetic, '0', Point{-227, 374}},
        {Screen::Arithmetic, '4', Point{-307, 257}},     {Screen::Arithmetic, '9', Point{-148, 197}},
        {Screen::MissingOperator, '0', Point{-233, 180}}, {Screen::MissingOperator, '3', Point{51, 179}},
        // the missing-operator keypad has 0 to 3 only
        {Screen::MissingOperator, '4', std::nullopt},    {Screen::MissingOperator, '9', std::nullopt},
        {Screen::CubeCount, 'x', std::nullopt},          {Screen::Arithmetic, '-', std::nullopt},
        {Screen::MissingOperator, ' ', std::nullopt},    {Screen::CubeCount, '\0', std::nullopt},
        {Screen::Scales, '1', std::nullopt},  // no keypad on the scales round
    };
    // Offsets may be negative. A character outside a round's keys, or a round without a keypad,
    // gives nullopt.
    for (const Case& c : cases)
        EXPECT_EQ(KeypadOffset(c.round, c.key), c.expected) << CodeOf(c.round) << " " << c.key;
}

// On a sampled page a click keeps inside a control's edges: a page pixel where the
// capture settles the placement of the doubled pixels, two where it leaves others.
TEST(PageMapping, ClicksOnASampledPageKeepInsideTheControlsEdges) {
    // With identity tables in the sampling, page and window coordinates coincide, so any
    // difference comes from the edge trimming alone.
    std::vector<int32_t> identity(100);
    for (int32_t i = 0; i < 100; ++i) identity[size_t(i)] = i;
    struct Case {
        bool settled;
        Rect page, window;
    } cases[] = {
        {true, {10, 20, 40, 30}, {11, 21, 39, 29}},
        {false, {10, 20, 40, 30}, {12, 22, 38, 28}},
        {false, {10, 20, 13, 22}, {11, 20, 12, 22}},  // too thin for two: one, and too low for any
        {true, {10, 20, 12, 21}, {10, 20, 12, 21}},   // too thin for any
    };
    for (const Case& c : cases) {
        // An unsampled mapping returns the rectangle unchanged.
        EXPECT_EQ(PageMapping().clickRect(c.page), c.page) << "a page read one to one";
        const PageMapping sampled(PageSampling{{}, {}, identity, identity, {}, {}, c.settled});
        // In the first case a settled capture trims one pixel per side, from 10..40 to 11..39. The
        // unsettled case trims two, from 10..40 to 12..38.
        EXPECT_EQ(sampled.clickRect(c.page), c.window) << c.settled;
    }
}

TEST(CaptureOfWindowPicture, IsOneColumnAndRowWiderThanTheWindowBlackThere) {
    const Picture window = Gradient(120, 80);
    const Picture capture = CaptureOfWindowPicture(window);
    ASSERT_EQ(capture.width(), 121);
    ASSERT_EQ(capture.height(), 81);
    EXPECT_EQ(capture.pixel(7, 9), window.pixel(7, 9));
    // Column 120 and row 80 lie beyond the 120 by 80 picture and read as 0, black.
    EXPECT_EQ(capture.pixel(120, 40), 0u);
    EXPECT_EQ(capture.pixel(60, 80), 0u);
    EXPECT_TRUE(CaptureOfWindowPicture(Picture()).isNull());
}

class GameScreenOnDesktop : public OnDesktop {};

// The frame of a pass is the window's rectangle captured with its right and bottom
// edges, and stays as it was when the window changes afterwards.
TEST_F(GameScreenOnDesktop, ALocatedFrameIsTheWindowAsThePassCapturedIt) {
    Picture page = Solid(800, 600, Backdrop);
    DrawTemplate(page, Template::MissingOperatorRound, {150, 120});
    // An odd pixel away from the template shows whether the frame still holds the old content once
    // the window changes.
    page.setPixel(300, 310, Rgb(1, 2, 3));
    const WindowHandle game = addBrowser({40, 30}, std::move(page));
    GameScreen screen(SyntheticTemplates());
    const std::optional<LocatedScreen> located = screen.locate();
    ASSERT_TRUE(located);
    ASSERT_EQ(screen.window().handle(), game);
    EXPECT_EQ(located->screen, Screen::MissingOperator);
    desktop.window(game)->content = Solid(800, 600, Rgb(9, 9, 9));  // the screen changed since the pass
    const Picture& pixels = located->frame.pixels();
    // 801 by 601: addBrowser makes the window's right and bottom edges x + width and y + height,
    // and the capture includes them.
    ASSERT_EQ(pixels.width(), 801);
    ASSERT_EQ(pixels.height(), 601);
    EXPECT_EQ(pixels.pixel(300, 310), Rgb(1, 2, 3));
    EXPECT_EQ(pixels.pixel(0, 0), Backdrop);
    // Column 800 is screen x 840, just past the window's picture, so it shows the desktop's
    // background colour set in OnDesktop.
    EXPECT_EQ(pixels.pixel(800, 300), Rgb(20, 60, 20)) << "the extra column shows the screen behind";
}

TEST_F(GameScreenOnDesktop, FrontAndBringToFront) {
    Picture page = Solid(800, 600, Backdrop);
    DrawTemplate(page, Template::MissingOperatorRound, {150, 120});
    const WindowHandle other = addBrowser({900, 10}, Solid(600, 600, Backdrop));
    const WindowHandle game = addBrowser({0, 0}, std::move(page));
    GameScreen screen(SyntheticTemplates());
    // Remembering the handle is not enough. isGameInFront stays false until a locate succeeds.
    screen.window().remember(game);
    EXPECT_FALSE(screen.isGameInFront()) << "no game found yet";
    ASSERT_TRUE(screen.locate());
    EXPECT_TRUE(screen.isGameInFront());
    desktop.setForegroundWindow(other);
    EXPECT_FALSE(screen.isGameInFront()) << "another window is in front";
    // bringToFront makes the game both the foreground window and the first top-level window.
    screen.bringToFront();
    EXPECT_EQ(desktop.foregroundWindow(), game);
    EXPECT_EQ(desktop.topLevelWindows().front(), game);
    EXPECT_TRUE(screen.isGameInFront());
    desktop.setForegroundWindow(other);
    EXPECT_FALSE(screen.isGameInFront());
}

}  // namespace
}  // namespace zandrel::testing
