#!/usr/bin/env bash
# Records the small set of screens into a temporary folder and runs the
# replica's own checks on it (node's test runner); then has Firefox ESR draw the
# puzzle texts of the firefoxText set, and Chromium and Firefox the small set on
# displays scaled to 125, 150, 175 and 200 % (Chromium's page at 175 % enlarged by 7/6
# and sampled; Firefox's at 150 and 175 % enlarged by 60/57 and sampled), and lets
# the program read them: a wrong click there fails the run.
# The recordings after the first run REPLICA_JOBS (default 2) at a time, each with a
# browser of its own; their results are printed in a fixed order.
# Non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
jobs=${REPLICA_JOBS:-2}

node record.mjs --set small --out "$out/chromium" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
REPLICA_RECORDING="$out/chromium" node --test test/
inspect="${ZANDREL_INSPECT:-$(cd .. && pwd)/build/default/tools/inspect/zandrel-inspect}"
if [ ! -x "$inspect" ]; then
  echo "test.sh: $inspect is not built: the Firefox readings are left out (make build)" >&2
  exit 0
fi

# One set: recorded (record.mjs options after the name), then read and judged. Its
# summary line goes to NAME.result, the whole output to NAME.log; non-zero on failure.
record_and_read() {
  local name=$1
  shift
  local dir="$out/$name"
  node record.mjs "$@" --out "$dir" >"$dir.log" 2>&1 &&
    node ../tools/play-replica/play-replica.mjs --frames "$dir" --out "$dir-read" --inspect "$inspect" \
      >>"$dir.log" 2>&1 &&
    tail -n 1 "$dir.log" >"$dir.result"
}

sets=(firefoxText)
record_and_read firefoxText --set firefoxText --browser firefox &
for browser in chromium firefox; do
  for scale in 125 150 175 200; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    sets+=("$browser$scale")
    record_and_read "$browser$scale" --set small --browser "$browser" --scale "$scale" --no-page &
  done
done
wait || true

status=0
for name in "${sets[@]}"; do
  if [[ -f $out/$name.result ]]; then
    case $name in
      firefoxText) echo "firefox, puzzle texts: $(cat "$out/$name.result")" ;;
      *) echo "${name%%[0-9]*} at ${name##*[a-z]} %: $(cat "$out/$name.result")" ;;
    esac
  else
    echo "$name: FAILED" >&2
    tail -n 40 "$out/$name.log" >&2
    status=1
  fi
done
exit $status
