#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/ControlPlaces.h"
#include "desktop/GameScreen.h"
#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"

namespace zandrel::testing {
namespace {

constexpr int32_t W = 800, H = 600;  // the game window's size
constexpr Point WindowAt{60, 40};

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class Locate : public OnDesktop {
protected:
    WindowHandle showGame(Picture picture) { return game = addBrowser(WindowAt, std::move(picture)); }
    static Picture Page() { return Solid(W, H, Backdrop); }

    // One locate pass of the fixture's screen; what it found stays for the checks.
    bool locate() {
        located = screen.locate();
        return located.has_value();
    }
    int32_t gameType() const { return located ? CodeOf(located->screen) : 0; }
    Point origin() const { return screen.locator().origin(); }

    GameScreen screen{SyntheticTemplates()};
    std::optional<LocatedScreen> located;
    WindowHandle game = 0;
};

// Where markers are drawn (match points): each inside some of the six free steps.
constexpr Point MarkerPlaces[] = {
    {150, 120},  // top-left quarter
    {620, 470},  // bottom-right quarter
    {400, 200},  // on the vertical centre line: only the centre band
    {250, 300},  // on the horizontal centre line: only the centre band
    {560, 60},   // top-right quarter
};

TEST_F(Locate, EveryMarkerIsRecognisedFromEveryFreeStepThatCoversItThenLocked) {
    for (const ScreenMarker& m : ScreenMarkers()) {
        for (const Point at : MarkerPlaces) {
            Picture page = Page();
            DrawTemplate(page, IdOf(m.marker), at);
            desktop.removeWindow(game);
            showGame(std::move(page));
            screen = GameScreen(SyntheticTemplates());  // one that has seen no other window
            const Point expectedOrigin{at.x + m.originShift.x, at.y + m.originShift.y};
            for (int32_t step = FirstFreeScanStep; step <= LastFreeScanStep; ++step) {
                SCOPED_TRACE(::testing::Message() << "template " << IdOf(m.marker) << " at " << at.x << "," << at.y
                                                  << " step " << step);
                const bool covered = Covers(ScanRect(step, W, H, {}), TemplateArea(IdOf(m.marker), at));
                screen.locator().restartFreeSearch(step);
                ASSERT_EQ(locate(), covered);
                EXPECT_EQ(screen.locator().scanStep(), step);
                if (!covered) {
                    EXPECT_EQ(gameType(), 0);
                    EXPECT_EQ(origin().x, 0);
                    EXPECT_FALSE(screen.locator().locked());
                    continue;
                }
                EXPECT_EQ(gameType(), CodeOf(m.screen));
                EXPECT_EQ(origin(), expectedOrigin);
                EXPECT_EQ(screen.locator().lastHit(), at);
                EXPECT_TRUE(screen.locator().locked());
                // Locked: the next pass looks only around the hit, and finds it again.
                ASSERT_TRUE(locate());
                EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
                EXPECT_EQ(gameType(), CodeOf(m.screen));
                EXPECT_EQ(origin(), expectedOrigin);
            }
        }
    }
}

TEST_F(Locate, TheFirstMarkerOfTheTableWins) {
    Picture page = Page();
    DrawTemplate(page, 174, {100, 100});  // last of the table, code 14
    DrawTemplate(page, 203, {300, 250});  // code 8
    DrawTemplate(page, 209, {200, 60});   // code 7 with its shift
    showGame(std::move(page));
    screen.locator().restartFreeSearch(1);
    ASSERT_TRUE(locate());
    EXPECT_EQ(gameType(), 7);
    EXPECT_EQ(origin(), (Point{267, 47}));
    EXPECT_EQ(screen.locator().lastHit(), (Point{200, 60}));
}

TEST_F(Locate, FreePassesCycleThroughTheSixStepsUntilTheMarkerIsSeen) {
    Picture page = Page();
    DrawTemplate(page, 183, {620, 470});  // bottom-right quarter only
    showGame(std::move(page));
    const bool expected[] = {false, false, false, true};
    for (int32_t pass = 0; pass < 4; ++pass) {
        EXPECT_EQ(locate(), expected[pass]) << pass;
        EXPECT_EQ(screen.locator().scanStep(), pass + 1);
    }
    EXPECT_EQ(gameType(), 9);
    EXPECT_TRUE(screen.hasGameArea());
    EXPECT_EQ(ControlRectsAt(origin())[4], (Rect{620 + 494, 470 + 48, 620 + 655, 470 + 86}));
}

TEST_F(Locate, ALockedPassThatLosesTheMarkerReleasesTheLockAndRestartsAtStepOne) {
    Picture page = Page();
    DrawTemplate(page, 211, {150, 120});
    showGame(std::move(page));
    ASSERT_TRUE(locate());
    ASSERT_TRUE(locate());
    EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
    // The game moves inside the window, out of the locked box.
    Picture moved = Page();
    DrawTemplate(moved, 211, {150 + 30, 120});
    desktop.window(game)->content = std::move(moved);
    EXPECT_FALSE(locate());
    EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
    EXPECT_FALSE(screen.locator().locked());
    EXPECT_EQ(origin().x, 0);
    EXPECT_FALSE(screen.hasGameArea());
    EXPECT_TRUE(screen.hasWindow());
    EXPECT_TRUE(locate());
    EXPECT_EQ(screen.locator().scanStep(), 1);
    EXPECT_EQ(origin().x, 180);
}

TEST_F(Locate, AChangeOfTheWindowsSizeReleasesTheLock) {
    Picture page = Page();
    DrawTemplate(page, 214, {150, 120});
    showGame(std::move(page));
    ASSERT_TRUE(locate());
    ASSERT_TRUE(locate());
    ASSERT_EQ(screen.locator().scanStep(), LockedScanStep);
    // Moving keeps the lock.
    desktop.moveWindow(game, Rect{WindowAt.x + 7, WindowAt.y + 3, WindowAt.x + 7 + W, WindowAt.y + 3 + H});
    ASSERT_TRUE(locate());
    EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
    // A resize does not, though the game did not move inside the window.
    desktop.resizeWindow(game, W, H - 1);
    ASSERT_TRUE(locate());
    EXPECT_EQ(screen.locator().scanStep(), 1);
    ASSERT_TRUE(locate());
    EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
}

TEST_F(Locate, AnotherGameWindowReleasesTheLockAndArmsTheZoomReset) {
    Picture page = Page();
    DrawTemplate(page, 205, {400, 200});  // only the centre band (step 5) covers it
    const WindowHandle first = showGame(page.clone());
    screen.locator().restartFreeSearch(5);
    ASSERT_TRUE(locate());
    EXPECT_EQ(screen.window().remembered(), 0u);  // the origin was unknown: no occlusion test yet
    // A second browser showing the game comes up in front, over the first.
    desktop.setTick(5000);
    const WindowHandle second = addBrowser(WindowAt, std::move(page));
    ASSERT_NE(first, second);
    EXPECT_FALSE(locate());  // free again, at step 6, which does not cover the marker
    EXPECT_EQ(screen.window().handle(), second);
    EXPECT_EQ(screen.window().remembered(), second);
    EXPECT_EQ(screen.locator().scanStep(), 6);
    EXPECT_TRUE(screen.window().zoom().resetPending);
}

TEST_F(Locate, WithoutAGameWindowThePassFailsAndClearsTheOrigin) {
    Picture page = Page();
    DrawTemplate(page, 203, {150, 120});
    showGame(std::move(page));
    ASSERT_TRUE(locate());
    ASSERT_TRUE(screen.locator().locked());
    desktop.removeWindow(game);
    EXPECT_FALSE(locate());
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(origin().x, 0);
    EXPECT_EQ(origin().y, 0);
    EXPECT_FALSE(screen.locator().locked());
}

TEST_F(Locate, AnOriginOnRowZeroIsNoGameArea) {
    Picture page = Page();
    DrawTemplate(page, 209, {100, 13});  // shifted by (67, -13): the origin lies on row 0
    showGame(std::move(page));
    ASSERT_TRUE(locate());
    EXPECT_EQ(gameType(), 7);
    EXPECT_EQ(origin(), (Point{167, 0}));
    EXPECT_TRUE(screen.hasWindow());
    EXPECT_FALSE(screen.hasGameArea());
    EXPECT_FALSE(screen.isGameInFront());
}

TEST_F(Locate, ThePageMarkerIsSoughtInTheStripAtTheRightEdgeWithABudget) {
    struct Case {
        const char* what;
        Point at;
        int spoiled;  // template pixels painted over
        bool found;
    } cases[] = {
        {"in the strip", {W - 20, 200}, 0, true},
        {"79 pixels off (15 %)", {W - 20, 200}, 79, true},
        {"80 pixels off", {W - 20, 200}, 80, false},
        {"left of the strip", {W - 60, 200}, 0, false},
        {"above the strip", {W - 20, 75}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture page = Page();
        DrawTemplate(page, 988, c.at);
        const Rect area = TemplateArea(988, c.at);
        for (int k = 0; k < c.spoiled; ++k)
            page.setPixel(area.left + k % 23, area.top + k / 23, Rgb(128, 0, 128) ^ page.pixel(area.left + k % 23, area.top + k / 23));
        desktop.removeWindow(game);
        showGame(std::move(page));
        locate();
        EXPECT_EQ(screen.locator().pageSeen().markerFound, c.found);
        if (c.found) {
            EXPECT_EQ(screen.locator().pageSeen().markerPoint, c.at);
        }
    }
}

TEST_F(Locate, TheTraceRecordsEverySearchOfAPass) {
    showGame(Page());
    LocateTrace trace;
    screen.locator().restartFreeSearch(2);
    EXPECT_FALSE(screen.locate(&trace));
    ASSERT_EQ(trace.passes, 1);
    // The page marker, the three results strips, the sixteen markers.
    ASSERT_EQ(trace.searches.size(), 1u + 3u + 16u);
    EXPECT_EQ(trace.searches[0].templateId, 988);
    EXPECT_EQ(trace.searches[0].area, (Rect{W - 55, 70, W, 375}));
    for (size_t i = 1; i < trace.searches.size(); ++i) EXPECT_EQ(trace.searches[i].area, ScanRect(2, W, H, {}));
    EXPECT_EQ(trace.searches.back().templateId, 174);
}

TEST_F(Locate, ThePassOnAFrameAlreadyMadeNeedsNoDesktop) {
    Picture page = Page();
    DrawTemplate(page, 176, {150, 120});
    const Frame frame(std::move(page));
    ScreenLocator locator(SyntheticTemplates());
    const std::optional<ScreenLocator::Found> found = locator.search(frame, W, H, ZoomState{});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->screen, Screen::CheckMark);
    EXPECT_EQ(locator.scanStep(), 1);
    ASSERT_TRUE(locator.search(frame, W, H, ZoomState{}));
    EXPECT_EQ(locator.scanStep(), LockedScanStep);
}

}  // namespace
}  // namespace zandrel::testing
