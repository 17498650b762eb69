#!/usr/bin/env bash
# The game built to WebAssembly plays the whole games of tests/wasm/games.txt
# under node, and its transcripts (tones and clears too) and exit statuses
# are the native replay tool's, byte for byte; a recording made by the
# native game (tests/wasm/native.rec) replays the same way. Needs the default build; builds the
# browser's (so that a use the browser's compiler or library lacks fails here).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target gourd-wasm-replay gourd-feud-page >/dev/null
replay=build/default/tools/replay/gourd-replay
wasm=build/wasm/tests/wasm/gourd-wasm-replay.js
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs one input both ways; fails on the first difference.
compare() {
  local name="$1"
  shift
  local native=0 browser=0
  "$replay" "$@" --tones --clears >"$scratch/native.jsonl" 2>/dev/null || native=$?
  node --no-experimental-fetch "$wasm" "$@" --out "$scratch/wasm.jsonl" 2>/dev/null || browser=$?
  if [ "$native" != "$browser" ]; then
    echo "same game: $name ends with status $browser in the browser's build, $native natively" >&2
    exit 1
  fi
  if ! cmp -s "$scratch/native.jsonl" "$scratch/wasm.jsonl"; then
    echo "same game: $name gives another transcript in the browser's build:" >&2
    cmp "$scratch/native.jsonl" "$scratch/wasm.jsonl" >&2 || true
    exit 1
  fi
  echo "same game: $name ($(wc -l <"$scratch/native.jsonl") records)"
}

while read -r keys time; do
  case "$keys" in '' | '#'*) continue ;; esac
  compare "$keys at $time" --keys "$keys" --time "$time"
done <tests/wasm/games.txt
# A recording the native game made in a terminal: its clock readings and
# key times read by the browser's build's own number parsing.
compare tests/wasm/native.rec --recording tests/wasm/native.rec
