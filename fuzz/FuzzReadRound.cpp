// The program's whole reading through the desktop on random captures shown by a
// simulated browser window: a recorded replica screen, picked and altered by the input
// (rectangles painted over, filled with noise or shifted), found, captured, read twice
// and planned as the program does. No crash, and everything the plan would click (the
// keypad clicks, the solution points, the controls it presses) lies inside the game
// window. ReadFrame fuzzes the reading itself many times faster; this target keeps the
// window's discovery and capture in the path.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/LiveGame.h"
#include "platform/sim/SimDesktop.h"
#include "RecordedScreens.h"

namespace {

using namespace zandrel;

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

bool Inside(Point p, int32_t w, int32_t h) { return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Picture> screens = fuzzing::LoadRecordedScreens();
    FuzzedDataProvider in(data, size);
    Picture capture = screens[in.ConsumeIntegralInRange<size_t>(0, screens.size() - 1)].clone();
    const int alterations = in.ConsumeIntegralInRange<int>(0, 6);
    for (int k = 0; k < alterations; ++k) Alter(in, capture);
    const int32_t w = capture.width(), h = capture.height();
    const int32_t left = in.ConsumeIntegralInRange<int32_t>(0, 60), top = in.ConsumeIntegralInRange<int32_t>(0, 60);

    platform::SimDesktop desktop(1100, 800, Rgb(30, 30, 30));
    desktop.makeCurrent();
    const platform::WindowHandle window =
        desktop.addWindow(Rect{left, top, left + w, top + h}, std::move(capture), "Chrome_WidgetWin_1", "Game");
    desktop.setForegroundWindow(window);
    LiveGame game([](std::function<void()> work) {
        work();
        return true;
    });
    game.screen.window().remember(window);
    for (int pass = 0; pass < 6 && !game.locate(); ++pass) {
    }
    ActionList actions;
    for (int reading = 0; reading < 2; ++reading) actions = game.plan(game.readRound());

    for (Point p : game.round.clickList)
        if (!Inside(p, w, h)) std::abort();
    for (const Point p : game.solutionPoints())
        if ((p.x > -1 && p.y > -1) && !Inside(p, w, h)) std::abort();
    for (const Action& a : actions)
        if (a.isPress()) {
            const Rect r = game.clickTargets().controls[size_t(IndexOf(a.control()))];
            if (!Inside(Point{r.left, r.top}, w, h) || !Inside(Point{r.right, r.bottom}, w, h)) std::abort();
        }
    return 0;
}
