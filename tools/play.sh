#!/usr/bin/env bash
# Installs what playing needs if it is missing, builds the game alone, and
# starts it with the arguments given (for example --window). Says each step
# on standard error, the build's own progress too.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf 'play.sh: %s\n' "$*" >&2; }
say "checking the Debian packages the game needs"
bash tools/setup.sh play >&2
say "configuring the build (build/play)"
cmake --preset play >/dev/null
say "building the game (a first build takes a few minutes)"
cmake --build --preset play >&2
say "starting the game"
exec ./build/play/gourd-feud "$@"
