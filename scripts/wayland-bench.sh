#!/usr/bin/env bash
# The monitor tick in a headless Wayland session (scripts/wayland-session.sh): the
# replica's arithmetic screen shown in a window on the shared monitor, the tick timed
# through the screen-cast portal's stream. Arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/default}
if [[ -z ${WAYLAND_DISPLAY:-} ]]; then
  export WAYLAND_SIZE=${WAYLAND_SIZE:-1920x1080}
  exec scripts/wayland-session.sh "$0" "$@"
fi
# The picture is shown once the benchmark's stream runs: the compositor sends frames
# only of what changes.
(sleep 2 && exec "$build/tools/wayland/zandrel-wayland-show" tests/fixtures/code08-arith-a.window.png) &
shown=$!
trap 'kill "$shown" 2>/dev/null; wait 2>/dev/null' EXIT
"$build/bench/zandrel_wayland_bench" --benchmark_counters_tabular=true "$@"
