#!/usr/bin/env bash
# The static site in a real browser: builds it (tools/web-site.sh) and plays
# it from a plain static file server on 127.0.0.1 in Debian's chromium,
# driven by playwright-core from the npm lockfile. Needs the default build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-site.sh >/dev/null
dir=tests/frontends/web/browser
(cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
expected="$(mktemp -d)"
trap 'rm -rf "$expected"' EXIT
./build/default/tests/frontends/web/gourd-web-title "$expected"
# The fanfare's sound as the export makes it: a game that ends at the name prompt.
printf 'QUIT\n' >"$expected/quit.keys"
./build/default/tools/replay/gourd-replay --keys "$expected/quit.keys" --wav "$expected/fanfare.wav" >/dev/null
root="$PWD"
cd "$dir"
GOURD_FEUD="$root/build/default/gourd-feud" GOURD_REPLAY="$root/build/default/tools/replay/gourd-replay" \
  GOURD_SITE="$root/build/web-site" GOURD_EXPECTED="$expected" node --test --test-reporter=tap site.test.js
