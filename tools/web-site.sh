#!/usr/bin/env bash
# Builds the game for the browser and lays out the static site in
# build/web-site/: the page's files and the game's module, nothing else.
# Any static file server serves it, e.g.
#   python3 -m http.server -d build/web-site
# Needs a native build for the hello record (made here if missing) and
# Debian's emscripten (tools/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web-site

cmake --preset default >/dev/null
cmake --build --preset default --target gourd-page-hello-file gourd-page-files gourd-icon-files
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target gourd-feud-page

# Laid out beside the old site and put in its place at once, so that a
# failed build leaves the old site whole.
next="$(mktemp -d build/web-site.XXXXXX)"
trap 'rm -rf "$next"' EXIT
cp build/default/web-page/* "$next/"
cp build/wasm/page/game.js build/wasm/page/game.wasm "$next/"
# The same page, told that its game is its own.
cp src/frontends/web/site/transport.js "$next/"
# What makes the site installable: its manifest, with the desktop's icons
# of the sizes it names.
manifest=src/frontends/web/site/manifest.webmanifest
cp "$manifest" "$next/"
for size in $(sed -n 's/.*"src": "icon-\([0-9]*\)\.png".*/\1/p' "$manifest"); do
  cp "build/default/icons/${size}x${size}/apps/gourd-feud.png" "$next/icon-$size.png"
done
# The service worker keeps every file, and changes whenever one does.
files="$(cd "$next" && ls | sort)"
version="$(cd "$next" && sha256sum $files | sha256sum | cut -c1-16)"
list="$(printf "'%s', " $files)"
sed "s|^const SITE = .*|const SITE = { version: '$version', files: [${list%, }] };|" \
  src/frontends/web/site/offline.js >"$next/offline.js"
chmod 755 "$next"
chmod 644 "$next"/*
rm -rf "$site.old"
if [ -e "$site" ]; then mv "$site" "$site.old"; fi
mv "$next" "$site"
rm -rf "$site.old"
trap - EXIT
echo "The site is in $site ($(du -sk "$site" | cut -f1) KB): serve it with any static file server," \
  "e.g. python3 -m http.server -d $site"
