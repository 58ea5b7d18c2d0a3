// The reading path on random frames: a recorded replica screen, picked and altered by
// the input (rectangles painted over, filled with noise or shifted) and pasted at an
// origin into a window picture of its own, is searched pass after pass as the locate
// pass does, read twice and planned as the program does. No crash, and everything the
// plan would click (the keypad clicks, the solution points, the controls it presses)
// lies inside the window. A few of the screens were recorded on a display scaled to
// 175 %, whose page is read sampled.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GameScreen.h"
#include "desktop/ScreenLocator.h"
#include "play/Engine.h"
#include "play/RoundDispatcher.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace {

using namespace zandrel;

struct RecordedScreen {
    const char* name;
    int32_t displayScale;  // 100: read one to one
};
const RecordedScreen Screens[] = {
    {"code08-arith-a", 100},
    {"code06-missingop-a", 100},
    {"code07-scales-a", 100},
    {"code09-cubes-a", 100},
    {"code12-results-996-stars182", 100},
    {"code01-start", 100},
    {"code10-confirm", 100},
    {"code14-next", 100},
    {"scaled/missingop-maximised-chromium175", 175},
    {"scaled/scales-maximised-chromium175", 175},
    {"scaled/code12-results-998-chromium175", 175},
};

std::vector<Picture> LoadScreens() {
    std::vector<Picture> out;
    for (const RecordedScreen& s : Screens) {
        tools::PictureFileResult r =
            tools::LoadPictureFile(zandrel::testing::FixturesDir() + "/" + s.name + ".window.png");
        if (!r.picture) std::abort();
        Picture wide = Picture::create(r.picture.width(), r.picture.height(), 32);
        for (int32_t y = 0; y < wide.height(); ++y)
            for (int32_t x = 0; x < wide.width(); ++x) wide.setPixel(x, y, r.picture.pixel(x, y));
        out.push_back(std::move(wide));
    }
    return out;
}

void Alter(FuzzedDataProvider& in, Picture& p) {
    const int32_t x = in.ConsumeIntegralInRange<int32_t>(0, p.width() - 1);
    const int32_t y = in.ConsumeIntegralInRange<int32_t>(0, p.height() - 1);
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, 200), h = in.ConsumeIntegralInRange<int32_t>(1, 120);
    const int kind = in.ConsumeIntegralInRange<int>(0, 2);
    const ColorRef colour = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    const int32_t dx = in.ConsumeIntegralInRange<int32_t>(-40, 40), dy = in.ConsumeIntegralInRange<int32_t>(-40, 40);
    uint32_t noise = in.ConsumeIntegral<uint32_t>() | 1;
    for (int32_t r = y; r < y + h && r < p.height(); ++r)
        for (int32_t c = x; c < x + w && c < p.width(); ++c) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            if (kind == 0) p.setPixel(c, r, colour);
            else if (kind == 1) p.setPixel(c, r, noise & 1 ? colour : noise & 0xFFFFFF);
            else p.setPixel(c, r, p.pixel(c + dx, r + dy));
        }
}

// The screen pasted at (left, top) into a window picture of its own, in the form a
// capture of that window takes: one column and one row wider than the window.
Picture WindowCapture(const Picture& screen, int32_t left, int32_t top, ColorRef around, int32_t& w, int32_t& h) {
    w = screen.width() + left;
    h = screen.height() + top;
    Picture capture = Picture::create(w + 1, h + 1, 32);
    capture.fill(around);
    for (int32_t y = 0; y < screen.height(); ++y)
        std::memcpy(capture.row(top + y) + 4 * size_t(left), screen.row(y), 4 * size_t(screen.width()));
    return capture;
}

bool Inside(Point p, int32_t w, int32_t h) { return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Picture> screens = LoadScreens();
    FuzzedDataProvider in(data, size);
    const size_t which = in.ConsumeIntegralInRange<size_t>(0, screens.size() - 1);
    Picture screen = screens[which].clone();
    const int alterations = in.ConsumeIntegralInRange<int>(0, 6);
    for (int k = 0; k < alterations; ++k) Alter(in, screen);
    const int32_t left = in.ConsumeIntegralInRange<int32_t>(0, 60), top = in.ConsumeIntegralInRange<int32_t>(0, 60);
    const ColorRef around = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    int32_t w = 0, h = 0;
    Picture capture = WindowCapture(screen, left, top, around, w, h);
    screen.reset();

    ZoomState zoom;
    if (Screens[which].displayScale != 100) zoom.plan = PlanZoom(BrowserFamily::Chromium, Screens[which].displayScale);
    ScreenLocator locator;
    std::optional<Frame> frame = locator.frameOf(std::move(capture), 1, zoom);
    if (!frame) return 0;
    // The page's size: the window's, unless it is sampled.
    const int32_t pageW = frame->pixels().width() - 1, pageH = frame->pixels().height() - 1;
    std::optional<ScreenLocator::Found> found;
    for (int pass = 0; pass < 6 && !found; ++pass) found = locator.search(*frame, pageW, pageH, zoom);
    if (!found) return 0;
    LocatedScreen located{std::move(*frame), found->screen, found->origin, found->resultsPanelLeft};

    RoundData round;
    Screen current = located.screen;
    Engine engine(round, [&] { return current; }, [](std::function<void()> work) {
        work();
        return true;
    });
    ActionList actions;
    ScreenReading reading;
    for (int read = 0; read < 2; ++read) {
        // Each reading is a locked pass first, as the program's are.
        found = locator.search(located.frame, pageW, pageH, zoom);
        if (!found) return 0;
        located.screen = current = found->screen;
        located.origin = found->origin;
        reading = ReadScreen(located, round, ReadingTables{});
        actions = engine.plan(reading.status);
    }

    const PageMapping& mapping = located.frame.mapping();
    for (Point p : round.clickList)
        if (!Inside(mapping.windowPoint(p), w, h)) std::abort();
    for (int i = 0; i < 3; ++i) {
        const Point p = engine.solutionPoint(i);
        if ((p.x > -1 && p.y > -1) && !Inside(mapping.windowPoint(p), w, h)) std::abort();
    }
    for (const Action& a : actions)
        if (a.isPress()) {
            const Rect r = mapping.clickRect(reading.controls[size_t(IndexOf(a.control()))]);
            if (!Inside(Point{r.left, r.top}, w, h) || !Inside(Point{r.right, r.bottom}, w, h)) std::abort();
        }
    return 0;
}
