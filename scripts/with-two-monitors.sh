#!/bin/sh
# Runs a command with DISPLAY set to a fresh X server of two monitors side by side, which
# it ends afterwards: Xorg with its dummy video driver, its outputs arranged by xrandr,
# each monitor W x H (default 1280x800). The primary monitor stands right of the other,
# so a window system that puts the primary monitor's corner at (0, 0), as Windows and
# Wine do, places the second monitor at (-W, 0). SECOND_MONITOR=right puts the second
# monitor right of the primary instead, the primary at (0, 0) and the second at (W, 0).
#   with-two-monitors.sh command [args...]      MONITOR_SIZE sets W x H
#
# Exits 77 (a skip for ctest) with the reason when no such server can start here:
# Xorg, its dummy driver or xrandr missing (scripts/install-deps.sh installs them), or
# Xorg refusing to run for this user.
set -eu
size=${MONITOR_SIZE:-1280x800}
second_side=${SECOND_MONITOR:-left}
case $second_side in left | right) ;; *) echo "SECOND_MONITOR must be left or right" >&2; exit 2 ;; esac
width=${size%x*}
height=${size#*x}

skip() {
  echo "SKIPPED: no two-monitor X display here: $*" >&2
  exit 77
}
xorg=$(command -v Xorg || true)
[ -n "$xorg" ] || skip "Xorg is not installed (xserver-xorg-core)"
[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "Xorg's dummy driver is not installed (xserver-xorg-video-dummy)"
command -v xrandr >/dev/null || skip "xrandr is not installed (x11-xserver-utils)"

dir=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A frame buffer large enough for both monitors; no input devices of its own (XTest's
# virtual pointer and keyboard remain), no switching of virtual terminals.
cat >"$dir/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4000 2000
  EndSubSection
EndSection
CONF

mkfifo "$dir/displayfd"
"$xorg" -displayfd 3 -config "$dir/xorg.conf" -logfile "$dir/xorg.log" -noreset -nolisten tcp -novtswitch \
  -sharevts 3>"$dir/displayfd" >"$dir/xorg.out" 2>&1 &
server=$!
# The server writes its display number once it listens; a server that fails closes
# the pipe without one.
display=$(timeout 30 head -n 1 "$dir/displayfd" || true)
if [ -z "$display" ]; then
  tail -n 15 "$dir/xorg.out" >&2 || true
  skip "Xorg with the dummy driver did not start (see its last lines above)"
fi
export DISPLAY=":$display"

# Both outputs at one mode of the monitor size (60 Hz, reduced blanking: any timing
# the dummy driver accepts would do), side by side.
mode="${width}x${height}_two"
clock=$(( (width + 160) * (height + 31) * 60 / 1000 ))
clock_mhz="$((clock / 1000)).$(printf '%03d' $((clock % 1000)))"
xrandr --newmode "$mode" "$clock_mhz" "$width" $((width + 48)) $((width + 80)) $((width + 160)) \
  "$height" $((height + 3)) $((height + 9)) $((height + 31)) +hsync -vsync
outputs=$(xrandr | awk '/^[A-Za-z0-9-]+ (dis)?connected/ {print $1}' | head -n 2)
first=$(echo "$outputs" | sed -n 1p)
second=$(echo "$outputs" | sed -n 2p)
if [ -z "$second" ]; then
  echo "with-two-monitors.sh: the dummy driver offers fewer than two outputs: $outputs" >&2
  exit 1
fi
xrandr --addmode "$first" "$mode"
xrandr --addmode "$second" "$mode"
if [ "$second_side" = left ]; then
  xrandr --output "$first" --mode "$mode" --pos "${width}x0" --primary --output "$second" --mode "$mode" --pos 0x0
else
  xrandr --output "$first" --mode "$mode" --pos 0x0 --primary --output "$second" --mode "$mode" --pos "${width}x0"
fi
xrandr --listmonitors >&2
# Tests that run on either display tell this one by it.
export ZANDREL_TWO_MONITORS="${width}x${height}"

set +e
"$@"
status=$?
set -e
exit "$status"
