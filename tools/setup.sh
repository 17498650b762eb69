#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any is missing.
set -euo pipefail
packages=(
  # building
  cmake ninja-build g++ pkg-config dpkg-dev file
  # the game's libraries, and the font its pictures are drawn in
  libncurses-dev ncurses-term libsdl2-dev libasound2-dev libfreetype-dev zlib1g-dev fonts-pc
  # tests, benchmarks, fuzzers
  googletest libgtest-dev libbenchmark-dev tmux clang libclang-rt-14-dev
  # the export tests read asciicast files as JSON
  nlohmann-json3-dev
  # the web front end's server, the browser its test drives, and the proxy
  # with TLS the test puts in front of two servers
  libboost-dev chromium nginx openssl
  # the game for the browser (WebAssembly, tools/web-site.sh), and the page's
  # speaker, the game's synthesiser (without it the served page plays the
  # browser's own oscillators)
  emscripten
  # the window's tests: a virtual desktop with a window manager, keys, screenshots
  xvfb openbox xdotool x11-apps x11-utils x11-xserver-utils
  # checking the Debian package, its desktop entry and its AppStream metadata,
  # and its systemd unit (systemd-analyze, and man for the unit's manual page)
  lintian desktop-file-utils appstream systemd man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The browser test's driver runs on node with npm: Debian's, unless the
# machine has a node of its own already.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
