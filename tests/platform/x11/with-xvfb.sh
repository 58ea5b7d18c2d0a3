#!/bin/sh
# Runs a command with DISPLAY set to a fresh Xvfb on a free display (never reset when
# its last client leaves, so that clients may come and go), which it ends
# afterwards. Usage: with-xvfb.sh command [args...]; XVFB_SCREEN sets the screen
# (default 1280x800x24).
set -eu
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/displayfd"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$fifo_dir/displayfd" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT INT TERM
display=$(head -n 1 "$fifo_dir/displayfd")
if [ -z "$display" ]; then
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
