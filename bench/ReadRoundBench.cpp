// One complete reading and plan of each kind of round on a 1366 x 768 window capture of
// the replica, as the play cycle makes it every 500 ms: the locked locate pass with
// its snapshot, the reader of the round, the detector, and the planner with its worker.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/LiveGame.h"
#include "platform/sim/SimDesktop.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel::bench {
namespace {

void ReadAndPlan(benchmark::State& state, const char* fixture) {
    tools::PictureFileResult capture =
        tools::LoadPictureFile((std::filesystem::path(zandrel::testing::FixturesDir()) / (std::string(fixture) + ".window.png")).string());
    if (!capture.picture) {
        state.SkipWithError(capture.error.c_str());
        return;
    }
    platform::SimDesktop desktop(1366, 768, Rgb(0, 0, 0));
    desktop.makeCurrent();
    const int32_t w = capture.picture.width(), h = capture.picture.height();
    const platform::WindowHandle window = desktop.addWindow(Rect{0, 0, w, h}, std::move(capture.picture), "Chrome_WidgetWin_1", "Game");
    desktop.setForegroundWindow(window);
    LiveGame game([](std::function<void()> work) {
        work();
        return true;
    });
    game.screen.window().remember(window);
    for (int pass = 0; pass < 6 && !game.locate(); ++pass) {
    }
    if (game.currentScreen() == Screen::Unrecognised) {
        state.SkipWithError("the replica screen was not recognised");
        return;
    }
    RoundData& round = game.round;
    uint32_t k = 0;
    for (auto _ : state) {
        round.lastChecksumArithmetic = round.lastChecksumCubes = round.lastChecksumScales = ++k;  // a new puzzle each time
        game.engine.requestReplan();
        benchmark::DoNotOptimize(game.engine.plan(game.readRound()));
    }
    state.counters["code"] = CodeOf(game.currentScreen());
    platform::SimDesktop(1, 1).makeCurrent();
}

BENCHMARK_CAPTURE(ReadAndPlan, MissingOperator, "code06-missingop-maximised")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndPlan, Scales, "code07-scales-maximised")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndPlan, Arithmetic, "code08-arith-maximised")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndPlan, CubeCount, "code09-cubes-maximised")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndPlan, StartButton, "code01-start-maximised")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel::bench
