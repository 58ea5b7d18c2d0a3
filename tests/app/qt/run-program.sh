#!/bin/sh
# Starts the Linux program on the display in DISPLAY with no game anywhere, lets it
# run for a few seconds and checks that it ended by itself, cleanly, and that the
# screen showed its window as painted last: the skin's width, the menu bar above the
# skin, and the state text "Game Not Found" in the status bar (ink there).
# Usage: run-program.sh path/to/zandrel
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of a fresh user: nothing in the user's own folders is read or written.
HOME="$work" XDG_CONFIG_HOME="$work/config" timeout 60 "$1" --quit-after 4 --screenshot "$work/window.png" >"$work/out.txt" 2>&1 || {
  cat "$work/out.txt"
  exit 1
}
grep -q "^games 0, high score 0, tokens 0$" "$work/out.txt" || { cat "$work/out.txt"; exit 1; }
/usr/bin/python3 - "$work/window.png" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
assert w == 227 and 328 < h < 400, (w, h)
# The status bar's state slot: the bottom 20 rows, left of the divider.
ink = sum(1 for x in range(0, 150) for y in range(h - 20, h) if sum(im.getpixel((x, y))) < 300)
assert ink > 40, "no state text on the screen: %d dark pixels" % ink
PY
