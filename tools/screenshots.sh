#!/usr/bin/env bash
# Regenerates the README's pictures (doc/screens/*.svg) from gourd-replay
# transcripts of the real game, as listed in tools/screenshots/pictures.txt.
# With --check, draws them into a scratch folder instead and fails if any
# differs from the picture in doc/screens/, so the pictures cannot drift.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v python3 >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq python3
fi
cmake --preset default >/dev/null
cmake --build --preset default --target gourd-replay >/dev/null

out=doc/screens
if [ "${1:-}" = "--check" ]; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out" build/screens
while read -r name keys time at nth; do
  case "$name" in '' | '#'*) continue ;; esac
  transcript="build/screens/${keys%.keys}-$time.jsonl"
  # The transcript ends where the key script does: that is expected.
  build/default/tools/replay/gourd-replay --keys "tools/screenshots/$keys" --time "$time" --clears >"$transcript"
  python3 tools/screenshots/render_svg.py "$transcript" "$at" "$nth" "$out/$name.svg" --title "gourd-feud: $name"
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
