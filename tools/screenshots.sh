#!/usr/bin/env bash
# Regenerates the README's pictures (doc/screens/*.png): exact 640 x 350
# frames that gourd-replay draws through the game's rasteriser while it
# replays key scripts, as listed in tools/screenshots/pictures.txt.
# With --check, draws them into a scratch folder instead and fails if any
# differs from the picture in doc/screens/, so the pictures cannot drift.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target gourd-replay >/dev/null

out=doc/screens
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ "${1:-}" = "--check" ]; then
  out="$scratch/check"
fi
mkdir -p "$out"
while read -r name keys time at nth; do
  case "$name" in '' | '#'*) continue ;; esac
  frames="$scratch/${keys%.keys}-$time"
  if [ ! -d "$frames" ]; then
    mkdir -p "$frames"
    # The transcript ends where the key script does: that is expected.
    build/default/tools/replay/gourd-replay --keys "tools/screenshots/$keys" --time "$time" --clears \
      --png "$frames" >/dev/null
  fi
  frame="$(find "$frames" -name "*-$at.png" | sort | sed -n "${nth}p")"
  [ -n "$frame" ] || { echo "pictures: $keys shows no screen $nth at $at" >&2; exit 1; }
  cp "$frame" "$out/$name.png"
done <tools/screenshots/pictures.txt

if [ "$out" != doc/screens ]; then
  if diff -r "$out" doc/screens >/dev/null; then
    echo "pictures: $(ls "$out" | wc -l) up to date"
  else
    echo "pictures: doc/screens differs from the game; run bash tools/screenshots.sh" >&2
    exit 1
  fi
else
  echo "pictures: $(ls "$out" | wc -l) written to $out"
fi
