#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "desktop/ControlPlaces.h"
#include "desktop/GameScreen.h"

namespace zandrel::testing {
namespace {

constexpr int32_t W = 900, H = 600;  // w / 3 = 300

enum class Orange { None, Below, Above };

struct Case {
    const char* what;
    int32_t strip;
    int32_t stripOff;  // every channel of the drawn strip moved this far towards grey
    ColorRef textColor;
    int32_t textPixels;
    Orange orange;
    int32_t orangePixels;
    int32_t x;           // the strip's match point, y = 150
    int32_t marker;      // a marker drawn elsewhere in the same quarter, 0 = none
    int32_t gameType;    // expected
    bool panelLeft;      // expected
};

// Paints `count` pixels of the rectangle, row by row.
void Paint(Picture& p, const Rect& r, ColorRef c, int32_t count) {
    for (int32_t y = r.top; y <= r.bottom && count > 0; ++y)
        for (int32_t x = r.left; x <= r.right && count > 0; ++x, --count) p.setPixel(x, y, c);
}

Picture Strip(int32_t id, int32_t off) {
    Picture t = TemplatePicture(id);
    for (int32_t y = 0; y < t.height(); ++y)
        for (int32_t x = 0; x < t.width(); ++x) {
            const ColorRef c = t.pixel(x, y);
            const auto move = [&](uint8_t v) { return uint8_t(v == 0 ? v + off : v - off); };
            t.setPixel(x, y, Rgb(move(RedOf(c)), move(GreenOf(c)), move(BlueOf(c))));
        }
    return t;
}

class ResultsScreen : public OnDesktop {};

TEST_F(ResultsScreen, StripTextAndOrangeMakeTheResultsScreen) {
    const ColorRef grey = Rgb(33, 33, 33), black = Rgb(0, 0, 0);
    const Case cases[] = {
        {"grey text, orange below, left third", 998, 0, grey, 50, Orange::Below, 10, 200, 0, 12, true},
        {"black text, orange above, last column of the left third", 997, 0, black, 50, Orange::Above, 10, 299, 0, 12, true},
        {"first column past the left third", 996, 0, grey, 60, Orange::Below, 12, 300, 0, 12, false},
        {"text colour at the edge of its tolerance", 998, 0, Rgb(38, 28, 33), 50, Orange::Below, 10, 100, 0, 12, true},
        {"strip 35 off in every channel", 998, 35, grey, 50, Orange::Below, 10, 100, 0, 12, true},
        {"strip 36 off", 998, 36, grey, 50, Orange::Below, 10, 100, 994, 1, false},
        {"the results screen wins over a marker", 998, 0, grey, 50, Orange::Below, 10, 200, 994, 12, true},
        {"49 text pixels: the marker list is tried", 998, 0, grey, 49, Orange::Below, 10, 200, 994, 1, false},
        {"text colour just out of tolerance", 998, 0, Rgb(39, 33, 33), 50, Orange::Below, 10, 200, 994, 1, false},
        {"9 orange pixels: the marker list is tried", 997, 0, black, 50, Orange::Above, 9, 200, 994, 1, false},
        {"no orange, no marker", 996, 0, grey, 50, Orange::None, 0, 200, 0, 0, false},
        {"marker 180 is the results screen too, never the left panel", 0, 0, grey, 0, Orange::None, 0, 200, 180, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture page = Solid(W, H, Backdrop);
        const Point at{c.x, 150};
        if (c.strip) {
            const Picture strip = Strip(c.strip, c.stripOff);
            Paste(page, strip, at.x - strip.width() / 2, at.y - strip.height() / 2);
        }
        Paint(page, Rect{at.x + 35, at.y - 8, at.x + 140, at.y + 10}, c.textColor, c.textPixels);
        if (c.orange == Orange::Below) Paint(page, Rect{at.x + 20, at.y + 12, at.x + 30, at.y + 28}, Rgb(230, 170, 30), c.orangePixels);
        if (c.orange == Orange::Above) Paint(page, Rect{at.x + 20, at.y - 23, at.x + 30, at.y - 7}, Rgb(255, 150, 0), c.orangePixels);
        if (c.marker) DrawTemplate(page, c.marker, Point{60, 260});
        const WindowHandle game = addBrowser(Point{10, 10}, std::move(page));
        GameScreen screen(SyntheticTemplates());
        const std::optional<LocatedScreen> located = screen.locate();
        EXPECT_EQ(located.has_value(), c.gameType != 0);
        EXPECT_EQ(screen.locator().scanStep(), 1);
        EXPECT_EQ(located ? CodeOf(located->screen) : 0, c.gameType);
        EXPECT_EQ(located && located->resultsPanelLeft, c.panelLeft);
        if (c.gameType == 12 && c.strip) {
            EXPECT_EQ(located->origin, at);
            EXPECT_EQ(screen.locator().lastHit(), at);
            EXPECT_EQ(ControlRectsAt(located->origin)[4], (Rect{at.x + 494, at.y + 48, at.x + 655, at.y + 86}));
        }
        desktop.removeWindow(game);
    }
}

TEST_F(ResultsScreen, OnlyTheFirstStripFoundIsTested) {
    // 998 without its text, 997 with everything: the test fails on 998.
    Picture page = Solid(W, H, Backdrop);
    DrawTemplate(page, 998, {100, 100});
    const Point good{250, 200};
    DrawTemplate(page, 997, good);
    Paint(page, Rect{good.x + 35, good.y - 8, good.x + 140, good.y + 10}, Rgb(0, 0, 0), 60);
    Paint(page, Rect{good.x + 20, good.y + 12, good.x + 30, good.y + 28}, Rgb(255, 150, 0), 30);
    addBrowser(Point{10, 10}, std::move(page));
    GameScreen screen(SyntheticTemplates());
    EXPECT_FALSE(screen.locate());
}

}  // namespace
}  // namespace zandrel::testing
