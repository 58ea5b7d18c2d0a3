#!/usr/bin/env bash
# The main job as a test: Zandrel's program playing the replica live on a fresh Xvfb,
# one game in Chromium with the player holding the mouse button down part-way (which
# stops automatic play), one whole game in Firefox ESR on the second of two monitors
# (Xorg's dummy driver, the monitor right of the primary), and one in Firefox ESR on a
# display scaled to 150 % (no zoom level draws the page one to one there: it is read
# sampled). Every run: no wrong answer, no click off the board, at least one round
# answered, nothing left running; the Chromium run: no click after the hold; the
# Firefox runs: "Play Again" pressed; and Zandrel's counted games, best score and
# tokens equal to what the replica showed. A fourth run covers the browser with another
# window for a while in the middle of a Chromium game: the cover must get no click, and
# play must go on after it. Then one game in Chromium in a headless Wayland session
# (LIVE_WAYLAND=0 leaves it out, LIVE_X11=0 the X11 ones; LIVE_WAYLAND_FIREFOX=1 adds
# one in Firefox ESR), with the same checks.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${BUILD:-build/default}
work=$(mktemp -d /tmp/zandrel-live-test.XXXXXX)
status=0

check() {  # check NAME RUN_FOLDER JS_CONDITION
  node -e '
    const s = JSON.parse(require("fs").readFileSync(process.argv[1] + "/summary.json", "utf8"));
    const correct = Object.values(s.kinds).reduce((n, k) => n + k.correct, 0);
    const ok = eval(process.argv[2]);
    console.log((ok ? "ok:   " : "FAIL: ") + process.argv[3] + "  " + process.argv[2]);
    process.exit(ok ? 0 : 1);
  ' "$2" "$3" "$1" || status=1
}

run() {  # [MONITORS=2] run NAME BROWSER SEED [HOLD_AFTER] [SCALE FRONT] [COVER_AFTER] [SESSION]
  local dir="$work/$1"
  env -u DISPLAY -u WAYLAND_DISPLAY OUT="$dir" BROWSER="$2" SEED="$3" GAMES=1 SECONDS_MAX=240 ${4:+HOLD_AFTER=$4} \
    ${5:+SCALE=$5} ${6:+FRONT=$6} ${7:+COVER_AFTER=$7} ${8:+SESSION=$8} ${MONITORS:+MONITORS=$MONITORS} \
    scripts/live-replica.sh >"$dir.log" 2>&1 || { echo "FAIL: $1 run"; tail -20 "$dir.log"; status=1; return; }
  sed -n '/the replica.s verdicts/,$p' "$dir.log"
  check "$1" "$dir" 's.wrong === 0 && s.offBoard === 0 && correct >= 1'
  # Zandrel's statistics are the replica's: the games, the best score and the tokens
  # its results screens showed.
  check "$1" "$dir" 's.zandrel !== null && JSON.stringify(s.zandrel) === JSON.stringify(s.replica)'
  # Nothing the run started lives on: its browser profile and Zandrel's processes, this
  # user's and the Wayland session's user's (another person's browser may run beside
  # the test).
  local owners
  owners=$(id -u)
  id -u zandrel-wl >/dev/null 2>&1 && owners+=",$(id -u zandrel-wl)"
  if pgrep -u "$owners" -f "$dir|zandrel-profile|app/qt/zandrel " >/dev/null; then
    echo "FAIL: $1 left processes running"; pgrep -u "$owners" -af "$dir|zandrel-profile|app/qt/zandrel "; status=1
  fi
}

if [[ ${LIVE_X11:-1} == 1 ]]; then
# Seed 22002 opens with five rounds Zandrel plays, then a round kind it leaves to the
# player, which holds the rest of the game.
run chromium chromium 22002 15
check chromium "$work/chromium" 's.hold !== null && s.hold.clicksAfter === 0'
MONITORS=2 run firefox firefox 22002
check firefox "$work/firefox" 's.playAgain >= 1 && s.monitors !== null && s.monitors.browserOn === 2'
# On the scaled display the console front plays: the zoom is stepped only with the
# browser in front, and without a window manager the window front's own window keeps
# the front.
run firefox150 firefox 22002 "" 150 console
check firefox150 "$work/firefox150" 's.playAgain >= 1'
# Seed 22014 opens with eight rounds Zandrel plays: the cover, 12 s in, stands over one
# of them, and rounds follow it. The console front prints the state texts, so the
# summary tells whether "Game covered" showed.
run cover chromium 22014 "" "" console 12
check cover "$work/cover" 's.cover !== null && s.cover.stood && s.cover.clicks === 0 && s.cover.correctAfter >= 1'
fi
# A headless Wayland session (scripts/wayland-session.sh): both browsers as native
# Wayland clients, Zandrel seeing the monitor through the screen-cast portal.
if [[ ${LIVE_WAYLAND:-1} == 1 ]]; then
  # The session's user must be able to write the run folders.
  chmod 755 "$work"
  run wayland-chromium chromium 22014 "" "" "" "" wayland
  check wayland-chromium "$work/wayland-chromium" 's.playAgain >= 1'
  # Firefox draws a new screen there only after a second or more at times (without a
  # GPU, beside other work), and Zandrel presses a control again that it still sees:
  # docs/wayland.md. LIVE_WAYLAND_FIREFOX=1 plays it all the same.
  if [[ ${LIVE_WAYLAND_FIREFOX:-0} == 1 ]]; then
    run wayland-firefox firefox 22014 "" "" "" "" wayland
    check wayland-firefox "$work/wayland-firefox" 's.playAgain >= 1'
  fi
fi
echo "logs in $work"
exit $status
