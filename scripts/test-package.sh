#!/usr/bin/env bash
# The Linux program's Debian package as a player gets it: built with CPack, installed
# with apt (which brings what it depends on), started from /usr/bin on a fresh Xvfb,
# its desktop entry, icon and instructions in place (the instructions where the program
# looks for them); then removed, leaving nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/default}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$(ls "$build"/zandrel_*_amd64.deb | head -n 1)")
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
trap '"${sudo_cmd[@]}" apt-get remove -y -qq zandrel >/dev/null 2>&1 || true' EXIT
for f in /usr/bin/zandrel /usr/share/applications/zandrel.desktop /usr/share/icons/hicolor/64x64/apps/zandrel.png \
  /usr/share/zandrel/instructions.html; do
  [[ -f $f ]] || { echo "missing after install: $f" >&2; exit 1; }
done
cmp -s docs/instructions.html /usr/share/zandrel/instructions.html ||
  { echo "the installed instructions are not docs/instructions.html" >&2; exit 1; }
tests/platform/x11/with-xvfb.sh tests/app/qt/run-program.sh /usr/bin/zandrel
"${sudo_cmd[@]}" apt-get remove -y -qq zandrel >/dev/null
trap - EXIT
if dpkg-query -W -f='${Status}' zandrel 2>/dev/null | grep -q "install ok installed" || [[ -e /usr/bin/zandrel ]] ||
  [[ -e /usr/share/zandrel ]]; then
  echo "zandrel is still installed after removal" >&2
  exit 1
fi
echo "package $(basename "$deb"): installed, started, removed"
