// A page drawn at a display's scale, told from the page marker in the window capture,
// and the zoom stepped for it where the platform did not tell the scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/GameScreen.h"
#include "desktop/PageScale.h"
#include "game/Templates.h"
#include "imaging/Frame.h"
#include "imaging/Rescale.h"
#include "platform/Input.h"
#include "platform/sim/SimDesktop.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

const TemplateSet& Marker() { return TemplateSet::Builtin(); }

Picture Capture(const std::string& name) {
    tools::PictureFileResult file = tools::LoadPictureFile((fs::path(zandrel::testing::FixturesDir()) / name).string());
    EXPECT_TRUE(file.picture) << file.error;
    return std::move(file.picture);
}

TEST(PageScale, EnlargingMixesTheFourNearestPixels) {
    Picture p = Picture::create(2, 1, 32);
    p.setPixel(0, 0, Rgb(0, 100, 7));
    p.setPixel(1, 0, Rgb(200, 100, 7));
    const Picture twice = Enlarge(p, 200);
    ASSERT_EQ(twice.width(), 4);
    ASSERT_EQ(twice.height(), 2);
    // Centres at 0.25 and 0.75 of the way between the two pixels; the edges hold.
    const ColorRef row[] = {Rgb(0, 100, 7), Rgb(50, 100, 7), Rgb(150, 100, 7), Rgb(200, 100, 7)};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(twice.pixel(x, 0), row[x]) << x;
        EXPECT_EQ(twice.pixel(x, 1), row[x]) << x;
    }
    EXPECT_EQ(Enlarge(p, 100).width(), 2);
    EXPECT_FALSE(Enlarge(Picture(), 150));
}

TEST(PageScale, TheMarkerTellsTheScaleAPageIsDrawnAt) {
    struct Case {
        const char* capture;
        std::optional<int32_t> scale;
    } cases[] = {
        {"code08-arith-a.window.png", std::nullopt},  // one to one: nothing to tell
        {"code08-arith-maximised.window.png", std::nullopt},
        {"unzoomed/code08-arith-a-unzoomed125.window.png", 125},
        {"unzoomed/code08-arith-a-unzoomed150.window.png", 150},
        {"unzoomed/code08-arith-a-unzoomed175.window.png", 175},
        {"unzoomed/code08-arith-a-unzoomed200.window.png", 200},
        {"code01-start.window.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capture);
        const Picture capture = Capture(c.capture);
        EXPECT_EQ(FindPageScale(capture, Marker()), c.scale);
    }
    EXPECT_EQ(FindPageScale(Picture(), Marker()), std::nullopt);
    EXPECT_EQ(FindPageScale(Capture("unzoomed/code08-arith-a-unzoomed150.window.png"), TemplateSet()), std::nullopt)
        << "without a marker, no scale";
}

// A browser with no tabs or toolbar (an app window, a kiosk) shows the page from the
// window's top: the marker sits higher than in a framed window.
TEST(PageScale, AWindowWithoutFrameShowsTheMarkerNearItsTop) {
    const Picture framed = Capture("unzoomed/code08-arith-a-unzoomed150.window.png");
    const Picture page = Crop(framed, Rect{0, 120, framed.width() - 1, framed.height() - 1});
    EXPECT_EQ(FindPageScale(page, Marker()), 150);
}

// The browser shows the page at 150 % or 175 % while the platform says nothing of a
// scale: after the reset, the zoom is stepped for the scale the page shows, once.
TEST(PageScale, WhereThePlatformSaysNothingThePagesScaleSetsTheZoom) {
    struct Case {
        const char* capture;
        size_t stepChords;
        int32_t scale;
        bool oneToOne;
    } cases[] = {
        {"unzoomed/code08-arith-a-unzoomed150.window.png", 4, 150, true},
        // no level meets 175 %: two thirds leaves the page 7/6 as large, and it is sampled
        {"unzoomed/code08-arith-a-unzoomed175.window.png", 4, 175, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capture);
        Picture capture = Capture(c.capture);
        platform::SimDesktop desktop(capture.width() + 100, capture.height() + 60, Rgb(30, 30, 30));
        desktop.makeCurrent();
        const Rect outer{20, 10, 20 + capture.width(), 10 + capture.height()};
        const platform::WindowHandle window = desktop.addWindow(outer, std::move(capture), "Chrome_WidgetWin_1", "Game");
        desktop.setForegroundWindow(window);
        GameScreen screen;
        const auto keysSent = [&] {
            size_t n = 0;
            for (const auto& sent : desktop.inputs())
                n += sent.event.kind == platform::SimDesktop::InputEvent::Kind::Key;
            return n;
        };
        for (uint32_t t = 0; t <= 3000; t += 500) {
            desktop.setTick(t);
            EXPECT_FALSE(screen.locate());
        }
        EXPECT_EQ(keysSent(), 4u);  // the reset alone: the platform's scale is 100 %
        EXPECT_EQ(screen.locator().pageSeen().scale, c.scale);
        desktop.setTick(3500);
        screen.locate();
        EXPECT_EQ(keysSent(), 4u);  // the browser is given time to draw the reset page
        for (uint32_t t = 4000; t <= 8000; t += 500) {
            desktop.setTick(t);
            screen.locate();
        }
        EXPECT_EQ(keysSent(), 4u + 4u + 4u * c.stepChords);
        const ZoomPlan& plan = screen.window().zoom().plan;
        EXPECT_EQ(plan.scalePercent, c.scale);
        EXPECT_EQ(plan.oneToOne, c.oneToOne);
        EXPECT_TRUE(plan.readable());
        for (const auto& d : desktop.deliveries()) EXPECT_EQ(d.window, window);
    }
}

}  // namespace
}  // namespace zandrel
