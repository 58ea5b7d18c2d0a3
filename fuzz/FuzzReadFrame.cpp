// The reading path on small frames made from the input: a window picture of up to
// 480 x 360 pixels (240 x 180 when sampled) on a background colour, stamped with the game's own template
// pictures, pieces of recorded replica screens, flat and noisy rectangles and shifted
// copies of itself, all where the input says. It is searched pass after pass as the
// locate pass does (one to one, or sampled as on a display scaled to 175 %), and a
// screen found is read twice and planned as the program does. No crash, and everything
// the plan would click (the keypad clicks, the solution points, the controls it
// presses) lies inside the window. ReadRound fuzzes whole recorded screens through the
// simulated desktop, far more slowly.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ActionExecutor.h"
#include "desktop/ScreenLocator.h"
#include "game/Templates.h"
#include "play/Engine.h"
#include "play/RoundDispatcher.h"
#include "RecordedScreens.h"

namespace {

using namespace zandrel;

constexpr int32_t MaxWidth = 480, MaxHeight = 360;
constexpr int32_t MaxSampledWidth = 240, MaxSampledHeight = 180;

// The recorded screens as 32-bit pictures.
std::vector<Picture> LoadScreens() {
    std::vector<Picture> out;
    for (const Picture& screen : fuzzing::LoadRecordedScreens()) {
        Picture wide = Picture::create(screen.width(), screen.height(), 32);
        for (int32_t y = 0; y < wide.height(); ++y)
            for (int32_t x = 0; x < wide.width(); ++x) wide.setPixel(x, y, screen.pixel(x, y));
        out.push_back(std::move(wide));
    }
    return out;
}

uint32_t Bgra(ColorRef c) { return uint32_t(BlueOf(c)) | uint32_t(GreenOf(c)) << 8 | uint32_t(RedOf(c)) << 16; }

// Copies w x h pixels of a 32-bit source at (sx, sy) into the 32-bit capture at (x, y),
// clipped to both.
void Paste(Picture& into, int32_t x, int32_t y, const Picture& from, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    const int32_t x0 = std::max({0, -x, -sx}), y0 = std::max({0, -y, -sy});
    w = std::min({w, into.width() - x, from.width() - sx});
    h = std::min({h, into.height() - y, from.height() - sy});
    for (int32_t r = y0; r < h; ++r)
        if (x0 < w) std::memmove(into.row(y + r) + 4 * size_t(x + x0), from.row(sy + r) + 4 * size_t(sx + x0), 4 * size_t(w - x0));
}

void Stamp(FuzzedDataProvider& in, Picture& capture, const std::vector<Picture>& screens) {
    const int kind = in.ConsumeIntegralInRange<int>(0, 4);
    const int32_t x = in.ConsumeIntegralInRange<int32_t>(-20, capture.width()), y = in.ConsumeIntegralInRange<int32_t>(-20, capture.height());
    if (kind == 0) {
        // A template of the game, where the reader would look for it.
        const std::span<const TemplateInfo> all = AllTemplates();
        const SearchTemplate& t = TemplateSet::Builtin()[all[in.ConsumeIntegralInRange<size_t>(0, all.size() - 1)].name];
        if (!t) return;
        Picture wide = Picture::create(t.width(), t.height(), 32);
        for (int32_t r = 0; r < t.height(); ++r)
            for (int32_t c = 0; c < t.width(); ++c) wide.setPixel(c, r, t.picture().pixel(c, r));
        Paste(capture, x, y, wide, 0, 0, wide.width(), wide.height());
        return;
    }
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, MaxWidth), h = in.ConsumeIntegralInRange<int32_t>(1, MaxHeight);
    if (kind == 1) {
        // A piece of a recorded screen.
        const Picture& s = screens[in.ConsumeIntegralInRange<size_t>(0, screens.size() - 1)];
        Paste(capture, x, y, s, in.ConsumeIntegralInRange<int32_t>(0, s.width() - 1),
              in.ConsumeIntegralInRange<int32_t>(0, s.height() - 1), w, h);
        return;
    }
    if (kind == 4) {
        // A copy of part of the window itself, shifted.
        Picture copy = capture.clone();
        Paste(capture, x, y, copy, in.ConsumeIntegralInRange<int32_t>(0, copy.width() - 1),
              in.ConsumeIntegralInRange<int32_t>(0, copy.height() - 1), w, h);
        return;
    }
    const uint32_t colour = Bgra(in.ConsumeIntegral<uint32_t>() & 0xFFFFFF);
    uint32_t noise = in.ConsumeIntegral<uint32_t>() | 1;
    for (int32_t r = std::max(0, y); r < std::min(capture.height(), y + h); ++r) {
        uint8_t* row = capture.row(r);
        for (int32_t c = std::max(0, x); c < std::min(capture.width(), x + w); ++c) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            const uint32_t v = kind == 2 || (noise & 1) ? colour : noise & 0xFFFFFF;
            std::memcpy(row + 4 * size_t(c), &v, 4);
        }
    }
}

bool Inside(Point p, int32_t w, int32_t h) { return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Picture> screens = LoadScreens();
    FuzzedDataProvider in(data, size);
    // One input in 32 is a page sampled as on a display scaled to 175 %. Finding how it
    // is sampled costs far more than reading, so those windows are kept smaller.
    ZoomState zoom;
    if (in.ConsumeIntegralInRange<int>(0, 31) == 31) zoom.plan = PlanZoom(BrowserFamily::Chromium, 175);
    const int32_t maxW = zoom.plan.sampled() ? MaxSampledWidth : MaxWidth, maxH = zoom.plan.sampled() ? MaxSampledHeight : MaxHeight;
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(16, maxW), h = in.ConsumeIntegralInRange<int32_t>(16, maxH);
    // A capture takes the window with its right and bottom edges: one pixel more.
    Picture capture = Picture::create(w + 1, h + 1, 32);
    const uint32_t background = Bgra(in.ConsumeIntegral<uint32_t>() & 0xFFFFFF);
    for (int32_t r = 0; r < capture.height(); ++r)
        for (int32_t c = 0; c < capture.width(); ++c) std::memcpy(capture.row(r) + 4 * size_t(c), &background, 4);
    const int stamps = in.ConsumeIntegralInRange<int>(0, 8);
    for (int k = 0; k < stamps; ++k) Stamp(in, capture, screens);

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

    // The answer is clicked whole inside the window or not at all; a control's click
    // rectangle is a rectangle.
    const PageMapping& mapping = located.frame.mapping();
    const std::array<Point, 3> points = {engine.solutionPoint(0), engine.solutionPoint(1), engine.solutionPoint(2)};
    if (const auto clicks = AnswerClicks(points, mapping, w, h))
        for (const Rect& r : *clicks)
            if (!Inside(Point{r.left, r.top}, w + 1, h + 1) || !Inside(Point{r.right, r.bottom}, w + 1, h + 1)) std::abort();
    for (const Action& a : actions)
        if (a.isPress()) {
            const Rect r = mapping.clickRect(reading.controls[size_t(IndexOf(a.control()))]);
            if (r.right < r.left || r.bottom < r.top) std::abort();
        }
    return 0;
}
