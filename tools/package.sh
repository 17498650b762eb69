#!/usr/bin/env bash
# Builds the Debian package of the game and checks what it installs: the
# game and gourd-replay in the games directory, the window's module in the
# game's own folder under lib/games, their manual pages in
# section 6, the server's systemd unit (checked by systemd-analyze, and its
# exposure rated), the desktop entry, the AppStream metadata, the icons, the
# copyright and changelog, the static site for a host to copy, and a game
# that answers --version. Also checks a plain `cmake --install` into a
# scratch prefix, validates the desktop entry and the metadata there, and
# runs lintian on the package, which must show no error or warning. Prints
# the package's file name.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
bash tools/web-site.sh >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
installed=(
  games/gourd-feud
  games/gourd-replay
  lib/games/gourd-feud/gourd-feud-window.so
  lib/systemd/system/gourd-feud.service
  share/man/man6/gourd-feud.6.gz
  share/man/man6/gourd-replay.6.gz
  share/applications/invalid.gourd_feud.GourdFeud.desktop
  share/metainfo/invalid.gourd_feud.GourdFeud.metainfo.xml
  share/doc/gourd-feud/copyright
  share/doc/gourd-feud/changelog.gz
  share/gourd-feud/web-site/index.html
  share/gourd-feud/web-site/game.wasm
  share/gourd-feud/web-site/offline.js
)
for size in 16 24 32 48 64 128 256; do installed+=("share/icons/hicolor/${size}x$size/apps/gourd-feud.png"); done
cmake --install build/default --prefix "$scratch/prefix" >/dev/null
for file in "${installed[@]}"; do
  [ -f "$scratch/prefix/$file" ] || { echo "cmake --install did not install $file" >&2; exit 1; }
done
"$scratch/prefix/games/gourd-feud" --version
desktop-file-validate "$scratch/prefix/share/applications/"*.desktop
appstreamcli validate --no-net "$scratch/prefix/share/metainfo/"*.metainfo.xml

rm -rf build/default/package
(cd build/default && cpack >/dev/null)
deb="$(ls build/default/package/*.deb)"
contents="$(dpkg-deb --contents "$deb")"
for file in "${installed[@]}"; do
  file="./usr/${file}"
  grep -q " $file\$" <<<"$contents" || { echo "$deb lacks $file" >&2; exit 1; }
done
# The service's unit as the package has it, checked against the package's
# own program and manual page (the package is not installed here), and the
# exposure systemd rates it at.
unpacked="$scratch/deb"
dpkg-deb -x "$deb" "$unpacked"
sed "s|/usr/games/gourd-feud|$unpacked/usr/games/gourd-feud|" "$unpacked/usr/lib/systemd/system/gourd-feud.service" \
  >"$scratch/gourd-feud.service"
MANPATH="$unpacked/usr/share/man" systemd-analyze verify "$scratch/gourd-feud.service"
exposure="$(systemd-analyze security --offline=yes "$scratch/gourd-feud.service" | grep -o 'Overall exposure level.*')"
# Root or not, lintian's report is the same; only its remark about root is left out.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "package: $deb ($(dpkg-deb --field "$deb" Depends)), lintian clean"
echo "package: systemd-analyze verify clean; ${exposure/gourd-feud.service/the unit}"
