#!/usr/bin/env bash
# Zandrel's main job on the bundled game replica.
set -euo pipefail
echo "The game replica is not bundled yet: nothing to run." >&2
exit 1
