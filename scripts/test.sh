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
build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}
build windows || exit 1
phase_done build-windows

# The Windows tests mostly wait: on Wine, and on one another where they share
# the desktop. They run while the other presets build; their output follows.
windows_log=build/windows/test-output.log
windows_started=$SECONDS
( ctest --preset windows -j "$jobs" --output-on-failure >"$windows_log" 2>&1
  echo $? >"$windows_log.status"
  echo $((SECONDS - windows_started)) >"$windows_log.seconds" ) &
windows_tests=$!

status=0
build native || { wait "$windows_tests"; exit 1; }
phase_done build-native
echo "== native tests (sanitizers on)"
ctest --preset native -j "$jobs" --output-on-failure || status=1
phase_done native-tests
# Benchmarks and fuzz targets are built too, so they never rot; they run by hand.
for preset in bench fuzz; do
  build "$preset" || status=1
  phase_done "build-$preset"
done

wait "$windows_tests"
echo "== windows tests (under Wine, while the presets above built)"
cat "$windows_log"
[ "$(cat "$windows_log.status" 2>/dev/null)" = 0 ] || status=1
timing+=("windows-tests $(cat "$windows_log.seconds" 2>/dev/null) s (alongside)")
phase_done waiting-for-windows-tests

echo "== time: ${timing[*]}; total $((SECONDS - started)) s on $jobs cores"
if command -v ccache >/dev/null; then ccache --show-stats 2>/dev/null | grep -iE '^ *(hits|misses)' | tr -s ' ' | paste -sd ';' | sed 's/^/== compiler cache: /'; fi
# Every shard prints Google Test's own summary; add them up.
cat build/native/Testing/Temporary/LastTest.log build/windows/Testing/Temporary/LastTest.log 2>/dev/null |
  awk '/^\[  PASSED  \] [0-9]+ tests?\./ { p += $4 }
       /^\[  FAILED  \] [0-9]+ tests?, listed below/ { f += $4 }
       /^\[  SKIPPED \] [0-9]+ tests?, listed below/ { s += $4 }
       END { printf "cases: %d passed, %d failed, %d skipped\n", p, f, s }'
exit $status
