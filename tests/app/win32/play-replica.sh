#!/bin/sh
# The Windows program plays the replica under Wine on a fresh Xvfb: the test browser
# (zandrel-test-browser.exe) shows the recorded screens, starts Zandrel.exe at play
# speed 1, presses "AutoPlay" and judges every click. Passes when the games were
# played with every answered round right, play-again pressed, no press outside the
# game window and a clean end of the program.
# Usage: play-replica.sh WINEPREFIX zandrel-test-browser.exe Zandrel.exe FIXTURES ARTEFACTS
# The browser's log and a screenshot of the desktop during play go to ARTEFACTS.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1")
fixtures=$(cd "$4" && pwd)
mkdir -p "$5"
artefacts=$(cd "$5" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Windows build reads no PNG: the screens go over as BMP files with their truth.
mkdir "$work/screens"
cp "$fixtures/index.tsv" "$fixtures"/*.json "$work/screens/"
/usr/bin/python3 - "$fixtures" "$work/screens" <<'PY'
import os, sys
from PIL import Image
src, dst = sys.argv[1], sys.argv[2]
for name in os.listdir(src):
    if name.endswith(".window.png"):
        Image.open(os.path.join(src, name)).convert("RGB").save(os.path.join(dst, name[:-4] + ".bmp"))
PY
cp "$2" "$work/zandrel-test-browser.exe"
cp "$3" "$work/Zandrel.exe"
# A player's settings beside the program: the fastest play.
printf '[SPEED]\r\nPlaySpeed:=1\r\n' >"$work/Korvath.ini"
cd "$work"
status=0
WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=" timeout 600 \
  "$here/../../platform/win32/with-xvfb-wine.sh" "$prefix" "$work/zandrel-test-browser.exe" screens Zandrel.exe \
  --games 2 --rounds 5 --seed "${SEED:-4}" --log browser.log --screenshot desktop.bmp >out.txt 2>&1 || status=$?
cat out.txt
cp browser.log "$artefacts/" 2>/dev/null || true
[ -e desktop.bmp ] && /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
  desktop.bmp "$artefacts/desktop.png"
if [ "$status" -ne 0 ]; then
  echo "--- browser log"
  cat browser.log 2>/dev/null || true
  exit 1
fi
# The program's statistics at its end are the replica's.
expected=$(sed -n 's/^expected: //p' out.txt)
[ -n "$expected" ] && grep -qx "$expected" out.txt || { echo "the program's statistics are not the replica's ($expected)"; exit 1; }
