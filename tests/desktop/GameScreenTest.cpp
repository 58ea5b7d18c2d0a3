#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/GameScreen.h"
#include "imaging/Capture.h"

namespace zandrel::testing {
namespace {

TEST(GameScreen, RegionsFollowTheOrigin) {
    GameScreen screen;
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(screen.region(i), (Rect{0, 10, 0, 10}));
    screen.originX = 500;
    screen.originY = 400;
    screen.setRegion(6, Rect{1, 2, 3, 4});
    screen.resetRegions();
    const Rect expected[8] = {
        {523, 278, 625, 324}, {590, 517, 810, 609}, {232, 375, 280, 418}, {476, 379, 596, 424},
        {994, 448, 1155, 486}, {0, 10, 0, 10},       {0, 10, 0, 10},       {0, 10, 0, 10},
    };
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(screen.region(i), expected[i]) << i;
    screen.setRegion(3, Rect{7, 8, 9, 10});
    EXPECT_EQ(screen.region(3), (Rect{7, 8, 9, 10}));
    // Outside 0..7: nothing is overwritten, the unused region is read.
    screen.setRegion(8, Rect{1, 1, 1, 1});
    screen.setRegion(-1, Rect{1, 1, 1, 1});
    EXPECT_EQ(screen.region(8), (Rect{0, 10, 0, 10}));
    EXPECT_EQ(screen.region(-1), (Rect{0, 10, 0, 10}));
}

TEST(GameScreen, KeypadPoints) {
    GameScreen screen;
    screen.originX = 600;
    screen.originY = 200;
    struct Case {
        int32_t keypad;
        char key;
        Point expected;
    } cases[] = {
        {9, '0', {445, 421}}, {9, '5', {443, 301}}, {9, '9', {506, 240}},
        {8, '0', {373, 574}}, {8, '4', {293, 457}}, {8, '9', {452, 397}},
        {6, '0', {367, 380}}, {6, '3', {651, 379}},
        {6, '4', {0, 0}},     {6, '9', {0, 0}},     // the code-6 keypad has 0 to 3 only
        {9, 'x', {0, 0}},     {8, '-', {0, 0}},     {6, ' ', {0, 0}},  {9, '\0', {0, 0}},
        {7, '1', {0, 0}},     // no keypad of code 7
    };
    for (const Case& c : cases) EXPECT_EQ(screen.keypadPoint(c.keypad, c.key), c.expected) << c.keypad << " " << c.key;
}

// On a sampled page a click keeps inside a control's edges: a page pixel where the
// capture settles the placement of the doubled pixels, two where it leaves others.
TEST(GameScreen, ClicksOnASampledPageKeepInsideTheControlsEdges) {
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
        GameScreen screen;
        EXPECT_EQ(screen.windowRect(c.page), c.page) << "a page read one to one";
        screen.pageSampling = PageSampling{{}, {}, identity, identity, {}, {}, c.settled};
        EXPECT_EQ(screen.windowRect(c.page), c.window) << c.settled;
    }
}

class GameScreenOnDesktop : public OnDesktop {};

TEST_F(GameScreenOnDesktop, CaptureSnapshotKeepsTheHintPictureFromTheSnapshot) {
    Picture page = Solid(800, 600, Backdrop);
    DrawTemplate(page, 210, {150, 120});
    page.setPixel(300, 310, Rgb(1, 2, 3));
    const WindowHandle game = addBrowser({40, 30}, std::move(page));
    GameScreen screen;
    ASSERT_TRUE(screen.locate());
    ASSERT_EQ(screen.gameWindow, game);
    desktop.window(game)->content = Solid(800, 600, Rgb(9, 9, 9));  // the screen changed since the pass
    screen.captureSnapshot(290, 300, 309, 319);
    EXPECT_EQ(screen.hintRect, (Rect{290, 300, 309, 319}));
    ASSERT_EQ(screen.hintPicture.width(), 20);
    ASSERT_EQ(screen.hintPicture.height(), 20);
    EXPECT_EQ(screen.hintPicture.pixel(10, 10), Rgb(1, 2, 3));
    EXPECT_EQ(screen.hintPicture.pixel(0, 0), Backdrop);
}

TEST_F(GameScreenOnDesktop, FrontAndBringToFront) {
    const WindowHandle game = addBrowser({0, 0}, Solid(800, 600, Backdrop));
    const WindowHandle other = addBrowser({10, 10}, Solid(800, 600, Backdrop));
    GameScreen screen;
    screen.gameWindow = game;
    EXPECT_FALSE(screen.isGameInFront());
    screen.bringToFront();
    EXPECT_EQ(desktop.foregroundWindow(), game);
    EXPECT_EQ(desktop.topLevelWindows().front(), game);
    EXPECT_FALSE(screen.isGameInFront());  // no game area yet
    screen.originX = 1;
    screen.originY = 1;
    EXPECT_TRUE(screen.isGameInFront());
    desktop.setForegroundWindow(other);
    EXPECT_FALSE(screen.isGameInFront());
}

TEST_F(GameScreenOnDesktop, DestroyingTheModelReleasesTheSnapshot) {
    {
        GameScreen screen;
        addBrowser({0, 0}, Solid(800, 600, Backdrop));
        screen.locate();
        EXPECT_FALSE(WindowSnapshot.isNull());
    }
    EXPECT_TRUE(WindowSnapshot.isNull());
}

}  // namespace
}  // namespace zandrel::testing
