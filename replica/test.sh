#!/bin/sh
# Records the small set of screens into a temporary folder and runs the
# replica's own checks on it (node's test runner); then has Firefox ESR draw the
# puzzle texts of the firefoxText set, and Chromium and Firefox the small set on
# displays scaled to 125, 150, 175 and 200 % (Chromium's page at 175 % enlarged by 7/6
# and sampled; Firefox's at 150 and 175 % enlarged by 60/57 and sampled), and lets
# the program read them: a wrong click there fails the run.
# Non-zero on failure.
set -eu
cd "$(dirname "$0")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
node record.mjs --set small --out "$out/chromium" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
REPLICA_RECORDING="$out/chromium" node --test test/
inspect="${ZANDREL_INSPECT:-$(cd .. && pwd)/build/default/tools/inspect/zandrel-inspect}"
if [ ! -x "$inspect" ]; then
  echo "test.sh: $inspect is not built: the Firefox readings are left out (make build)" >&2
  exit 0
fi
node record.mjs --set firefoxText --browser firefox --out "$out/firefox" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
node ../tools/play-replica/play-replica.mjs --frames "$out/firefox" --out "$out/firefox-read" --inspect "$inspect"
for browser in chromium firefox; do
  for scale in 125 150 175 200; do
    dir="$out/$browser$scale"
    node record.mjs --set small --browser "$browser" --scale "$scale" --out "$dir" --no-page >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
    node ../tools/play-replica/play-replica.mjs --frames "$dir" --out "$dir-read" --inspect "$inspect" \
      >"$out/scaled.log" 2>&1 || { cat "$out/scaled.log" >&2; exit 1; }
    echo "$browser at $scale %: $(tail -n 1 "$out/scaled.log")"
  done
done
