#!/usr/bin/env bash
# Zandrel playing the game replica live: a real browser on an X display, Zandrel's play
# cycle on the same display switching automatic play on, the replica judging every
# click. Prints what Zandrel saw and did, and the replica's verdicts.
#   scripts/live-replica.sh            (GAMES=3 SEED=<random> SECONDS_MAX=600 OUT=<folder>
#                                       BUILD=build/default BROWSER=chromium|firefox SCALE=100 FRONT=window|console)
# FRONT=window runs the program itself, zandrel, its window beside the browser's
# (the default when it was built); FRONT=console runs zandrel-live, the same play
# cycle without a window, its texts on the terminal.
# Uses the display in DISPLAY when there is one, else a fresh Xvfb. Everything it
# starts is stopped at the end, on Ctrl+C too.
#
# AUTOPLAY=0 leaves automatic play off: Zandrel only monitors (and shows hints) until
# SECONDS_MAX.
# HOLD_AFTER=S holds the mouse button down for 4 s on the bare screen S seconds into
# the run, as a player stops automatic play; the summary counts clicks after it.
# COVER_AFTER=S puts a window of the harness's own (tools/live/cover.cpp) over the
# browser S seconds into the run, for COVER_SECONDS (default 8): it shows what the
# browser showed, so Zandrel goes on reading the board, and records every press it
# receives. The summary says "clicks on the cover: N" and how play went on after it;
# the run fails unless N is 0.
# The summary (also summary.json in the folder) gives the verdicts by round kind, the
# clicks off the board, Play Again presses, the time from a round's screen to the first
# click, and Zandrel's CPU use and resident memory sampled every 5 s.
#
# MONITORS=2 plays on a fresh display of two monitors side by side (Xorg's dummy
# driver, scripts/with-two-monitors.sh), the browser on the second monitor, right of the
# primary, and Zandrel's window on the primary. The summary says on which monitor the
# browser stood, and the run fails unless it was the second.
#
# SCALE plays on a display scaled to that many percent, as a desktop sets it: the
# X resource Xft.dpi, which Zandrel and Firefox read, and Chromium's device scale.
# SCALE_UNTOLD=1 scales the browser alone (Firefox by its own setting), so that
# Zandrel has to tell the scale from the page.
#
# SESSION=wayland plays in a headless Wayland session instead (scripts/wayland-session.sh,
# as an unprivileged user when run as root): the browser a native Wayland client,
# Zandrel seeing the shared monitor through the screen-cast portal and clicking through
# the compositor's virtual pointer. HOLD_AFTER and COVER_AFTER are X11's alone there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

monitors=${MONITORS:-1}
[[ $monitors == 1 || $monitors == 2 ]] || { echo "MONITORS must be 1 or 2" >&2; exit 2; }
if [[ $monitors == 2 && -z ${ZANDREL_TWO_MONITORS:-} ]]; then
  [[ ${SCALE:-100} == 100 ]] || { echo "MONITORS=2 plays at SCALE=100 only" >&2; exit 2; }
  # The run again, on a display of its own with two monitors.
  env -u DISPLAY SECOND_MONITOR=right scripts/with-two-monitors.sh "$0" "$@" || status=$?
  [[ ${status:-0} == 77 ]] && echo "MONITORS=2 needs Xorg's dummy driver and xrandr (scripts/install-deps.sh)" >&2
  exit "${status:-0}"
fi

session=${SESSION:-x11}
[[ $session == x11 || $session == wayland ]] || { echo "SESSION must be x11 or wayland" >&2; exit 2; }
if [[ $session == wayland && -z ${WAYLAND_DISPLAY:-} ]]; then
  export OUT=${OUT:-$(mktemp -d /tmp/zandrel-live.XXXXXX)}
  export LOGS=${LOGS:-$OUT/session}
  export WAYLAND_SIZE=${WAYLAND_SIZE:-$((1366 * ${SCALE:-100} / 100))x$((768 * ${SCALE:-100} / 100))}
  exec scripts/wayland-session.sh "$0"
fi

games=${GAMES:-3}
seed=${SEED:-$((RANDOM * 32768 + RANDOM))}
limit=${SECONDS_MAX:-600}
browser=${BROWSER:-chromium}
scale=${SCALE:-100}
untold=${SCALE_UNTOLD:-0}
build=${BUILD:-build/default}
front=${FRONT:-window}
autoplay=(--autoplay)
[[ ${AUTOPLAY:-1} == 0 ]] && autoplay=()
[[ -x $build/app/qt/zandrel ]] || front=console
[[ $session == wayland ]] && front=console
[[ $scale =~ ^[1-9][0-9]{1,2}$ ]] || { echo "SCALE must be a percentage such as 125" >&2; exit 2; }
[[ $browser == chromium || $browser == firefox ]] || { echo "BROWSER must be chromium or firefox" >&2; exit 2; }
factor=$(awk -v s="$scale" 'BEGIN { printf "%g", s / 100 }')
out=${OUT:-$(mktemp -d /tmp/zandrel-live.XXXXXX)}
mkdir -p "$out"

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # The browser's helper processes may still be writing into the profile as they exit:
  # its removal is tried again, and a leftover never fails the run.
  if [[ -n ${profile:-} ]]; then
    for _ in 1 2 3 4 5; do
      rm -rf "$profile" 2>/dev/null && break
      sleep 1
    done
  fi
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ $session == x11 && -z ${DISPLAY:-} ]]; then
  mkfifo "$out/displayfd"
  # A scaled display has as many more screen pixels.
  Xvfb -displayfd 3 -screen 0 "$((1366 * scale / 100))x$((768 * scale / 100))x24" -nolisten tcp -noreset 3>"$out/displayfd" 2>"$out/xvfb.log" &
  pids+=($!)
  export DISPLAY=":$(head -n 1 "$out/displayfd")"
fi

# The replica's server on a free loopback port; it appends every report to the file.
REPLICA_REPORT="$out/report.jsonl" node replica/server.mjs 0 >"$out/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q 'replica at' "$out/server.log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$out/server.log" | head -n 1)
[[ -n $url ]] || { echo "the replica's server did not start" >&2; cat "$out/server.log" >&2; exit 1; }

# The display's scale, as desktops publish it to X clients.
if [[ $session == x11 && $untold != 1 ]]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$((scale * 96 / 100))"
fi

# Where the browser opens: the second monitor when there are two (right of the primary,
# which starts at 0, 0), else the screen's corner.
browser_x=0
[[ $monitors == 2 ]] && browser_x=${ZANDREL_TWO_MONITORS%x*}

# A quiet, offline browser with a fresh profile, its page area 848 x 600 at 100 %.
profile=$(mktemp -d /tmp/zandrel-profile.XXXXXX)
page="$url?seed=$seed&report=1"
if [[ $browser == chromium ]]; then
  flags=(--no-first-run --disable-background-networking --disable-component-update --disable-sync --disable-quic
         --disable-gpu --force-device-scale-factor="$factor" --force-color-profile=srgb --test-type
         --user-data-dir="$profile" --window-position="$browser_x",0 --window-size=848,600)
  [[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)
  [[ $session == wayland ]] && flags+=(--ozone-platform=wayland)
  chromium "${flags[@]}" --app="$page" >"$out/browser.log" 2>&1 &
else
  [[ $untold == 1 ]] && echo "user_pref(\"layout.css.devPixelsPerPx\", \"$factor\");" >"$profile/user.js"
  cat >>"$profile/user.js" <<PREFS
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
PREFS
  # Without a window manager Firefox opens wider than the screen: the kiosk mode fills
  # the screen instead, the page marker at its right edge.
  [[ $session == wayland ]] && wayland_firefox=1 || wayland_firefox=0
  MOZ_ENABLE_WAYLAND=$wayland_firefox firefox-esr --no-remote --profile "$profile" --kiosk "$page" >"$out/browser.log" 2>&1 &
fi
pids+=($!)
if [[ $monitors == 2 && $browser == firefox ]]; then
  # Firefox opens where it likes; its kiosk window is moved to the second monitor.
  (xdotool search --sync --onlyvisible --class firefox | head -n 1 | xargs -r -I{} xdotool windowmove {} "$browser_x" 0) \
    >/dev/null 2>&1 &
fi

if [[ $front == window ]]; then
  # Right of the browser's window, so that it never covers the game.
  "$build/app/qt/zandrel" -geometry +"$((870 * scale / 100))"+40 "${autoplay[@]}" --games "$games" --quit-after "$limit" \
    --screenshot "$out/zandrel-window.png" > >(tee "$out/zandrel.log") 2>&1 &
else
  "$build/tools/live/zandrel-live" "${autoplay[@]}" --speed 1 --games "$games" --seconds "$limit" > >(tee "$out/zandrel.log") &
fi
live=$!
pids+=($live)
if [[ $session == x11 && -n ${COVER_AFTER:-} ]]; then
  [[ $browser == chromium ]] && cover_class=chrom || cover_class=firefox
  : >"$out/cover.txt"
  (sleep "$COVER_AFTER" && exec "$build/tools/live/zandrel-cover" --log "$out/cover.txt" \
    --seconds "${COVER_SECONDS:-8}" --class "$cover_class") >"$out/cover.log" 2>&1 &
  pids+=($!)
fi
# Zandrel's CPU time (clock ticks) and resident memory, sampled with the screenshots.
sample() {
  local stat
  stat=$(cat "/proc/$live/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  read -r -a f <<<"$stat"
  echo "$(date +%s.%N) $((f[11] + f[12])) $(awk '/^VmRSS/ {print $2}' "/proc/$live/status" 2>/dev/null)" >>"$out/usage.txt"
}
# Which monitor the browser's window stands on, by its centre, once it is mapped: the
# summary reports it.
where_browser() {
  [[ $monitors == 2 ]] || return 0
  [[ -s $out/monitors.txt ]] && return 0
  local id geometry x y class=firefox
  [[ $browser == chromium ]] && class=chromium
  id=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1) || return 0
  [[ -n $id ]] || return 0
  geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || return 0
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$' <<<"$geometry")"
  x=$((X + WIDTH / 2)) y=$((Y + HEIGHT / 2))
  # xrandr --listmonitors: " 0: +*name 1280/338x800/211+0+0  name", numbered from 1 here.
  xrandr --listmonitors | awk -v x="$x" -v y="$y" '
    /^ *[0-9]+:/ { n++; split($3, g, /[\/x+]/); mw = g[1]; mh = g[3]; mx = g[5]; my = g[6]
                   if (x >= mx && x < mx + mw && y >= my && y < my + mh) at = n }
    END { print "monitors " n; print "browser " (at ? at : 0) }' >"$out/monitors.txt"
}
[[ $monitors == 2 ]] && : >"$out/monitors.txt"
started=$(date +%s)
shot=0
held=0
while kill -0 "$live" 2>/dev/null; do
  sleep 5
  where_browser
  sample
  if [[ $session == wayland ]]; then
    grim "$out/desktop-$(printf %03d $shot).png" 2>/dev/null || true
  else
    "$build/tools/live/zandrel-screenshot" "$out/desktop-$(printf %03d $shot).png" 2>/dev/null || true
  fi
  shot=$((shot + 1))
  # HOLD_AFTER: the player holds the mouse button down for 4 s on the bare screen,
  # which stops automatic play; nothing may be clicked after it.
  if [[ $session == x11 && -n ${HOLD_AFTER:-} && $held == 0 && $(($(date +%s) - started)) -ge $HOLD_AFTER ]]; then
    held=1
    xdotool mousemove "$((1360 * scale / 100))" "$((760 * scale / 100))" mousedown 1
    sleep 4
    xdotool mouseup 1
    echo "$(date +%s%3N)" >"$out/hold-released.txt"
  fi
done
wait "$live" || true

echo "the replica's verdicts (seed $seed), by round:"
summary_status=0
node scripts/live-summary.mjs "$out" || summary_status=$?
# The screenshots as one contact sheet.
shots=("$out"/desktop-*.png)
[[ -e ${shots[0]} ]] && /usr/bin/python3 scripts/contact-sheet.py "$out/contact-sheet.png" "${shots[@]}" || true
echo "screenshots (contact-sheet.png), logs and the replica's report in $out"
exit $summary_status
