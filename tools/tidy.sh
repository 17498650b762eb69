#!/usr/bin/env bash
# The tidy check: clang-tidy with the repository's .clang-tidy over the C++
# sources, as many at once as there are processors; any finding fails it.
# Each source is read on its own, with the compiler's warnings, so this is
# also the check that each compiles alone (the builds compile a test
# program's files together).
# With a git revision (bash tools/tidy.sh main) only the sources changed
# since it are read, or all of them when a header changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tidy >/dev/null
root="$PWD"
sources=()
if [ $# -gt 0 ]; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
  if printf '%s\n' "${changed[@]}" | grep -q '\.h$'; then
    sources=("^$root/(src|tests|bench|tools|fuzz)/")
  else
    for file in "${changed[@]}"; do sources+=("^$root/$file\$"); done
  fi
  if [ ${#sources[@]} -eq 0 ]; then
    echo "tidy: no C++ source changed since $1"
    exit 0
  fi
else
  sources=("^$root/(src|tests|bench|tools|fuzz)/")
fi
start=$SECONDS
run-clang-tidy -quiet -p build/tidy -j "$(nproc)" "${sources[@]}" >build/tidy/findings.txt 2>&1 || {
  grep -E "(warning|error):" build/tidy/findings.txt | sort -u
  echo "tidy: findings above (all output in build/tidy/findings.txt)"
  exit 1
}
echo "tidy: no findings ($((SECONDS - start)) s)"
