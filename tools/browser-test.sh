#!/usr/bin/env bash
# The web game in a real browser: Debian's chromium driven by playwright-core
# from the npm lockfile (no browser is downloaded), on the server alone and
# through Debian's nginx with TLS in front of two servers; with `site`, the
# static site instead (built by tools/web-site.sh), from a plain static file
# server on 127.0.0.1. Needs the default build.
# Usage: tools/browser-test.sh [site]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
dir=tests/frontends/web/browser
[ "${1:-}" = site ] && bash tools/web-site.sh >/dev/null
(cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
expected="$(mktemp -d)"
trap 'rm -rf "$expected"' EXIT
./build/default/tests/frontends/web/gourd-web-title "$expected"
# The fanfare's sound as the export makes it: a game that ends at the name prompt.
printf 'QUIT\n' >"$expected/quit.keys"
./build/default/tools/replay/gourd-replay --keys "$expected/quit.keys" --wav "$expected/fanfare.wav" >/dev/null
export GOURD_FEUD="$root/build/default/gourd-feud" GOURD_EXPECTED="$expected"
cd "$dir"
if [ "${1:-}" = site ]; then
  GOURD_REPLAY="$root/build/default/tools/replay/gourd-replay" GOURD_SITE="$root/build/web-site" \
    node --test --test-reporter=tap site.test.js
else
  node --test --test-reporter=tap browser.test.js proxy.test.js
fi
