#!/bin/sh
# Starts the Windows program under Wine on a fresh Xvfb: --help shows the usage, a bad
# option is refused with status 2; then, with no game anywhere, it lets the program
# run for a few seconds and checks that it ended by itself, cleanly, with the
# statistics line, that it wrote no settings file (nothing is saved at exit), and that
# the screen showed its window as painted last: the skin at full size in the client
# area, the hint display continuing the skin, the "Show Hint" button with one of its
# faces, and ink in the state slot ("Game Not Found") and the games slot.
# Usage: run-program.sh WINEPREFIX path/to/Zandrel.exe resources/ui
set -eu
here=$(cd "$(dirname "$0")" && pwd)
art=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder of its own: the settings file beside the executable is a fresh user's.
cp "$2" "$work/Zandrel.exe"
cd "$work"
# No crash debugger: a crash ends the run at once instead of waiting for a debugger.
in_wine() {
  WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=" timeout 180 \
    "$here/../../platform/win32/with-xvfb-wine.sh" "$prefix" "$work/Zandrel.exe" "$@"
}
prefix=$1
# The usage, and a refused option with status 2.
in_wine --help >usage.txt 2>&1 || { cat usage.txt; exit 1; }
grep -q "^Usage: Zandrel.exe \[OPTIONS\]" usage.txt || { cat usage.txt; exit 1; }
status=0
in_wine --games soon >refused.txt 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q 'is not a whole number' refused.txt || {
  echo "a refused option ended with status $status"
  cat refused.txt
  exit 1
}
in_wine --quit-after 4 --screenshot window.bmp >out.txt 2>&1 || {
  cat out.txt
  exit 1
}
grep -q "^games 0, high score 0, tokens 0$" out.txt || { cat out.txt; exit 1; }
[ ! -e Korvath.ini ] || { echo "a settings file was written"; exit 1; }
/usr/bin/python3 - "$work/window.bmp" "$art" <<'PY'
import sys
from PIL import Image

shot = Image.open(sys.argv[1]).convert("RGB")
art = sys.argv[2]
skin = Image.open(art + "/156.bmp").convert("RGB")
W, H = skin.size
w, h = shot.size
# The window: the skin's client area plus the frame, the caption and the menu bar.
assert W <= w <= W + 40 and H + 20 <= h <= H + 120, (w, h)
S, P = skin.load(), shot.load()

def same(a, b):
    return all(abs(x - y) <= 2 for x, y in zip(a, b))

# Where the client area lies: the skin's left columns (nothing is drawn over them)
# match there and nowhere else.
def client_at(dx, dy):
    return all(same(P[dx + x, dy + y], S[x, y]) for y in range(0, H, 3) for x in range(0, 8))
hits = [(dx, dy) for dx in range(0, w - W + 1) for dy in range(0, h - H + 1) if client_at(dx, dy)]
assert len(hits) == 1, "the skin is not shown at full size once: %s" % hits
dx, dy = hits[0]

def region_matches(picture, left, top):
    pic = picture.load()
    pw, ph = picture.size
    bad = sum(1 for y in range(ph) for x in range(pw) if not same(P[dx + left + x, dy + top + y], pic[x, y]))
    return bad == 0

# The hint display shows the skin under it when there is nothing to hint (its last
# column lies past the client area's right edge).
display = skin.crop((8, 11, min(8 + 220, W), 11 + 180))
assert region_matches(display, 8, 11), "the hint display does not continue the skin"
# "Show Hint" at (9, 234) with its normal, hover or pressed face.
faces = [Image.open("%s/%d.bmp" % (art, i)).convert("RGB") for i in (147, 148, 149)]
assert any(region_matches(f, 9, 234) for f in faces), "the Show Hint button does not show its face"

def ink(left, top, right, bottom):
    return sum(1 for x in range(left, right) for y in range(top, bottom)
               if sum(abs(a - b) for a, b in zip(P[dx + x, dy + y], S[x, y])) > 150)
# The state slot, bottom left, and the games slot between the display and the buttons.
assert ink(9, H - 20, W - 75, H - 3) > 40, "no state text"
assert ink(W - 218, H - 134, W - 116, H - 121) > 15, "no games text"
PY
