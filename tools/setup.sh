#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: `play` what
# building and playing the game needs, `test` (the default) that and what
# every test, check and benchmark needs.
set -euo pipefail
purpose="${1:-test}"
play_packages=(
  # building
  cmake ninja-build g++ pkg-config
  # the game's libraries, the web server's, and the font its pictures are drawn in
  libncurses-dev ncurses-term libsdl2-dev libasound2-dev libfreetype-dev zlib1g-dev libboost-dev fonts-pc
)
test_packages=(
  # the Debian package's build
  dpkg-dev file
  # the game for the browser (WebAssembly, tools/web-site.sh), and the page's
  # speaker, the game's synthesiser (without it the served page plays the
  # browser's own oscillators)
  emscripten
  # tests, benchmarks, fuzzers, and the format and tidy checks
  googletest libgtest-dev libbenchmark-dev tmux clang libclang-rt-14-dev clang-format clang-tidy
  # the export tests read asciicast files as JSON
  nlohmann-json3-dev
  # the browser the web test drives, and the proxy with TLS the test puts in
  # front of two servers
  chromium nginx openssl
  # the window's tests: a virtual desktop with a window manager, keys, screenshots
  xvfb openbox xdotool x11-apps x11-utils x11-xserver-utils
  # checking the Debian package, its desktop entry and its AppStream metadata,
  # and its systemd unit (systemd-analyze, and man for the unit's manual page)
  lintian desktop-file-utils appstream systemd man-db
)
case "$purpose" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: tools/setup.sh [play|test]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The browser test's driver runs on node with npm: Debian's, unless the
# machine has a node of its own already.
if [ "$purpose" = test ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
