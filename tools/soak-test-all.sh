#!/usr/bin/env bash
# Runs ./tools/test-all RUNS times in a row (default 5) on a loaded machine:
# twice as many busy loops as cores, at the lowest priority, started before
# the first run and ended after the last; then, unless PINNED=0, once more
# without them, pinned to two cores (taskset -c 0,1), as on a small CI
# machine. While still loaded, it repeats the window tests that once raced
# the clock REPEATS times each (default 200) in the release and the
# sanitizer build of the last run. Prints each run's result and time; exits
# non-zero when any failed.
# Usage: tools/soak-test-all.sh [RUNS]
#   BUILD (default build-soak) and JOBS (default 6) are passed to test-all;
#   each run's output goes to $BUILD-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
export BUILD=${BUILD:-build-soak}
export JOBS=${JOBS:-6}
logs="$BUILD-logs"
mkdir -p "$logs"

loops=()
stop_loops() {
  if [ ${#loops[@]} -gt 0 ]; then
    kill "${loops[@]}" 2>/dev/null || true
    wait "${loops[@]}" 2>/dev/null || true
  fi
  loops=()
}
trap stop_loops EXIT

failed=0
# One run of test-all: its closing lines, its status and time.
run() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" ./tools/test-all >"$logs/$name.log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  echo "$name: status $status in ${took} s; $(grep -E '^stages: ' "$logs/$name.log" || echo 'no closing line')"
  grep -E '^=== .* FAILED' "$logs/$name.log" || true
  [ "$status" -eq 0 ] || failed=$((failed + 1))
}

if [ "$runs" -gt 0 ]; then
  busy=$((2 * $(nproc --all)))
  for _ in $(seq "$busy"); do
    nice -n 19 bash -c 'while :; do :; done' &
    loops+=($!)
  done
  echo "$busy busy loops at nice 19 on $(nproc --all) cores"
  for i in $(seq "$runs"); do run "loaded-$i"; done
  racing='^(ErrorReport\.FocusReturnsToTheControlThatHadIt|StartUp\.RunsTheWindowUntilItClosesThenEndsWithZero)$'
  for dir in "$BUILD" "$BUILD-asan"; do
    start=$SECONDS status=0
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
      ctest --test-dir "$dir" -R "$racing" --no-tests=error -j2 \
      --repeat until-fail:"${REPEATS:-200}" >"$logs/repeat-${dir##*/}.log" 2>&1 || status=$?
    echo "repeat in $dir: status $status in $((SECONDS - start)) s; $(grep -E 'tests passed' "$logs/repeat-${dir##*/}.log")"
    [ "$status" -eq 0 ] || failed=$((failed + 1))
  done
  stop_loops
fi
if [ "${PINNED:-1}" != 0 ]; then
  # JOBS as test-all chooses it there: the two cores it may use.
  run pinned env -u JOBS taskset -c 0,1
fi
echo "soak: $failed of the runs failed"
[ "$failed" -eq 0 ]
