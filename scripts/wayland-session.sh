#!/usr/bin/env bash
# Runs a command inside a fresh, headless Wayland session that needs nobody at the
# screen, and ends the session afterwards:
#   scripts/wayland-session.sh command [args...]
# The session: a private D-Bus session bus, PipeWire and WirePlumber, sway on its
# headless backend (one output, drawn without a GPU), and the desktop portals with the
# wlroots backend set to share that output without asking. The command gets
# WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and XDG_CURRENT_DESKTOP,
# and no DISPLAY.
#
# sway refuses to run as root: as root, the session and the command run as an
# unprivileged user made for it (WAYLAND_USER, default zandrel-wl). The command's
# files must then be readable by that user; OUT (when set) is made theirs.
# WAYLAND_SIZE sets the output's size (default 1920x1080); LOGS a folder for the
# session's logs (default: a fresh one under /tmp).
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 command [args...]" >&2; exit 2; }
script=$(readlink -f "$0")

if [[ $(id -u) -eq 0 && ${WAYLAND_SESSION_INNER:-} != 1 ]]; then
  user=${WAYLAND_USER:-zandrel-wl}
  id -u "$user" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$user"
  [[ -n ${OUT:-} ]] && mkdir -p "$OUT" && chown -R "$user" "$OUT"
  [[ -n ${LOGS:-} ]] && mkdir -p "$LOGS" && chown -R "$user" "$LOGS"
  home=$(getent passwd "$user" | cut -d: -f6)
  # The caller's settings pass through; what belongs to root's own session does not.
  exec runuser -u "$user" -- env -u DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
    -u WAYLAND_DISPLAY HOME="$home" USER="$user" LOGNAME="$user" WAYLAND_SESSION_INNER=1 "$script" "$@"
fi

unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
size=${WAYLAND_SIZE:-1920x1080}
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "WAYLAND_SIZE must be WIDTHxHEIGHT" >&2; exit 2; }
logs=${LOGS:-$(mktemp -d /tmp/zandrel-wayland.XXXXXX)}
mkdir -p "$logs"
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/zandrel-runtime.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
# The portals' configuration lives in a private config folder too.
export XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config"
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # The document portal, started by the bus, may leave its mount behind.
  fusermount3 -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || fusermount -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# sway: one headless output of the size, no bar, no borders; the program's own window
# floats at the right edge instead of taking half of the screen from the browser.
mkdir -p "$XDG_CONFIG_HOME/sway" "$XDG_CONFIG_HOME/xdg-desktop-portal-wlr"
cat >"$XDG_CONFIG_HOME/sway/config" <<CONFIG
output HEADLESS-1 mode ${size} position 0 0 scale 1
xwayland disable
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id="^zandrel$"] floating enable, move position $((${size%x*} - 420)) 40
CONFIG
# The wlroots portal shares the only output and asks nobody.
cat >"$XDG_CONFIG_HOME/xdg-desktop-portal-wlr/config" <<CONFIG
[screencast]
output_name=HEADLESS-1
chooser_type=none
max_fps=30
CONFIG

WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway --config "$XDG_CONFIG_HOME/sway/config" >"$logs/sway.log" 2>&1 &
pids+=($!)
socket=
for _ in $(seq 100); do
  socket=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* 2>/dev/null | grep -v lock | head -n 1) || true
  [[ -n $socket ]] && break
  sleep 0.1
done
[[ -n $socket ]] || { echo "sway did not start" >&2; cat "$logs/sway.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
export SWAYSOCK

# The session bus; the portals and PipeWire find each other on it.
dbus-daemon --session --nofork --nopidfile --print-address=3 --address="unix:path=$XDG_RUNTIME_DIR/bus" \
  3>"$XDG_RUNTIME_DIR/bus-address" >"$logs/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s $XDG_RUNTIME_DIR/bus-address ]] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$XDG_RUNTIME_DIR/bus-address")
[[ -n $DBUS_SESSION_BUS_ADDRESS ]] || { echo "the session bus did not start" >&2; exit 1; }

pipewire >"$logs/pipewire.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -S $XDG_RUNTIME_DIR/pipewire-0 ]] && break; sleep 0.1; done
wireplumber >"$logs/wireplumber.log" 2>&1 &
pids+=($!)
# The compositor draws without a GPU: the portal is shown the screen-copy version that
# copies into shared memory (tools/wayland/screencopy_cap.cpp).
cap=${BUILD:-build/default}/tools/wayland/libzandrel-screencopy-cap.so
[[ -f $cap ]] || { echo "$cap is missing: build the project first" >&2; exit 1; }
env LD_PRELOAD="$(readlink -f "$cap")" ${PORTAL_WLR_ENV:-} /usr/libexec/xdg-desktop-portal-wlr -l ${PORTAL_LOG_LEVEL:-INFO} >"$logs/portal-wlr.log" 2>&1 &
pids+=($!)
/usr/libexec/xdg-desktop-portal -r >"$logs/portal.log" 2>&1 &
pids+=($!)
# The portal is ready when it owns its name on the bus.
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.1
done

status=0
"$@" || status=$?
exit $status
