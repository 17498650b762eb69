#!/usr/bin/env bash
# The web game in a real browser: Debian's chromium driven by playwright-core
# from the npm lockfile (no browser is downloaded), on the server alone and
# through Debian's nginx with TLS in front of two servers. Needs the default
# build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=tests/frontends/web/browser
(cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
expected="$(mktemp -d)"
trap 'rm -rf "$expected"' EXIT
./build/default/tests/frontends/web/gourd-web-title "$expected"
# The fanfare's sound as the export makes it: a game that ends at the name prompt.
printf 'QUIT\n' >"$expected/quit.keys"
./build/default/tools/replay/gourd-replay --keys "$expected/quit.keys" --wav "$expected/fanfare.wav" >/dev/null
cd "$dir"
GOURD_FEUD="$PWD/../../../../build/default/gourd-feud" GOURD_EXPECTED="$expected" node --test --test-reporter=tap browser.test.js proxy.test.js
