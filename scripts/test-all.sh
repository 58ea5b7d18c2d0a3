#!/usr/bin/env bash
# Every leg of the tests (make test), in two lanes side by side once the default build
# is there:
#  - the build lane: the unit tests, then every other build with its tests
#    (AddressSanitizer, fuzz, ThreadSanitizer, the Windows build under Wine, the two
#    packages), one leg after the other;
#  - the browser lane: the live games, then the replica's own checks; these wait on
#    real time and on the browsers.
# The build lane runs at a lower priority, so that the live games, which play against
# the game's clock, get the processor when they need it; the builds take what is left.
# Each leg's output goes to a log of its own (build/test-logs), printed when the leg
# fails; at the end a table of every leg's time. Non-zero when any leg failed.
set -uo pipefail
cd "$(dirname "$0")/.."
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
jobs=${JOBS:-$(nproc)}
started=$SECONDS

# leg NAME COMMAND...: runs it with its output in the leg's log, records its time and
# result in the leg's .time file.
leg() {
  local name=$1
  shift
  local from=$SECONDS status=0
  echo "leg $name: started"
  "$@" >"$logs/$name.log" 2>&1 || status=$?
  local took=$((SECONDS - from))
  echo "$took $status" >"$logs/$name.time"
  if ((status == 0)); then
    echo "leg $name: passed in $took s"
  else
    echo "leg $name: FAILED in $took s (exit $status); the end of its log:"
    tail -n 60 "$logs/$name.log"
  fi
  return $status
}

ctest_leg() {  # ctest_leg PRESET: configures, builds and tests one preset
  local preset=$1 build_jobs=$2
  cmake --preset "$preset" && cmake --build --preset "$preset" -j "$build_jobs" && ctest --preset "$preset" -j "$jobs"
}

build_lane() {
  local status=0
  leg default ctest --preset default -j "$jobs" || status=1
  leg asan ctest_leg asan "$jobs" || status=1
  leg fuzz ctest_leg fuzz "${SANITIZER_JOBS:-$jobs}" || status=1
  leg tsan ctest_leg tsan "${SANITIZER_JOBS:-$jobs}" || status=1
  leg windows env JOBS="$jobs" scripts/test-windows.sh || status=1
  leg windows-package scripts/test-windows-package.sh || status=1
  leg package scripts/test-package.sh || status=1
  return $status
}

browser_lane() {
  local status=0
  leg live scripts/test-live.sh || status=1
  leg replica replica/test.sh || status=1
  return $status
}

status=0
leg deps make deps || { echo "the packages could not be installed"; exit 1; }
leg build sh -c "cmake --preset default && cmake --build --preset default -j $jobs" || exit 1

(renice -n 10 -p $BASHPID >/dev/null && build_lane) &
build_pid=$!
browser_lane &
browser_pid=$!
wait $build_pid || status=1
wait $browser_pid || status=1

echo
echo "leg              seconds  result"
for name in deps build default asan fuzz tsan windows windows-package package live replica; do
  if [[ -f $logs/$name.time ]]; then
    read -r took result <"$logs/$name.time"
    printf '%-16s %7d  %s\n' "$name" "$took" "$([[ $result == 0 ]] && echo passed || echo "FAILED ($result)")"
  else
    printf '%-16s %7s  %s\n' "$name" "-" "not run"
  fi
done
printf '%-16s %7d\n' "all" "$((SECONDS - started))"
exit $status
