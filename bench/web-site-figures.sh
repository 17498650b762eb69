#!/usr/bin/env bash
# Figures of the static site: its transfer size gzipped (the whole site and
# the game's module), and in Debian's chromium (bench/site_figures.js) the
# time from a click to the first picture and to the name prompt, the tab's
# processor time and memory, how late the game's waits wake, and how close
# pictures come to their tones, beside the page a server sends.
# Needs the default build; builds the site.
#   bash bench/web-site-figures.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-site.sh >/dev/null
site=build/web-site

whole=0
for file in "$site"/*; do
  whole=$((whole + $(gzip -9c "$file" | wc -c)))
done
module=$(($(gzip -9c "$site/game.wasm" | wc -c) + $(gzip -9c "$site/game.js" | wc -c)))
echo "static site: $(ls "$site" | wc -l) files, $((whole / 1024)) KB gzipped (the game's module $((module / 1024)) KB," \
  "game.wasm $(($(stat -c %s "$site/game.wasm") / 1024)) KB before)"

browser=tests/frontends/web/browser
(cd "$browser" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
served_log="$(mktemp)"
python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$served_log.static" 2>/dev/null &
static=$!
./build/default/gourd-feud --serve 127.0.0.1:0 >"$served_log" &
server=$!
trap 'kill $static $server 2>/dev/null; rm -f "$served_log" "$served_log.static"' EXIT
for _ in $(seq 100); do
  grep -q 'serving games at' "$served_log" && grep -q ' port ' "$served_log.static" && break
  sleep 0.1
done
site_address="http://127.0.0.1:$(grep -o ' port [0-9]*' "$served_log.static" | head -1 | cut -d' ' -f3)/"
served_address="$(grep -o 'http://[^/ ]*/' "$served_log" | head -1)"
GOURD_SITE="$site_address" GOURD_SERVED="$served_address" GOURD_RUNS="${1:-5}" \
  NODE_PATH="$PWD/$browser/node_modules" node bench/site_figures.js
