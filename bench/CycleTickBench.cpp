// One tick of the monitor timer on a 1366 x 768 window capture of the replica, as the
// play cycle runs it every 500 ms with AlwaysHint on: the check for the bug-report
// form, the locked locate pass with its snapshot, the reader and detector of the
// round, the statistics, the planner with its worker, the hint display's status and
// planned move with the paint that follows, and the state text. Beside it, in the same
// run, the reading alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/CycleTimers.h"
#include "bench/TickParts.h"
#include "platform/sim/SimDesktop.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel::bench {
namespace {

// A desktop with the capture in a browser window.
struct DesktopWithCapture {
    explicit DesktopWithCapture(Picture capture) : desktop(1366, 768, Rgb(0, 0, 0)) {
        desktop.makeCurrent();
        const int32_t w = capture.width(), h = capture.height();
        window = desktop.addWindow(Rect{0, 0, w, h}, std::move(capture), "Chrome_WidgetWin_1", "Game");
        desktop.setForegroundWindow(window);
    }
    ~DesktopWithCapture() { platform::SimDesktop(1, 1).makeCurrent(); }

    platform::SimDesktop desktop;
    platform::WindowHandle window = 0;
};

// ... a game located in it, and a cycle.
struct TickSetup : DesktopWithCapture, TickParts {
    explicit TickSetup(Picture capture) : DesktopWithCapture(std::move(capture)) {
        game.screen.window().remember(window);
        for (int pass = 0; pass < 6 && !game.locate(); ++pass) {
        }
    }

    // The planner treats the round as new each time, so that every tick plans it
    // afresh; the reading settles as on the desktop, the same puzzle seen twice.
    void newPuzzle() { game.engine.requestReplan(); }
};

Picture LoadCapture(benchmark::State& state, const char* fixture) {
    tools::PictureFileResult capture = tools::LoadPictureFile(
        (std::filesystem::path(zandrel::testing::FixturesDir()) / (std::string(fixture) + ".window.png")).string());
    if (!capture.picture) state.SkipWithError(capture.error.c_str());
    return std::move(capture.picture);
}

// Runs `step` on a located game in every iteration; the counters say what was seen.
template <typename Step>
void RunTicks(benchmark::State& state, const char* fixture, bool showsMarkers, Step step) {
    Picture capture = LoadCapture(state, fixture);
    if (!capture) return;
    TickSetup s(std::move(capture));
    if (s.game.currentScreen() == Screen::Unrecognised) {
        state.SkipWithError("the replica screen was not recognised");
        return;
    }
    for (auto _ : state) {
        s.newPuzzle();
        step(s);
    }
    state.counters["code"] = CodeOf(s.game.currentScreen());
    if (showsMarkers) state.counters["markers"] = double(std::count_if(
        s.display.markers().begin(), s.display.markers().end(), [](Point p) { return p.x > -1 && p.y > -1; }));
}

void MonitorTick(benchmark::State& state, const char* fixture) {
    RunTicks(state, fixture, true, [](TickSetup& s) {
        s.cycle.onTimer(timer::Monitor);
        s.display.paint(s.frame, s.text);  // the repaint the tick asked for
        benchmark::DoNotOptimize(s.frame.row(0));
    });
}

void ReadingAlone(benchmark::State& state, const char* fixture) {
    RunTicks(state, fixture, false, [](TickSetup& s) { benchmark::DoNotOptimize(s.game.readRound()); });
}

#define ZANDREL_TICK_BENCH(name, fixture)                                                   \
    BENCHMARK_CAPTURE(MonitorTick, name, fixture)->Unit(benchmark::kMillisecond);          \
    BENCHMARK_CAPTURE(ReadingAlone, name, fixture)->Unit(benchmark::kMillisecond)

ZANDREL_TICK_BENCH(MissingOperator, "code06-missingop-maximised");
ZANDREL_TICK_BENCH(Scales, "code07-scales-maximised");
ZANDREL_TICK_BENCH(Arithmetic, "code08-arith-maximised");
ZANDREL_TICK_BENCH(CubeCount, "code09-cubes-maximised");
ZANDREL_TICK_BENCH(StartButton, "code01-start-maximised");
// One puzzle in the normal window and in the window of a display scaled to 200 % (twice
// the pixels, the page one to one after the zoom).
ZANDREL_TICK_BENCH(ArithmeticNormal, "code08-arith-a");
ZANDREL_TICK_BENCH(ArithmeticAt200, "scaled/code08-arith-a-at200");

}  // namespace
}  // namespace zandrel::bench
