#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test and check: the
# format and tidy checks, the test suite, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threaded parts' tests
# under ThreadSanitizer, each fuzzer for a bounded time, the soak of whole
# games, the load run of web games, the browser's (WebAssembly) build playing
# whole games under node as the native one does, the browser test of the
# page and of the static site, the install and package check, and the check
# that the README's pictures match the game.
# Prints the totals at the end and fails if any step failed.
# FUZZ_SECONDS (60 for each fuzzer), SOAK_GAMES (1000 on each build) and
# WEB_GAMES (500 at once) change the budgets; TEST_JOBS (twice the
# processors, since many tests mostly wait) the tests run at once.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1

logs=build/logs
mkdir -p "$logs"
passed=0
failed=0
totals=()

suite() {
  cmake --preset "$1" && cmake --build --preset "$1" && ctest --preset "$1" --parallel "${TEST_JOBS:-$(($(nproc) * 2))}"
}

# Every tracked C++ source as clang-format writes it (the repository's
# .clang-format).
format_check() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror &&
    echo "format: every C++ source as clang-format writes it"
}

# Many whole web games at once on loopback, on the plain build.
web_load() {
  ./build/default/tests/frontends/web/gourd-web-load --games "${WEB_GAMES:-500}" --seconds 300
}

# The soak plays on the plain build and, with other games, on the sanitizer build.
soak() {
  ./build/default/tests/soak/gourd-soak --games "${SOAK_GAMES:-1000}" --seed 1 &&
    ./build/sanitize/tests/soak/gourd-soak --games "${SOAK_GAMES:-1000}" --seed 2
}

# step NAME PATTERN COMMAND...: runs the command with its output logged, and
# keeps the log lines that match PATTERN for the totals.
step() {
  local name="$1" pattern="$2"
  shift 2
  local log="$logs/${name// /-}.log" start=$SECONDS result
  echo "==== $name"
  if "$@" 2>&1 | tee "$log"; then
    result=passed
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
  fi
  totals+=("$(printf '%-11s %-6s %5d s   (log: %s)' "$name" "$result" $((SECONDS - start)) "$log")")
  while IFS= read -r line; do totals+=("    $line"); done < <(grep -E "$pattern" "$log")
}

step "format" "^format:" format_check
step "tidy" "^tidy:" bash tools/tidy.sh
step "tests" "tests passed|tests failed out of" suite default
step "sanitizers" "tests passed|tests failed out of" suite sanitize
step "threads" "tests passed|tests failed out of" suite tsan
step "fuzzers" "^fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash tools/fuzz.sh
step "soak" "^soak:" soak
step "web load" "^web load:" web_load
step "same game in wasm" "^same game:" bash tests/wasm/same_game.sh
step "browser" "^# (pass|fail)|^not ok" bash tools/browser-test.sh
step "static site" "^# (pass|fail)|^not ok" bash tools/browser-test.sh site
step "package" "^package:|^gourd-feud " bash tools/package.sh
step "pictures" "^pictures:" bash tools/screenshots.sh --check

echo "==== totals"
printf '%s\n' "${totals[@]}"
echo "all steps took $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
