#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with the arguments given
# (for example --window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
exec ./build/default/gourd-feud "$@"
