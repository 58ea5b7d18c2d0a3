// One tick of the monitor timer in a Wayland session, as the live program runs it: the
// replica's arithmetic screen shown on the shared monitor, captured through the
// screen-cast portal's stream, located, read, planned, and the hint display painted.
// Needs a Wayland session whose portal shares a monitor without asking, with the
// picture shown on it (make bench: scripts/wayland-session.sh and
// zandrel-wayland-show).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/CycleTimers.h"
#include "bench/MonitorTicks.h"
#include "bench/TickParts.h"
#include "platform/wayland/WaylandDesktop.h"

namespace zandrel::bench {
namespace {

void WaylandMonitorTick(benchmark::State& state) {
    platform::WaylandDesktop desktop("", 10'000);
    if (!desktop.isOpen()) {
        state.SkipWithError(("no shared monitor: " + desktop.problem()).c_str());
        return;
    }
    platform::SetCurrentDesktop(&desktop);
    platform::SetCurrentInput(&desktop);
    {
        TickParts s;
        // The picture appears after the stream started (scripts/wayland-bench.sh), so
        // that the compositor sends frames of it.
        for (int pass = 0; pass < 100 && !s.game.hasGameArea(); ++pass) {
            s.cycle.onTimer(timer::Monitor);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        TimeMonitorTicks(state, s, "the replica screen was not found on the monitor");
    }
    platform::SetCurrentInput(nullptr);
    platform::SetCurrentDesktop(nullptr);
}
BENCHMARK(WaylandMonitorTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel::bench
