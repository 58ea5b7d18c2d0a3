/*
 * Tests how the browser showing the game is prepared before play. A newly found browser that has
 * been in front for three seconds gets a one-time zoom reset, followed by zoom steps sent as Ctrl
 * chords. The zoom plan is chosen by browser family and display scale, and the browser is resized
 * until its page area reaches 848 x 600. Each GameWindow::track call is one pass and acts on what
 * the previous pass saw of the page, given as PageSeen. The tests drive the simulated desktop's
 * tick, foreground window and display scale, then read back the keys, deliveries and resizes it
 * recorded.
 */
#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/GameScreen.h"
#include "desktop/GameWindow.h"

namespace zandrel::testing {
namespace {

using Event = SimDesktop::InputEvent;
using platform::Key;
using platform::Press;

// A chord of Ctrl with the key, as the browser receives it.
std::vector<Event> ChordOf(Key key) {
    // Ctrl goes down before the key and comes up after it, four records per chord.
    return {Event::ofKey(Key::Control, Press::Down), Event::ofKey(key, Press::Down), Event::ofKey(key, Press::Up),
            Event::ofKey(Key::Control, Press::Up)};
}

class BrowserPreparation : public OnDesktop {
protected:
    // The key events sent so far.
    std::vector<Event> keys() const {
        std::vector<Event> out;
        // Pointer records are skipped, so only keyboard chords are compared.
        for (const auto& sent : desktop.inputs())
            if (sent.event.kind == Event::Kind::Key) out.push_back(sent.event);
        return out;
    }
    // One pass's look at the game window, after a pass that saw the page as given.
    void track(const PageSeen& seen = {}) { window.track(Point{}, PageMapping(), seen); }

    // The fixture's GameWindow; PageResize replaces it with a fresh one for each browser it makes.
    GameWindow window;
};

TEST_F(BrowserPreparation, TheZoomIsResetOnceWhenANewBrowserHasBeenInFrontForThreeSeconds) {
    // 0xFFFFF000 is 4096 ticks short of the wrap, so the step at 4500 ms sets the tick to 404,
    // below the starting value.
    desktop.setTick(0xFFFFF000u);  // the wait spans the tick's wrap-around
    const WindowHandle browser = addBrowser({0, 0}, Solid(1024, 768, Backdrop));
    const WindowHandle other = desktop.addWindow(Rect{1100, 0, 1300, 200}, Solid(200, 200, Backdrop), "Tool", "Tool");
    // The first pass sees a browser it has not met before and arms the reset.
    track();
    EXPECT_TRUE(window.zoom().resetPending);
    struct Step {
        uint32_t after;  // ms since the switch
        WindowHandle front;
        size_t keysSoFar;
    } steps[] = {
        {500, browser, 0}, {2999, browser, 0}, {3000, other, 0}, {4500, browser, 4}, {9000, browser, 4},
    };
    // At 3000 the time is up, but another window is in front, so nothing is sent and the reset
    // stays armed. At 4500 the browser is back in front and the chord goes out on that pass, with
    // no fresh three-second wait. At 9000 nothing more is sent.
    for (const Step& s : steps) {
        desktop.setTick(0xFFFFF000u + s.after);
        desktop.setForegroundWindow(s.front);
        track();
        EXPECT_EQ(keys().size(), s.keysSoFar) << s.after;
        EXPECT_EQ(window.zoom().resetPending, s.keysSoFar == 0) << s.after;
    }
    // The reset chord is Ctrl+0.
    EXPECT_EQ(keys(), ChordOf(Key::Digit0));
    // The keys went to the browser.
    ASSERT_EQ(desktop.deliveries().size(), 4u);
    for (const auto& d : desktop.deliveries()) EXPECT_EQ(d.window, browser);
}

TEST_F(BrowserPreparation, ZoomResetByKindOfWindow) {
    struct Case {
        const char* className;
        const char* childTitle;
        bool keys;
    } cases[] = {
        {"IEFrame", nullptr, true},
        {"MozillaWindowClass", nullptr, true},
        {"Chrome_WidgetWin_1", nullptr, true},
        {"ApplicationFrameWindow", "Microsoft Edge", true},
        {"ApplicationFrameWindow", "Calculator", false},
        {"SomeOtherApp", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        desktop.setTick(0);
        desktop.clearInputs();
        // Each case builds a browser with the given class. For ApplicationFrameWindow, only a
        // child titled Microsoft Edge makes it a window that gets the keys.
        const WindowHandle w = addBrowser({0, 0}, Solid(1024, 768, Backdrop), c.className, "Game");
        if (c.childTitle) desktop.addChildWindow(w, Rect{0, 0, 10, 10}, "Child", c.childTitle);
        // A fresh GameWindow per case, tracked at 0, 3000 and 7000 ticks. Keys may go out at 3000,
        // and none follow at 7000.
        GameWindow s;
        s.track(Point{}, PageMapping(), PageSeen{});
        desktop.setTick(3000);
        s.track(Point{}, PageMapping(), PageSeen{});
        EXPECT_EQ(desktop.inputs().size(), c.keys ? 4u : 0u);
        EXPECT_FALSE(s.zoom().resetPending);  // disarmed whatever the window: no retry
        desktop.setTick(7000);
        s.track(Point{}, PageMapping(), PageSeen{});
        EXPECT_EQ(desktop.inputs().size(), c.keys ? 4u : 0u);
        // Removed so that the next case starts with a single browser on the desktop.
        desktop.removeWindow(w);
    }
}

// The zoom levels each browser steps through, and which display scales a level meets
// at one screen pixel per page pixel.
TEST(BrowserZoom, PlansMeetTheDisplayScaleWhereTheBrowserHasALevelForIt) {
    struct Case {
        BrowserFamily family;
        int32_t scale;
        bool oneToOne;
        int32_t zoom, steps;
        double pageRatio;  // screen pixels per page pixel where not one to one; 1: unread
    } cases[] = {
        {BrowserFamily::Chromium, 100, true, 100, 0, 1},
        {BrowserFamily::Chromium, 125, true, 80, -2, 1},
        {BrowserFamily::Chromium, 150, true, 67, -4, 1},  // two thirds exactly
        {BrowserFamily::Chromium, 175, false, 67, -4, 7.0 / 6},
        {BrowserFamily::Chromium, 200, true, 50, -5, 1},
        {BrowserFamily::Chromium, 300, true, 33, -6, 1},
        {BrowserFamily::Chromium, 80, true, 125, 2, 1},
        {BrowserFamily::Chromium, 111, false, 100, 0, 1.11},  // 90 % would leave 0.999, dropping pixels
        {BrowserFamily::Firefox, 125, true, 80, -2, 1},
        {BrowserFamily::Firefox, 150, false, 70, -3, 60.0 / 57},  // 70 % rounds to 57 layout units a pixel, not 60
        {BrowserFamily::Firefox, 175, false, 60, -4, 60.0 / 57},
        {BrowserFamily::Firefox, 200, true, 50, -5, 1},
        {BrowserFamily::Firefox, 250, true, 40, -6, 1},
        {BrowserFamily::Firefox, 80, false, 130, 3, 60.0 / 58},  // 75 units a pixel: 120 % gives 63, 130 % 58

        {BrowserFamily::Other, 100, true, 100, 0, 1},
        {BrowserFamily::Other, 125, false, 100, 0, 1},
        // A scale no display has is taken as unknown.
        {BrowserFamily::Chromium, 0, true, 100, 0, 1},
        {BrowserFamily::Firefox, 5000, true, 100, 0, 1},
    };
    // Chromium at 125 % zooms to 80 %, two steps down, since 125 * 0.8 = 100. The sign of steps
    // gives the direction.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.family) << " at " << c.scale);
        // Chromium at 175 % has no level that cancels the scale. Two thirds leaves 175 * 2 / 3,
        // about 116.7 %, so one page pixel spans 7 / 6 screen pixels.
        const ZoomPlan plan = PlanZoom(c.family, c.scale);
        EXPECT_EQ(plan.oneToOne, c.oneToOne);
        EXPECT_EQ(plan.zoomPercent, c.zoom);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_NEAR(plan.pageRatio, c.pageRatio, 1e-9);
        // A plan is readable when page pixels map one to one or each covers more than one screen
        // pixel. Other at 125 % keeps 100 % zoom with a ratio of 1, so it is not readable.
        EXPECT_EQ(plan.readable(), c.oneToOne || c.pageRatio > 1);
    }
}

TEST_F(BrowserPreparation, OnAScaledDisplayTheResetIsFollowedByTheStepsToTheLevelItReadsAt) {
    struct Case {
        const char* className;
        int32_t scale;
        Key stepKey;
        size_t steps;
    } cases[] = {
        {"Chrome_WidgetWin_1", 125, Key::Minus, 2},
        {"Chrome_WidgetWin_1", 200, Key::Minus, 5},
        {"MozillaWindowClass", 200, Key::Minus, 5},
        {"MozillaWindowClass", 150, Key::Minus, 3},  // no level fits: 70 %, 60/57 enlarged
        {"Chrome_WidgetWin_1", 80, Key::Plus, 2},
        {"Chrome_WidgetWin_1", 175, Key::Minus, 4},  // no level fits: two thirds, 7/6 enlarged
        {"IEFrame", 125, Key::Minus, 0},  // no steps: the key is not sent
        {"Chrome_WidgetWin_1", 100, Key::Minus, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.className << " at " << c.scale);
        desktop.setTick(0);
        desktop.clearInputs();
        // Set before the browser is added, so the passes plan for this scale, as plan.scalePercent
        // confirms.
        desktop.setDisplayScalePercent(c.scale);
        const WindowHandle w = addBrowser({0, 0}, Solid(1024, 768, Backdrop), c.className, "Game");
        GameWindow s;
        s.track(Point{}, PageMapping(), PageSeen{});
        desktop.setTick(3000);
        s.track(Point{}, PageMapping(), PageSeen{});
        EXPECT_EQ(s.zoom().plan.scalePercent, c.scale);
        const std::vector<Event> sent = keys();
        // The Ctrl+0 reset comes first, then one chord per step: Minus for negative steps, Plus
        // for positive ones.
        ASSERT_EQ(sent.size(), 4 + 4 * c.steps);
        EXPECT_EQ(std::vector<Event>(sent.begin(), sent.begin() + 4), ChordOf(Key::Digit0));
        for (size_t i = 4; i < sent.size(); i += 4) {
            const auto chord = sent.begin() + ptrdiff_t(i);
            EXPECT_EQ(std::vector<Event>(chord, chord + 4), ChordOf(c.stepKey)) << i;
        }
        // Every key went to the browser under test.
        for (const auto& d : desktop.deliveries()) EXPECT_EQ(d.window, w);
        desktop.removeWindow(w);
    }
}

class PageResize : public BrowserPreparation {
protected:
    // A browser at (30, 20) of 1000 x 700 whose page area starts at (38, 110).
    void makeBrowser(const char* pageClass, int32_t pageW, int32_t pageH, const char* className = "Chrome_WidgetWin_1") {
        // The browser is 1000 x 700, so the frame around the page area takes 1000 - pageW across
        // and 700 - pageH down: 152 and 110 for a page of 848 x 590.
        browser = desktop.addWindow(Rect{30, 20, 1030, 720}, Solid(1000, 700, Backdrop), className, "Game");
        page = desktop.addChildWindow(browser, Rect{38, 110, 38 + pageW, 110 + pageH}, pageClass);
        window = GameWindow();
        window.remember(browser);
    }
    // A pass after one that saw the page marker (or not).
    void prepare(bool markerSeen = true, Point marker = {}) { track(PageSeen{markerSeen, marker, std::nullopt}); }
    struct Size {
        int32_t width, height;
    };
    Size pageSize() {
        Rect r;
        // The page area's size as the desktop has it now; it follows each browser resize.
        desktop.windowRect(page, r);
        return Size{r.right - r.left, r.bottom - r.top};
    }
    WindowHandle browser = 0, page = 0;
};

TEST_F(PageResize, APageAreaOf848By590IsFixedInTwoSteps) {
    makeBrowser("Chrome_RenderWidgetHostHWND", 848, 590);
    prepare();  // height first, 5 pixels too wide
    ASSERT_EQ(desktop.resizes().size(), 1u);
    // The first resize adds 10 to the height, bringing the page from 590 to 600, and 5 to the
    // width, leaving the page 853 wide.
    EXPECT_EQ(desktop.resizes()[0].width, 1000 + 5);
    EXPECT_EQ(desktop.resizes()[0].height, 710);
    EXPECT_EQ(pageSize().width, 853);
    EXPECT_EQ(pageSize().height, 600);
    prepare();  // then the width
    ASSERT_EQ(desktop.resizes().size(), 2u);
    // The second resize takes the extra 5 back, leaving the page at 848 x 600 and the browser at
    // 1000 x 710.
    EXPECT_EQ(desktop.resizes()[1].width, 1000);
    EXPECT_EQ(desktop.resizes()[1].height, 710);
    EXPECT_EQ(pageSize().width, 848);
    EXPECT_EQ(pageSize().height, 600);
    prepare();  // done
    // A page already at 848 x 600 triggers no further resize.
    EXPECT_EQ(desktop.resizes().size(), 2u);
    // The window kept its place.
    Rect r;
    desktop.windowRect(browser, r);
    EXPECT_EQ(r, (Rect{30, 20, 1030, 730}));
}

TEST_F(PageResize, WhenNothingIsResized) {
    struct Case {
        const char* what;
        const char* className;
        const char* pageClass;
        int32_t pageW, pageH;
        bool markerSeen;
    } cases[] = {
        {"already 848 x 600", "Chrome_WidgetWin_1", "Chrome_RenderWidgetHostHWND", 848, 600, true},
        {"no page marker in the previous pass", "Chrome_WidgetWin_1", "Chrome_RenderWidgetHostHWND", 848, 590, false},
        {"not a resizable browser", "MozillaWindowClass", "Chrome_RenderWidgetHostHWND", 848, 590, true},
        {"no page area", "Chrome_WidgetWin_1", "Chrome_SomethingElse", 848, 590, true},
    };
    // makeBrowser resets the GameWindow in each case. The Firefox case shows only some browser
    // classes are resized, and the unknown page class shows the page area is found by its class.
    for (const Case& c : cases) {
        makeBrowser(c.pageClass, c.pageW, c.pageH, c.className);
        prepare(c.markerSeen);
        EXPECT_TRUE(desktop.resizes().empty()) << c.what;
        // Removed so that the next case's browser is the only one on the desktop.
        desktop.removeWindow(browser);
    }
}

TEST_F(PageResize, AUniversalAppPageAreaIsSizedFromThePageMarker) {
    browser = desktop.addWindow(Rect{30, 20, 1030, 720}, Solid(1000, 700, Backdrop), "ApplicationFrameWindow", "Game");
    desktop.addChildWindow(browser, Rect{30, 20, 1030, 50}, "TitleBar", "Game - Microsoft Edge");
    page = desktop.addChildWindow(browser, Rect{38, 110, 38 + 848, 110 + 590}, "Windows.UI.Core.CoreWindow");
    window.remember(browser);
    // The expected height is the 110 of frame (700 - 590), plus the 60 the marker lies into the
    // page, plus 520: 690 in all. The width grows by 5, as in the Chromium case.
    prepare(true, Point{960, 150});  // 150 - 90 = 60 into the page area
    ASSERT_EQ(desktop.resizes().size(), 1u);
    EXPECT_EQ(desktop.resizes()[0].width, 1005);
    EXPECT_EQ(desktop.resizes()[0].height, 700 - 590 + 60 + 520);
}

TEST_F(PageResize, AZoomResetThatFiresTakesThePassesPreparation) {
    makeBrowser("Chrome_RenderWidgetHostHWND", 848, 590);
    desktop.setForegroundWindow(browser);
    desktop.setTick(0);
    prepare();  // a new window: the reset is armed, and the page's height is fixed
    EXPECT_TRUE(window.zoom().resetPending);
    EXPECT_EQ(desktop.resizes().size(), 1u);
    desktop.setTick(3000);
    prepare();
    // At 3000 ticks the reset fires: four key records, a single chord.
    EXPECT_EQ(desktop.inputs().size(), 4u);
    EXPECT_EQ(desktop.resizes().size(), 1u) << "the reset's pass resizes nothing";
    prepare();
    // The next pass goes on with the width step the reset's pass skipped.
    EXPECT_EQ(desktop.resizes().size(), 2u);
}

TEST_F(PageResize, TheLocatePassResizesOnThePageMarkerOfThePreviousPass) {
    Picture picture = Solid(1000, 700, Backdrop);
    // Draws the template near the right of the picture, at (980, 200); the first locate finds it
    // as the page marker.
    DrawTemplate(picture, 988, {1000 - 20, 200});
    browser = addBrowser({30, 20}, std::move(picture));
    page = desktop.addChildWindow(browser, Rect{38, 110, 38 + 848, 110 + 590}, "Chrome_RenderWidgetHostHWND");
    GameScreen screen(SyntheticTemplates());
    // The first locate sees the marker but resizes nothing, because resizing acts on the previous
    // pass's sight.
    screen.locate();
    EXPECT_TRUE(screen.locator().pageSeen().markerFound);
    EXPECT_TRUE(desktop.resizes().empty());
    screen.locate();
    // The second locate uses the marker the first one recorded and resizes once.
    EXPECT_EQ(desktop.resizes().size(), 1u);
}

}  // namespace
}  // namespace zandrel::testing
