#!/bin/sh
# Times the Windows program's capture and monitor tick under Wine on a fresh Xvfb of
# 1920 x 1080 (the 1366 x 768 window fits on it whole): builds the mingw preset's
# zandrel-win32-timing.exe and shows it the replica's arithmetic screen.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "${JOBS:-2}" --target zandrel-win32-timing >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2])' \
  tests/fixtures/code08-arith-a.window.png "$work/code08-arith-a.bmp"
cd "$work"
XVFB_SCREEN=1920x1080x24 WINEDEBUG=-all "$root/tests/platform/win32/with-xvfb-wine.sh" \
  "$root/build/mingw/wineprefix-xvfb" "$root/build/mingw/bench/win32/zandrel-win32-timing.exe" code08-arith-a.bmp "$@"
