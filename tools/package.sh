#!/usr/bin/env bash
# Builds the Debian package of the game and checks what it installs: the
# game in the games directory, the manual page in section 6, and a game that
# answers --version. Also checks a plain `cmake --install` into a scratch
# prefix. Prints the package's file name.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake --install build/default --prefix "$scratch/prefix" >/dev/null
for file in games/gourd-feud share/man/man6/gourd-feud.6.gz; do
  [ -f "$scratch/prefix/$file" ] || { echo "cmake --install did not install $file" >&2; exit 1; }
done
"$scratch/prefix/games/gourd-feud" --version

rm -rf build/default/package
(cd build/default && cpack >/dev/null)
deb="$(ls build/default/package/*.deb)"
contents="$(dpkg-deb --contents "$deb")"
for file in ./usr/games/gourd-feud ./usr/share/man/man6/gourd-feud.6.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "$deb lacks $file" >&2; exit 1; }
done
echo "package: $deb ($(dpkg-deb --field "$deb" Depends))"
