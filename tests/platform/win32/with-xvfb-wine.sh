#!/usr/bin/env bash
# Runs a Windows test program under Wine on a fresh Xvfb (../x11/with-xvfb.sh): Wine
# creates no window at all without an X display ("no driver could be loaded"), and
# the Win32 desktop's tests make, capture and click windows of their own.
#   with-xvfb-wine.sh [--server SCRIPT] PREFIX PROGRAM.exe [ARGS...]
#
# --server names another script that starts the display and runs its arguments on it,
# as with-xvfb.sh does (scripts/with-two-monitors.sh for a desktop of two monitors).
#
# PREFIX is a Wine prefix for these runs alone. A Wine session draws on the display
# its first program found, and the session of the other Windows tests has none
# (scripts/test-windows.sh starts it without one), so the two never share a server.
# One run at a time holds the prefix; each starts its session on its own display and
# ends it before the display goes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)

if [[ ${1:-} != --on-display ]]; then
  server=$here/../x11/with-xvfb.sh
  if [[ ${1:-} == --server ]]; then
    server=${2:-}
    shift 2 || true
  fi
  if (($# < 2)) || [[ -z $server ]]; then
    echo "usage: $0 [--server SCRIPT] PREFIX PROGRAM.exe [ARGS...]" >&2
    exit 2
  fi
  # Made on first use as the other tests' prefix is (that needs no display).
  ZANDREL_WINEPREFIX=$1 "$root/scripts/wine-run.sh"
  # flock -o: the lock stays with flock, not with the Wine server and the X server that
  # the run starts.
  exec flock -o "$1.run-lock" "$server" "$0" --on-display "$@"
fi

prefix=$2
shift 2
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEARCH=win64
export HOME=$WINEPREFIX.home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME WAYLAND_DISPLAY

# Debian puts the 64-bit loader outside PATH (as scripts/wine-run.sh finds it).
wine=$(command -v wine64 || true)
[[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
if [[ -n $wine ]]; then
  export WINELOADER=$wine
else
  wine=wine
fi

# A server left by a run that was killed knows an old display: it goes first. The
# session's background programs (explorer draws the desktop) start with their output
# going nowhere, so that the pipe below ends with the test program.
wineserver -k >/dev/null 2>&1 || true
wineserver -w
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true' EXIT
# No window manager runs on the Xvfb, so Wine stacks and activates the windows itself
# (as Windows does) instead of leaving that to one: otherwise activating a window does
# not raise it, and hiding one waits 2 s for a manager to take it down.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1 || true

# Windows programs end their lines with CR LF; the log wants plain LF.
set +e
"$wine" "$@" 2> >(tr -d '\r' >&2) | tr -d '\r'
status=${PIPESTATUS[0]}
set -e
exit "$status"
