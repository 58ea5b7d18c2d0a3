#!/usr/bin/env bash
# Zandrel's main job on the bundled game replica: the replica served on the loopback
# and opened in Chromium on an X display (a fresh Xvfb when none is set), Zandrel's play
# cycle on the same display switching automatic play on, the replica judging every
# click. Prints what Zandrel showed and did and the replica's verdicts by round kind.
#   make run                     three games from a random seed
#   SEED=42 GAMES=1 make run     one game from seed 42
#   BROWSER=firefox SCALE=125 make run   in Firefox, on a display scaled to 125 %
#   COVER_AFTER=20 GAMES=1 make run      another window over the browser 20 s in, for
#                                        8 s: it must get no click (live-replica.sh)
#   MONITORS=2 GAMES=1 make run          on two monitors, the browser on the second
# The recorded, offline form (every screen of a game read from its capture):
#   node tools/play-replica/play-replica.mjs --games 1
set -euo pipefail
cd "$(dirname "$0")/.."
export GAMES=${GAMES:-3}
export SECONDS_MAX=${SECONDS_MAX:-900}
exec scripts/live-replica.sh
