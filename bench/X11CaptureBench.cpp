// Capturing a 1366 x 768 browser window through the X11 backend, beside copying the
// same frame in memory: what a monitor tick pays for its snapshot on Linux. Needs an X
// display (make bench runs it on a fresh Xvfb).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/x11/X11Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zandrel::bench {
namespace {

constexpr int Width = 1366, Height = 768;

// A window of another program showing a busy picture.
struct ShownWindow {
    Display* dpy = XOpenDisplay(nullptr);
    Window window = 0;
    ShownWindow() {
        if (!dpy) return;
        const int s = DefaultScreen(dpy);
        window = XCreateSimpleWindow(dpy, RootWindow(dpy, s), 0, 0, Width, Height, 0, 0, 0xFFFFFF);
        XStoreName(dpy, window, "Game");
        XMapWindow(dpy, window);
        XSync(dpy, False);
        GC gc = XCreateGC(dpy, window, 0, nullptr);
        for (int y = 0; y < Height; y += 8)
            for (int x = 0; x < Width; x += 8) {
                XSetForeground(dpy, gc, (unsigned long)((x * 7 + y * 13) * 2654435761u) & 0xFFFFFF);
                XFillRectangle(dpy, window, gc, x, y, 8, 8);
            }
        XFreeGC(dpy, gc);
        XSync(dpy, False);
    }
    ~ShownWindow() {
        if (dpy) XCloseDisplay(dpy);
    }
};

void CaptureWindow(benchmark::State& state) {
    ShownWindow shown;
    platform::X11Desktop desktop;
    if (!shown.dpy || !desktop.isOpen()) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        Picture p = desktop.captureArea(shown.window, Rect{0, 0, Width - 1, Height - 1});
        benchmark::DoNotOptimize(p.row(0));
    }
    state.counters["MB/s"] = benchmark::Counter(double(Width) * Height * 4 * double(state.iterations()),
                                                benchmark::Counter::kIsRate, benchmark::Counter::kIs1024);
}
BENCHMARK(CaptureWindow)->Unit(benchmark::kMillisecond);

void CopyFrameInMemory(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(Width) * Height * 4, 0x5A), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["MB/s"] = benchmark::Counter(double(from.size()) * double(state.iterations()),
                                                benchmark::Counter::kIsRate, benchmark::Counter::kIs1024);
}
BENCHMARK(CopyFrameInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel::bench
