#!/usr/bin/env bash
# Runs a Windows program under Wine, in the project's own Wine prefix. CMake uses it
# as the emulator of the mingw build, so ctest and the test discovery go through it.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
#   scripts/wine-run.sh                 only makes the prefix
#
# The prefix is $WINEPREFIX, else build/mingw/wineprefix. It is made on first use,
# without a display and without the .NET and browser add-ons (nothing here needs
# them, and their installers would ask to download).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/../build/mingw/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY

# Debian puts the 64-bit loader outside PATH; the plain "wine" wrapper would look for
# the 32-bit one first.
wine=$(command -v wine64 || true)
[[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
if [[ -n $wine ]]; then
  export WINELOADER=${WINELOADER:-$wine}
else
  wine=wine
fi

# A prefix counts as made once wineboot has finished; a half-made one is made anew.
ready=$WINEPREFIX/.made
if [[ ! -f $ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Tests run in parallel: one of them makes the prefix, the others wait for it.
  (
    flock 9
    if [[ ! -f $ready ]]; then
      rm -rf "$WINEPREFIX"
      "$wine" wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# With no program given, only make sure the prefix is there.
(($#)) || exit 0

# Windows programs end their lines with CR LF; the test discovery and the logs want
# plain LF. The program's own exit status is the result.
"$wine" "$@" 2> >(tr -d '\r' >&2) | tr -d '\r'
exit "${PIPESTATUS[0]}"
