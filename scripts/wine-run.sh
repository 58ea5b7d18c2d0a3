#!/usr/bin/env bash
# Runs a Windows program under Wine, in the project's own Wine prefix. CMake uses it
# as the emulator of the mingw build, so ctest and the test discovery go through it.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
#   scripts/wine-run.sh                 only makes the prefix
#   scripts/wine-run.sh --start         makes the prefix and starts a Wine session that
#                                       lasts until "wineserver -k"
#
# The prefix is build/mingw/wineprefix ($ZANDREL_WINEPREFIX when set; a WINEPREFIX of
# the caller's own, such as ~/.wine, is left alone). It is made on first use,
# without a display and without the .NET and browser add-ons (nothing here needs
# them, and their installers would ask to download). Wine sees a home folder of its
# own beside the prefix, so that the prefix's "Documents" and the like, and the menu
# entries Wine would make, stay out of the user's home.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${ZANDREL_WINEPREFIX:-$root/build/mingw/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export HOME=$WINEPREFIX.home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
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

# A prefix counts as made once wineboot has finished; a half-made one is finished.
ready=$WINEPREFIX/.made
if [[ ! -f $ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")" "$HOME"
  # Tests run in parallel: one of them makes the prefix, the others wait for it.
  (
    flock 9
    if [[ ! -f $ready ]]; then
      "$wine" wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

run_detached() { "$wine" "$@" </dev/null >/dev/null 2>&1; }

# Debian's wineserver quits as soon as its last program ends, and a program that
# starts just then loses its connection ("recvmsg: Connection reset by peer"), so the
# server is asked to stay. The first program of a session also starts Wine's own
# background programs (services, explorer), which keep its output open for as long as
# they run; wineboot starts them here, with their output going nowhere.
if [[ ${1:-} == --start ]]; then
  # For a run of many programs: one server until "wineserver -k".
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p
  run_detached wineboot
  exit 0
fi
(($#)) || exit 0
# For a single run: a server that stays 30 s after its last program.
if wineserver -p30 >/dev/null 2>&1; then
  run_detached wineboot || true
fi

# Windows programs end their lines with CR LF; the test discovery and the logs want
# plain LF. The program's own exit status is the result. Its output goes through
# files, so that all of it, and what Wine says when it fails, is there before the
# script ends.
out=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$out" "$errors"' EXIT
run() {
  set +e
  "$wine" "$@" >"$out" 2>"$errors"
  status=$?
  set -e
}
run "$@"
# Now and then Wine fails to start a program under load: it ends with a failure
# before printing anything. Every program run here prints something, so that
# program never ran; it gets one more start.
if ((status != 0)) && [[ ! -s $out && ! -s $errors ]]; then
  echo "wine-run.sh: $(basename "$1") ended with status $status before printing anything; started again" >&2
  run "$@"
fi
tr -d '\r' <"$out"
tr -d '\r' <"$errors" >&2
((status == 0)) || echo "wine-run.sh: $(basename "$1") ended with status $status" >&2
exit "$status"
