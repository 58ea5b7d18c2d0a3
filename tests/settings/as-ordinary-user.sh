#!/bin/sh
# Runs the given GoogleTest cases as an ordinary user: root writes into read-only
# folders and files, so tests of those must not run as root (where CI runs). As root
# the cases run as "nobody"; they must then really run, not skip.
# Usage: as-ordinary-user.sh test-binary gtest-filter
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$1" --gtest_filter="$2"
fi
# A copy that "nobody" can run wherever the build lies.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
chmod 755 "$copy"
cp "$1" "$copy/tests"
out=$(cd / && setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$copy/tests" --gtest_filter="$2" 2>&1) || {
  echo "$out"
  exit 1
}
echo "$out"
if echo "$out" | grep -q "SKIPPED"; then
  echo "skipped as nobody too" >&2
  exit 1
fi
