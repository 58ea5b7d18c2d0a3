#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for a long while, one after the other, and
# prints each one's runs and executions per second. Inputs it finds go to the build
# tree (build/fuzz/fuzz/corpus/<target>); a crash stops the script with the input
# named by libFuzzer.
#
#   scripts/fuzz.sh [target...]        FUZZ_SECONDS=600 per target by default,
#                                      or FUZZ_RUNS=10000000 runs each
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-600}
limit=(-max_total_time="$seconds")
[[ -n ${FUZZ_RUNS:-} ]] && limit=(-runs="$FUZZ_RUNS")
build=build/fuzz/fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(PictureFile GlyphData TextRecog Expression ReadRound GroundTruth TemplateSearch SettingsText)
fi

for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  log="$build/$t.log"
  echo "fuzz $t: ${limit[*]}"
  "$build/fuzz_$t" "${limit[@]}" -max_len=8192 -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || {
    tail -40 "$log"
    echo "fuzz $t: FAILED (log $log)"
    exit 1
  }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz $t: $runs runs, $rate per second"
done
