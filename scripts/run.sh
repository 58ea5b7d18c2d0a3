#!/usr/bin/env bash
# Zandrel's main job on the bundled game replica: records a fresh game of the replica
# (seed $SEED, a random one by default) in headless Chromium, lets Zandrel read every
# screen as it would on the desktop, and prints what it read, what it would click and
# whether the replica agrees, with a summary by round kind.
#   make run                 a random game
#   SEED=42 GAMES=3 make run three games from seed 42
set -euo pipefail
cd "$(dirname "$0")/.."
args=(--games "${GAMES:-1}")
[[ -n "${SEED:-}" ]] && args+=(--seed "$SEED")
[[ -n "${OUT:-}" ]] && args+=(--out "$OUT")
exec node tools/play-replica/play-replica.mjs "${args[@]}"
