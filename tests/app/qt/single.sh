#!/bin/bash
# One Linux program per user and display, on the display in DISPLAY: a second start
# brings the first one's window forward (out of being minimised, above a window that
# covered it, with the input focus) and ends with status 0, the first running on;
# --help and a refused option answer as ever while one runs; a socket left by a first
# program that was killed keeps no later start out.
# Usage: single.sh path/to/zandrel path/to/zandrel-test-wm-state
set -euo pipefail
program=$1
wm_state=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "single: $*" >&2
  for f in "$work"/*.txt; do
    echo "--- $(basename "$f")" >&2
    cat "$f" >&2
  done
  xwininfo -root -children >&2 || true
  exit 1
}

# Polls a condition for up to thirty seconds (the tests may share a busy machine).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting until $what"
}

# A user of its own: its settings, and its runtime folder, where the program keeps its
# lock and socket.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$work/run"

title='^Zandrel 1\.0 - Pogo version$'
main_shown() { [ -n "$(xdotool search --onlyvisible --name "$title" 2>/dev/null)" ]; }
main_hidden() { ! main_shown; }
# The top-level windows of the display, top first (as xwininfo lists them).
stacking() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'; }
# Whether the first window lies above the second.
above() {
  local order
  order=$(stacking)
  local a b
  a=$(grep -n -x "$1" <<<"$order" | cut -d: -f1)
  b=$(grep -n -x "$2" <<<"$order" | cut -d: -f1)
  [[ -n $a && -n $b ]] && ((a < b))
}
focused() { [ "$(printf '0x%x' "$(xdotool getwindowfocus)")" = "$window" ]; }

"$program" --quit-after 120 >"$work/first.txt" 2>&1 &
first=$!
pids+=("$first")
wait_for "the first window shows" main_shown
window=$(printf '0x%x' "$(xdotool search --onlyvisible --name "$title" | head -n 1)")
sockets=("$work"/run/zandrel-*.socket)
[ -S "${sockets[0]}" ] || fail "no socket in the user's runtime folder"
socket=${sockets[0]}
[ "$(stat -c %a "$work/run")" = 700 ] || fail "the runtime folder is open to others"

# --help and a refused option are answered, not handed to the running program.
status=0
"$program" --help >"$work/help.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] && grep -q '^Usage: zandrel \[OPTIONS\]' "$work/help.txt" || fail "--help ended with status $status"
status=0
"$program" --fast >"$work/refused.txt" 2>&1 || status=$?
[ "$status" -gt 1 ] && grep -q 'not expected: --fast' "$work/refused.txt" || fail "--fast ended with status $status"
echo "single: --help and a refused option answered while one runs"

# Minimised and covered by another window, as a player may leave it.
"$wm_state" "$window" iconic
wait_for "the first window is minimised" main_hidden
xmessage -geometry 400x400+0+0 "in front" >/dev/null 2>&1 &
pids+=($!)
cover_shown() { [ -n "$(xdotool search --onlyvisible --class Xmessage 2>/dev/null)" ]; }
wait_for "the covering window shows" cover_shown
cover=$(printf '0x%x' "$(xdotool search --onlyvisible --class Xmessage | head -n 1)")

status=0
timeout 60 "$program" --quit-after 60 >"$work/second.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
grep -q '^zandrel: already running' "$work/second.txt" || fail "the second start did not say why it ended"
grep -q '^games ' "$work/second.txt" && fail "the second start ran"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
wait_for "the first window shows again" main_shown
wait_for "the first window lies above the covering one" above "$window" "$cover"
wait_for "the first window has the input focus" focused
echo "single: a second start brought the first window forward and ended with status 0"

# The first killed: its socket stays behind, and the next start runs all the same.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ -S "$socket" ] || fail "the killed program left no socket (the case to test is gone)"
status=0
timeout 60 "$program" --quit-after 3 >"$work/third.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the start after a killed one ended with status $status"
grep -q '^games 0, high score 0, tokens 0$' "$work/third.txt" || fail "the start after a killed one did not run"
[ ! -e "$socket" ] || fail "the socket is left after a clean end"
echo "single: a killed program's socket keeps no later start out"
