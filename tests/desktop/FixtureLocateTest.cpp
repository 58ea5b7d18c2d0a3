// The locate pass over the replica's recorded window captures, with the template
// pictures the program carries: every screen recognised with its code and origin from
// each free scan step that covers its marker, then locked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/GameScreen.h"
#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"
#include "game/Templates.h"
#include "platform/sim/SimDesktop.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    std::string name;
    nlohmann::json truth;
};

// Each json in the fixtures directory with a matching .window.png capture becomes a fixture, and a
// json without one is skipped. Sorting by name keeps the order of traced failures stable.
std::vector<Fixture> Fixtures() {
    std::vector<Fixture> out;
    for (const auto& entry : fs::directory_iterator(zandrel::testing::FixturesDir())) {
        const fs::path p = entry.path();
        if (p.extension() != ".json" || !fs::exists(fs::path(p).replace_extension(".window.png"))) continue;
        std::ifstream in(p);
        out.push_back(Fixture{p.stem().string(), nlohmann::json::parse(in)});
    }
    std::sort(out.begin(), out.end(), [](const Fixture& a, const Fixture& b) { return a.name < b.name; });
    return out;
}

// Reads a json array [x, y].
Point PointOf(const nlohmann::json& pair) { return Point{pair[0].get<int32_t>(), pair[1].get<int32_t>()}; }

// The inclusive rectangle the template with this id covers around its match point.
Rect MarkerArea(int32_t id, Point match) {
    // The rectangle is centred on the match point by half the size, so a width of 5 at x 100 spans
    // 98 to 102.
    for (const TemplateInfo& s : AllTemplates())
        if (IdOf(s.name) == id) return Rect{match.x - s.width / 2, match.y - s.height / 2, match.x - s.width / 2 + s.width - 1, match.y - s.height / 2 + s.height - 1};
    // An unknown id gives an empty rectangle, with right below left.
    return Rect{0, 0, -1, -1};
}

// Containment is inclusive, so shared edges still count.
bool Covers(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

TEST(LocateOnReplicaCaptures, EveryScreenIsRecognisedFromTheStepsThatCoverItsMarker) {
    const std::vector<Fixture> fixtures = Fixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        tools::PictureFileResult capture =
            tools::LoadPictureFile((fs::path(zandrel::testing::FixturesDir()) / (f.name + ".window.png")).string());
        ASSERT_TRUE(capture.picture) << capture.error;
        const int32_t w = capture.picture.width(), h = capture.picture.height();
        ASSERT_EQ(w, f.truth["window"]["width"].get<int32_t>());

        // The window sits at (40, 20) on a desktop 100 by 60 larger, so it lies wholly on screen.
        platform::SimDesktop desktop(w + 100, h + 60, Rgb(30, 30, 30));
        desktop.makeCurrent();
        const platform::WindowHandle window =
            desktop.addWindow(Rect{40, 20, 40 + w, 20 + h}, std::move(capture.picture), "Chrome_WidgetWin_1", "Game");
        desktop.setForegroundWindow(window);

        const int32_t code = f.truth["code"];
        const int32_t markerId = f.truth["marker"];
        const Point origin = PointOf(f.truth["origin"]["window"]);
        // The marker's match point is the screen origin less that marker's originShift. If no
        // screen marker has the id, the origin is used unchanged.
        Point match = origin;
        for (const ScreenMarker& m : ScreenMarkers())
            if (IdOf(m.marker) == markerId) match = Point{origin.x - m.originShift.x, origin.y - m.originShift.y};
        const Rect marker = MarkerArea(markerId, match);

        int covering = 0;
        // Each free scan step has its own rectangle of the window, and a step must find the screen
        // exactly when that rectangle wholly contains the marker.
        for (int32_t step = FirstFreeScanStep; step <= LastFreeScanStep; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            const bool covered = Covers(ScanRect(step, w, h, {}), marker);
            GameScreen screen;
            // A fresh GameScreen per step, restarted on that step, keeps one step's result from
            // carrying into the next.
            screen.locator().restartFreeSearch(step);
            std::optional<LocatedScreen> located = screen.locate();
            EXPECT_EQ(located.has_value(), covered);
            if (!covered || !located) continue;
            ++covering;
            const PageSeen& page = screen.locator().pageSeen();
            EXPECT_EQ(CodeOf(located->screen), code);
            EXPECT_EQ(located->origin, origin);
            EXPECT_TRUE(page.markerFound);
            if (f.truth.contains("pageMarker")) {
                // Searched with a budget of mismatching pixels, the marker is reported at
                // the first place within budget, a row or two above its exact place.
                const Point truth = PointOf(f.truth["pageMarker"]);
                EXPECT_NEAR(page.markerPoint.x, truth.x, 2);
                EXPECT_NEAR(page.markerPoint.y, truth.y, 2);
            }
            // For code 12, the results panel is expected on the left when the origin lies in the
            // window's left third, except with marker 180.
            if (code == 12) {
                EXPECT_EQ(located->resultsPanelLeft, markerId != 180 && origin.x < w / 3);
            }
            // A second pass after a success must give the same screen and origin, with the locator
            // now on LockedScanStep.
            located = screen.locate();
            ASSERT_TRUE(located);
            EXPECT_EQ(screen.locator().scanStep(), LockedScanStep);
            EXPECT_EQ(CodeOf(located->screen), code);
            EXPECT_EQ(located->origin, origin);
        }
        // Each fixture's marker must lie wholly inside at least one free step's rectangle.
        EXPECT_GT(covering, 0);
    }
}

}  // namespace
}  // namespace zandrel::testing
