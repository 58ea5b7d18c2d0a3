#!/bin/sh
# Records the small set of screens into a temporary folder and runs the
# replica's own checks on it (node's test runner); then has Firefox ESR draw the
# puzzle texts of the firefoxText set, and Chromium the small set on displays scaled
# to 125, 150, 175 (the page enlarged by 7/6 and sampled) and 200 %, and lets the
# program read them: a wrong click there fails the run. Non-zero on failure.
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
for scale in 125 150 175 200; do
  node record.mjs --set small --scale "$scale" --out "$out/scaled$scale" --no-page >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
  node ../tools/play-replica/play-replica.mjs --frames "$out/scaled$scale" --out "$out/scaled$scale-read" --inspect "$inspect" \
    >"$out/scaled.log" 2>&1 || { cat "$out/scaled.log" >&2; exit 1; }
  echo "at $scale %: $(tail -n 1 "$out/scaled.log")"
done
