// One tick of the monitor timer on Linux, as the live program runs it: the replica's
// arithmetic screen shown by a window of the Chromium class on the X display, found
// and captured through the X11 backend, located, read, planned, and the hint display
// painted. Needs an X display (make bench runs it on a fresh Xvfb).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/CycleTimers.h"
#include "bench/MonitorTicks.h"
#include "bench/TickParts.h"
#include "platform/x11/X11Desktop.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zandrel::bench {
namespace {

// A browser window of another client showing the picture.
struct BrowserWindow {
    Display* dpy = XOpenDisplay(nullptr);
    Window window = 0;
    explicit BrowserWindow(const Picture& shown) {
        if (!dpy || !shown) return;
        const int s = DefaultScreen(dpy);
        window = XCreateSimpleWindow(dpy, RootWindow(dpy, s), 0, 0, unsigned(shown.width()),
                                     unsigned(shown.height()), 0, 0, 0);
        XClassHint hint{const_cast<char*>("chromium"), const_cast<char*>("Chromium")};
        XSetClassHint(dpy, window, &hint);
        XStoreName(dpy, window, "Brain Trainer - Chromium");
        XMapRaised(dpy, window);
        XSync(dpy, False);
        GC gc = XCreateGC(dpy, window, 0, nullptr);
        for (int32_t y = 0; y < shown.height(); ++y)
            for (int32_t x = 0; x < shown.width(); ++x) {
                const ColorRef c = shown.pixel(x, y);
                XSetForeground(dpy, gc, (unsigned long)RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c));
                XDrawPoint(dpy, window, gc, x, y);
            }
        XFreeGC(dpy, gc);
        XSync(dpy, False);
    }
    ~BrowserWindow() {
        if (dpy) XCloseDisplay(dpy);
    }
};

void LiveMonitorTick(benchmark::State& state) {
    tools::PictureFileResult capture = tools::LoadPictureFile(
        (std::filesystem::path(zandrel::testing::FixturesDir()) / "code08-arith-a.window.png").string());
    BrowserWindow browser(capture.picture);
    platform::X11Desktop desktop;
    if (!browser.dpy || !desktop.isOpen() || !capture.picture) {
        state.SkipWithError("no X display or no replica screen");
        return;
    }
    platform::SetCurrentDesktop(&desktop);
    platform::SetCurrentInput(&desktop);
    {
        TickParts s;
        for (int pass = 0; pass < 12 && !s.game.hasGameArea(); ++pass) s.cycle.onTimer(timer::Monitor);
        TimeMonitorTicks(state, s, "the replica screen was not found on the display");
    }
    platform::SetCurrentInput(nullptr);
    platform::SetCurrentDesktop(nullptr);
}
BENCHMARK(LiveMonitorTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel::bench
