#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for a bounded time from its
# seed corpus (fuzz/corpus/NAME), as many at once as there are processors.
# Fails on any finding: a crash, a broken invariant, a sanitizer report, a
# hang or a leak.
# Usage: tools/fuzz.sh [SECONDS_EACH]   (default 60, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-60}}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

work=build/fuzz/runs
rm -rf "$work"
mkdir -p "$work"

# One fuzzer from its seeds; its exit status goes to NAME.status. New inputs
# go to a scratch corpus, so the seeds in the repository stay as they are.
run() {
  local name="$1" status=0
  mkdir -p "$work/$name"
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$name-" "$work/$name" "fuzz/corpus/$name" >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}

names=()
for corpus in fuzz/corpus/*/; do names+=("$(basename "$corpus")"); done
at_once="$(nproc)"
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n; done
  run "$name" &
done
wait

failed=0
total=0
for name in "${names[@]}"; do
  log="$work/$name.log"
  status="$(cat "$work/$name.status")"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  total=$((total + ${runs:-0}))
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$name: ${runs:-0} executions in $seconds s, 0 findings"
  else
    failed=$((failed + 1))
    echo "fuzz_$name: FINDING after ${runs:-?} executions (exit status $status); input saved as:"
    ls "$work/$name"-* 2>/dev/null || true
    tail -n 40 "$log"
  fi
done
echo "fuzzers: $total executions in all, $failed with findings"
[ "$failed" -eq 0 ]
