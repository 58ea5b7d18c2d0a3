// The timed loop of the live monitor-tick benchmarks (X11, Wayland).
#pragma once

#include <benchmark/benchmark.h>

#include "app/CycleTimers.h"
#include "bench/TickParts.h"

namespace zandrel::bench {

// Times one monitor tick after another (read, plan, paint the hint) over a screen the
// parts have found; skips with `notFound` when they found none.
inline void TimeMonitorTicks(benchmark::State& state, TickParts& s, const char* notFound) {
    if (s.game.currentScreen() == Screen::Unrecognised) {
        state.SkipWithError(notFound);
        return;
    }
    for (auto _ : state) {
        s.game.engine.requestReplan();
        s.cycle.onTimer(timer::Monitor);
        s.display.paint(s.frame, s.text);
        benchmark::DoNotOptimize(s.frame.row(0));
    }
    state.counters["code"] = CodeOf(s.game.currentScreen());
}

}  // namespace zandrel::bench
