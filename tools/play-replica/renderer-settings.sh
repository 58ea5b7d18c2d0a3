#!/usr/bin/env bash
# Plays the replica with the browser's text drawn under each font rendering a player's
# desktop may set through fontconfig (hinting none, slight, full; grey-scale or
# sub-pixel anti-aliasing; no anti-aliasing), and prints one summary line per setting.
#
#   tools/play-replica/renderer-settings.sh --kind arithmetic --count 300 --seed N [--browser firefox] [--layout maximised] [--inspect BIN] [--out DIR] [--only SETTING]
#
# Every setting records its own screens from the same seed, so the lines compare the
# renderings of the same puzzles. The frames and readings stay under DIR/<setting>.
# Exit status 1 when a setting's run clicked a wrong answer or failed, after all of them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="" only="" pass=() status=0
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) pass+=("$1"); shift ;;
  esac
done
[ -n "$out" ] || out="$(mktemp -d /tmp/zandrel-renderers.XXXXXX)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"  # absolute: the browsers need not start in this folder

# name  antialias  hintstyle  rgba
settings=(
  "grey-hintnone    true  hintnone    none"
  "grey-hintslight  true  hintslight  none"
  "grey-hintfull    true  hintfull    none"
  "subpixel-slight  true  hintslight  rgb"
  "subpixel-full    true  hintfull    rgb"
  "mono-hintfull    false hintfull    none"
)

if [ -n "$only" ] && ! printf '%s\n' "${settings[@]}" | grep -q "^$only "; then
  echo "no setting named $only" >&2
  exit 2
fi

for line in "${settings[@]}"; do
  read -r name aa hint rgba <<<"$line"
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  dir="$out/$name"
  mkdir -p "$dir"
  cat >"$dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>$aa</bool></edit>
    <edit name="hinting" mode="assign"><bool>$([ "$hint" = hintnone ] && echo false || echo true)</bool></edit>
    <edit name="hintstyle" mode="assign"><const>$hint</const></edit>
    <edit name="rgba" mode="assign"><const>$rgba</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
EOF
  FONTCONFIG_FILE="$dir/fonts.conf" node "$here/play-replica.mjs" "${pass[@]}" --out "$dir" >"$dir/log.txt" 2>&1 || status=1
  exact="$(node -e '
    const fs = require("fs"), path = require("path"), dir = process.argv[1];
    let n = 0, same = 0;
    for (const f of fs.readdirSync(dir).filter((f) => f.endsWith(".zandrel.json"))) {
      const truth = JSON.parse(fs.readFileSync(path.join(dir, f.replace(".zandrel.json", ".json")), "utf8"));
      const read = (JSON.parse(fs.readFileSync(path.join(dir, f), "utf8")).reading || {}).text;
      if (truth.text === undefined) continue;
      n += 1; if (read === truth.text) same += 1;
    }
    console.log(`${same} of ${n} texts read exactly`);' "$dir")"
  printf '%-17s %s; %s\n' "$name" "$(grep -E '^[0-9]+ correct, ' "$dir/log.txt" | tail -n 1)" "$exact"
done
echo "Frames, readings and logs in $out"
exit "$status"
