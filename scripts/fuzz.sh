#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for a long while, one after the other, and
# prints each one's runs and executions per second. Inputs it finds go to the build
# tree (build/fuzz/fuzz/corpus/<target>); a crash stops the script with the input
# named by libFuzzer.
#
#   scripts/fuzz.sh [target...]        FUZZ_SECONDS=600 per target by default,
#                                      or FUZZ_RUNS=10000000 runs each
#
# FUZZ_JOBS=N runs N fuzzing processes of a target side by side over one corpus
# (libFuzzer's -jobs), each for FUZZ_SECONDS or FUZZ_RUNS; the runs printed are theirs
# together, and so is the rate.
#
# FUZZ_TOTAL=N fuzzes a target in pieces of FUZZ_CHUNK runs (default 100000) until N runs
# are recorded in its ledger (build/fuzz/fuzz/ledger/<target>.txt: one line per piece,
# its time, runs, rate and inputs added). A long run stopped part-way resumes from its
# corpus and ledger when started again, losing at most the piece under way.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${FUZZ_JOBS:-1}

seconds=${FUZZ_SECONDS:-600}
limit=(-max_total_time="$seconds")
[[ -n ${FUZZ_RUNS:-} ]] && limit=(-runs="$FUZZ_RUNS")
build=build/fuzz/fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(PictureFile GlyphData TextRecog Expression ReadFrame ReadRound GroundTruth TemplateSearch SettingsText)
fi

# The sum of one of libFuzzer's final figures over the logs given.
Total() {
  local name=$1
  shift
  sed -n "s/^stat::$name: *//p" "$@" | awk '{s += $1} END {print s}'
}

# The runs a target's ledger holds.
Recorded() {
  [[ -f $1 ]] && awk '{s += $2} END {print s + 0}' "$1" || echo 0
}

if [[ -n ${FUZZ_TOTAL:-} ]]; then
  chunk=${FUZZ_CHUNK:-100000}
  [[ $FUZZ_TOTAL =~ ^[0-9]+$ && $chunk =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_TOTAL and FUZZ_CHUNK are counts of runs" >&2; exit 2; }
  mkdir -p "$build/ledger"
  for t in "${targets[@]}"; do
    ledger=$build/ledger/$t.txt
    while (($(Recorded "$ledger") < FUZZ_TOTAL)); do
      left=$((FUZZ_TOTAL - $(Recorded "$ledger")))
      piece=$(FUZZ_TOTAL= FUZZ_SECONDS= FUZZ_RUNS=$((left < chunk ? left : chunk)) FUZZ_JOBS=1 "$0" "$t" | tail -n 1)
      # "fuzz T: R runs, S per second"; a failure has stopped the script above.
      read -r runs rate <<<"$(sed -n 's/^fuzz [^:]*: \([0-9]*\) runs, \([0-9]*\) per second$/\1 \2/p' <<<"$piece")"
      [[ -n $runs ]] || { echo "$piece"; exit 1; }
      added=$(sed -n 's/^stat::new_units_added: *//p' "$build/$t.log")
      echo "$(date -u +%FT%TZ) $runs $rate ${added:-0}" >>"$ledger"
      echo "fuzz $t: $(Recorded "$ledger") of $FUZZ_TOTAL runs recorded ($rate per second in the last piece)"
    done
  done
  exit 0
fi

for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  echo "fuzz $t: ${limit[*]}, $jobs process(es)"
  options=("${limit[@]}" -max_len=8192 -timeout=20 -rss_limit_mb=3072 -print_final_stats=1
    -artifact_prefix="$root/$build/artifacts/$t/" "$root/$build/corpus/$t" "$root/fuzz/corpus/$t")
  if ((jobs > 1)); then
    # Each process writes its own log, fuzz-<n>.log, into the folder it starts in.
    logs=$build/jobs/$t
    rm -rf "$logs" && mkdir -p "$logs"
    status=0
    before=$(ls "$build/artifacts/$t" | wc -l)
    (cd "$logs" && exec "$root/$build/fuzz_$t" -jobs="$jobs" -workers="$jobs" "${options[@]}") \
      >"$logs/driver.log" 2>&1 || status=$?
    after=$(ls "$build/artifacts/$t" | wc -l)
    if ((status != 0 || after > before)) || grep -l -E '^==[0-9]+==ERROR|deadly signal' "$logs"/fuzz-*.log; then
      tail -40 "$logs"/fuzz-*.log
      echo "fuzz $t: FAILED (logs in $logs)"
      exit 1
    fi
    results=("$logs"/fuzz-*.log)
  else
    log="$build/$t.log"
    "$build/fuzz_$t" "${options[@]}" >"$log" 2>&1 || {
      tail -40 "$log"
      echo "fuzz $t: FAILED (log $log)"
      exit 1
    }
    results=("$log")
  fi
  runs=$(Total number_of_executed_units "${results[@]}")
  rate=$(Total average_exec_per_sec "${results[@]}")
  echo "fuzz $t: $runs runs, $rate per second"
done
