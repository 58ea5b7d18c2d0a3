#!/usr/bin/env bash
# The Windows leg of the tests: cross-builds the portable core and its unit tests with
# MinGW-w64 and runs them under Wine, in a Wine prefix of the build tree
# (build/mingw/wineprefix). Needs what scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
export ZANDREL_WINEPREFIX=$PWD/build/mingw/wineprefix
export WINEPREFIX=$ZANDREL_WINEPREFIX
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

# One Wine server serves every test of the leg and goes with it.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
trap 'exit 130' INT TERM

step_start=$SECONDS
took() {
  echo "windows leg: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

cmake --preset mingw
cmake --build --preset mingw -j "$jobs"
took "configure and build"

scripts/wine-run.sh --start
took "Wine prefix and session"

# The backend's test on two monitors (Win32DesktopOnTwoMonitors) needs an X server of
# two outputs; said here whether one starts, as ctest keeps a skipped test's reason
# to its log.
if said=$(scripts/with-two-monitors.sh true 2>&1); then
  echo "windows leg: the two-monitor display starts"
else
  echo "windows leg: $(grep '^SKIPPED' <<<"$said" || echo "the two-monitor display failed: $said")"
fi

# ctest's own summary, with the time the tests took, closes the leg's output.
ctest --preset mingw -j "$jobs"
