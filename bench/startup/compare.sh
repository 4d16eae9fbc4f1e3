#!/usr/bin/env bash
# Start-up time (exec to the first painted window) and resident memory after
# start-up of Kalkulator against a minimal Qt Widgets program with one window
# of 52 plain widgets, both under the same virtual X server (Xvfb).
# Usage: bench/startup/compare.sh [runs]   (BUILD names a build folder
# configured with -DKALKULATOR_BENCHMARKS=ON; default build-window)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build-window}
runs=${1:-20}
stamp="$BUILD/bench/startup/stamp_exec"
programs=("$BUILD/app/kalkulator" "$BUILD/bench/startup/minimal_window")
for p in "$stamp" "${programs[@]}"; do
  [ -x "$p" ] || { echo "no $p: configure with -DKALKULATOR_BENCHMARKS=ON and build" >&2; exit 1; }
done

source tools/xvfb.sh
xvfb_start 1280x1024x24 -dpi 96
log=$(mktemp)
trap 'rm -f "$log"; xvfb_stop' EXIT

# One start: prints "<ms from exec to first paint> <resident KiB>".
measure() {
  KALKULATOR_STARTUP_PROBE=1 "$stamp" "$1" >"$log" 2>/dev/null &
  local pid=$! waited=0
  until grep -q '^first-paint-ns' "$log"; do
    sleep 0.005
    waited=$((waited + 1))
    if [ "$waited" -gt 2000 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "$1 painted no window" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
  done
  # Resident memory once start-up has settled.
  sleep 0.3
  local rss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v rss="$rss" '/^exec-ns/ {e = $2} /^first-paint-ns/ {p = $2}
       END {printf "%.2f %d\n", (p - e) / 1e6, rss}' "$log"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
minimum() { sort -n | head -1; }

# A warm-up start of each, so both read their libraries from the page cache.
for p in "${programs[@]}"; do measure "$p" >/dev/null; done

declare -A times rss
for ((i = 0; i < runs; i++)); do
  # Alternate the order, so neither always runs right after the other.
  if ((i % 2)); then order=(1 0); else order=(0 1); fi
  for k in "${order[@]}"; do
    read -r t r < <(measure "${programs[$k]}")
    times[$k]+="$t"$'\n'
    rss[$k]+="$r"$'\n'
  done
done

t0=$(printf '%s' "${times[0]}" | median); t1=$(printf '%s' "${times[1]}" | median)
m0=$(printf '%s' "${times[0]}" | minimum); m1=$(printf '%s' "${times[1]}" | minimum)
r0=$(printf '%s' "${rss[0]}" | median); r1=$(printf '%s' "${rss[1]}" | median)
printf '%d starts each under Xvfb; time: median (fastest), memory: median VmRSS 0.3 s after the first paint\n' "$runs"
printf '%-16s %26s %17s\n' "" "exec -> first paint" "resident memory"
printf '%-16s %10.2f ms (%8.2f ms) %13d KiB\n' "kalkulator" "$t0" "$m0" "$r0"
printf '%-16s %10.2f ms (%8.2f ms) %13d KiB\n' "minimal_window" "$t1" "$m1" "$r1"
awk -v t0="$t0" -v t1="$t1" -v m0="$m0" -v m1="$m1" -v r0="$r0" -v r1="$r1" \
  'BEGIN {printf "%-16s %12.3f  (%10.3f)  %16.3f\n", "ratio", t0 / t1, m0 / m1, r0 / r1}'
