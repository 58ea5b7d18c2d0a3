#!/bin/sh
# Records the small set of screens into a temporary folder and runs the
# replica's own checks on it (node's test runner). Non-zero on failure.
set -eu
cd "$(dirname "$0")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
node record.mjs --set small --out "$out" >/dev/null 2>"$out.log" || { cat "$out.log" >&2; rm -f "$out.log"; exit 1; }
rm -f "$out.log"
REPLICA_RECORDING="$out" node --test test/
