#!/bin/bash
# The Linux program in a real notification area (trayer, an XEmbed tray) on the display
# in DISPLAY: with "Minimize to tray" set, minimising the window hides it and docks the
# icon; the icon's menu restores the window, a double click on the icon does too, and
# the menu's "Exit" ends the program cleanly. Without a window manager the helper
# sets the window's state as one would.
# Usage: tray.sh path/to/zandrel path/to/zandrel-test-wm-state
set -euo pipefail
program=$1
wm_state=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "tray: $*" >&2
  [ -f "$work/out.txt" ] && cat "$work/out.txt" >&2
  xwininfo -root -tree >&2 || true
  exit 1
}

# Polls a condition for up to thirty seconds (the tests may share a busy machine).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting until $what"
}

# The settings file lives beside the executable when that folder is writable: a copy
# in the work folder gets settings of its own.
cp "$program" "$work/zandrel"
printf '[GENERAL]\nMinimizeToTray:=1\n' >"$work/Korvath.ini"

trayer --edge top --align right --widthtype pixel --width 100 --heighttype pixel --height 24 \
  --transparent false >"$work/trayer.log" 2>&1 &
pids+=($!)
tray_up() { xwininfo -root -tree | grep -q '("panel" "trayer")'; }
wait_for "the tray is up" tray_up
sleep 0.5 # the panel shows before the tray claims its selection

(cd "$work" && exec ./zandrel --quit-after 60 >"$work/out.txt" 2>&1) &
zandrel=$!
pids+=("$zandrel")

main_window() { xdotool search --name '^Zandrel 1\.0 - Pogo version$' 2>/dev/null | head -n 1; }
main_shown() { [ -n "$(xdotool search --onlyvisible --name '^Zandrel 1\.0 - Pogo version$' 2>/dev/null)" ]; }
main_hidden() { ! main_shown; }
# The docked icon: the program's window inside the tray's panel.
icon_line() {
  xwininfo -root -tree | awk '/\("panel" "trayer"\)/ {inside = 1; next} /^     [^ ]/ {inside = 0} inside' |
    grep '("zandrel" "zandrel")' || true
}
icon_docked() { [ -n "$(icon_line)" ]; }
icon_gone() { ! icon_docked; }
# The centre of the docked icon in screen coordinates, as "x y".
icon_centre() {
  icon_line | sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2 \3 \4/' |
    awk '{print $3 + int($1 / 2), $4 + int($2 / 2)}'
}
# The popup menu: another top-level window of the program, viewable while it shows.
menu_line() {
  xwininfo -root -tree | grep -E '^     0x[0-9a-f]+ .*\("zandrel" "zandrel"\)' | grep -v -- "^     $(printf '0x%x' "$window") " |
    while read -r line; do
      xwininfo -id "${line%% *}" | grep -q 'IsViewable' && echo "$line"
    done | head -n 1
}
menu_shown() { [ -n "$(menu_line)" ]; }
# A point inside the menu, "top" (its first item, "Restore") or "bottom" (its last, "Exit").
menu_point() {
  menu_line | sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2 \3 \4/' |
    awk -v at="$1" '{print $3 + 20, (at == "top") ? $4 + 10 : $4 + $2 - 10}'
}
# As a window manager does once the window shows; the program reads the property when
# the change reaches it, so the next change waits a while.
shown_again() {
  "$wm_state" "$window" normal
  sleep 1.5
}
minimise() {
  "$wm_state" "$window" iconic
  wait_for "the window hides" main_hidden
  wait_for "the icon is docked" icon_docked
}

wait_for "the window shows" main_shown
window=$(main_window)
[ "$(xprop -id "$window" _NET_WM_NAME WM_NAME | grep -c '"Zandrel 1.0 - Pogo version"')" -ge 1 ] ||
  fail "the window's title is not the dialog's caption: $(xprop -id "$window" WM_NAME)"
icon_gone || fail "an icon is docked before the window was minimised"

# 1. The icon's menu, "Restore".
minimise
read -r x y <<<"$(icon_centre)"
xdotool mousemove "$x" "$y" click 3
wait_for "the icon's menu shows" menu_shown
read -r x y <<<"$(menu_point top)"
xdotool mousemove "$x" "$y" click 1
wait_for "the window is restored from the menu" main_shown
shown_again
wait_for "the icon leaves the tray" icon_gone
echo "tray: minimised, docked, restored from the icon's menu"

# 2. A double click on the icon.
minimise
read -r x y <<<"$(icon_centre)"
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
wait_for "the window is restored by a double click" main_shown
shown_again
wait_for "the icon leaves the tray" icon_gone
echo "tray: restored by a double click"

# 3. The icon's menu, "Exit".
minimise
read -r x y <<<"$(icon_centre)"
xdotool mousemove "$x" "$y" click 3
wait_for "the icon's menu shows" menu_shown
read -r x y <<<"$(menu_point bottom)"
xdotool mousemove "$x" "$y" click 1
ended() { ! kill -0 "$zandrel" 2>/dev/null; }
wait_for "the program ends from the menu" ended
status=0
wait "$zandrel" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^games 0, high score 0, tokens 0$' "$work/out.txt" || fail "no statistics line at the end"
echo "tray: ended from the icon's menu"
