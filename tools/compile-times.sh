#!/bin/bash
# Compile times: a clean build of a preset in a copy of the tree (ccache
# off), every compile timed; prints the slowest files, and the build's
# wall time and the compiles' CPU. It checks nothing.
#   bash tools/compile-times.sh [PRESET] [COUNT]    (default, 10 files)
set -euo pipefail

if [[ -n "${GOURD_COMPILE_TIMES:-}" ]]; then
  # As the compiler's launcher: one compile, and a line of its figures.
  output=unknown
  for ((i = 1; i < $#; i++)); do
    if [[ ${!i} == -o ]]; then
      next=$((i + 1))
      output=${!next}
    fi
  done
  start=$EPOCHREALTIME
  status=0
  "$@" || status=$?
  end=$EPOCHREALTIME
  # The compiler's CPU, as this shell's children's (user and system clock
  # ticks), read without starting another process.
  read -r -a stat </proc/$$/stat
  ticks=$((stat[15] + stat[16]))
  read -r wall cpu < <(awk -v a="$start" -v b="$end" -v t="$ticks" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %.2f\n", b - a, t / hz }')
  echo "$wall $cpu ${output#*CMakeFiles/}" >>"$GOURD_COMPILE_TIMES"
  exit "$status"
fi

preset=${1:-default}
count=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && tar --null -T - -c) | tar -x -C "$copy"
export GOURD_COMPILE_TIMES=$copy/times CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER
cd "$copy"
load=$(cut -d ' ' -f 1-3 /proc/loadavg)
start=$EPOCHREALTIME
if ! { cmake --preset "$preset" -DCMAKE_CXX_COMPILER_LAUNCHER="$root/tools/compile-times.sh" &&
  cmake --build --preset "$preset"; } >build.log 2>&1; then
  tail -n 30 build.log
  exit 1
fi
wall=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
echo "compile times, preset $preset, $(nproc) processors, load before $load:"
awk '{ cpu += $2 } END { printf "  %d compiles, %.0f s of CPU; the build took '"$wall"' s\n", NR, cpu }' "$GOURD_COMPILE_TIMES"
echo "  slowest (wall s, CPU s, object):"
sort -rn "$GOURD_COMPILE_TIMES" | head -n "$count" | sed 's/^/    /'
