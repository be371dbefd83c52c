#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test.
# Exits non-zero when any build or test fails; ends with CTest's summary and
# the count of test cases run (each test program runs as a few shards).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

started=$SECONDS
phase_started=$SECONDS
timing=()
phase_done() {
  timing+=("$1 $((SECONDS - phase_started)) s")
  phase_started=$SECONDS
}

scripts/setup.sh || exit 1
phase_done setup
# Benchmarks and fuzz targets are built too, so they never rot; they run by
# hand. Those two presets build their own programs only (the tools and
# libraries nothing of theirs needs are built by the first two).
for preset in native windows bench fuzz; do
  targets=()
  case $preset in bench | fuzz) targets=(--target "${preset}_targets") ;; esac
  cmake --preset "$preset" >/dev/null || exit 1
  cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" || exit 1
  phase_done "build-$preset"
done

status=0
echo "== native tests (sanitizers on)"
ctest --preset native -j "$jobs" --output-on-failure || status=1
phase_done native-tests
echo "== windows tests (under Wine)"
ctest --preset windows -j "$jobs" --output-on-failure || status=1
phase_done windows-tests

echo "== time: ${timing[*]}; total $((SECONDS - started)) s on $jobs cores"
if command -v ccache >/dev/null; then ccache --show-stats 2>/dev/null | grep -iE '^ *(hits|misses)' | tr -s ' ' | paste -sd ';' | sed 's/^/== compiler cache: /'; fi
# Every shard prints Google Test's own summary; add them up.
cat build/native/Testing/Temporary/LastTest.log build/windows/Testing/Temporary/LastTest.log 2>/dev/null |
  awk '/^\[  PASSED  \] [0-9]+ tests?\./ { p += $4 }
       /^\[  FAILED  \] [0-9]+ tests?, listed below/ { f += $4 }
       /^\[  SKIPPED \] [0-9]+ tests?, listed below/ { s += $4 }
       END { printf "cases: %d passed, %d failed, %d skipped\n", p, f, s }'
exit $status
