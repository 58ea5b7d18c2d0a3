#!/bin/sh
# The Linux program's command line. Without a display, --help shows the usage, a bad
# option is refused and the program says plainly that there is no display, all before
# Qt is asked for one. On the display in DISPLAY, Qt's own options go to Qt, and a
# --quit-after far beyond any run does not end the program at once.
# Usage: options.sh path/to/zandrel
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "options: $*" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
}
# Runs a command with a fresh user's settings: its status in $status, its output in
# out.txt and err.txt.
run() {
  status=0
  HOME="$work" XDG_CONFIG_HOME="$work/config" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
}
without_display() { run env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }

without_display "$program" --help
[ "$status" -eq 0 ] || fail "--help without a display ended with status $status"
grep -q '^Usage: zandrel \[OPTIONS\]' "$work/out.txt" || fail "--help shows no usage"
grep -q -- '--screenshot FILE .*PNG' "$work/out.txt" || fail "--help does not name the PNG file"

without_display "$program" --fast
[ "$status" -gt 1 ] || fail "--fast ended with status $status"
grep -q 'not expected: --fast' "$work/err.txt" || fail "--fast is not named as unexpected"

without_display "$program" --quit-after 1
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status"
grep -q '^zandrel: cannot open the X display' "$work/err.txt" || fail "no word about the display"

run timeout 60 "$program" -geometry +40+40 --quit-after 1
[ "$status" -eq 0 ] || fail "with Qt's -geometry the program ended with status $status"
grep -q '^games 0, high score 0, tokens 0$' "$work/out.txt" || fail "no statistics line at the end"

# 10^16 seconds: still running when timeout ends it (status 124).
run timeout 4 "$program" --quit-after 1e16
[ "$status" -eq 124 ] || fail "--quit-after 1e16 ended the program with status $status"
echo "options: usage, refusal and the display's absence said; Qt's options taken; 1e16 s is long"
