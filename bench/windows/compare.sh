#!/usr/bin/env bash
# Start-up under Wine: exec to first paint of Kalkulator.exe against a minimal
# Win32 program of 52 plain controls, each started RUNS times in alternating
# order by first-paint.exe, on a virtual X server of its own and in the build
# folder's Wine prefix. Prints both medians and their ratio.
# Usage: bench/windows/compare.sh [runs]   (BUILD: the windows preset's
# build folder, default build-windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build-windows}
runs=${1:-20}
probe=$BUILD/bench/windows/first-paint.exe
programs=("$BUILD/windows/Kalkulator.exe" "$BUILD/bench/windows/minimal_window.exe")
for p in "$probe" "${programs[@]}"; do
  [ -f "$p" ] || { echo "no $p: build the windows preset first" >&2; exit 1; }
done
export WINEPREFIX=${WINEPREFIX:-$PWD/$BUILD/wineprefix} WINEDEBUG=-all LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8

source tools/xvfb.sh
trap 'wineserver -k 2>/dev/null || true; xvfb_stop' EXIT
xvfb_start 1280x1024x24 -dpi 96
cmake/wine-run.sh --prepare

measure() { wine "$probe" "$(winepath -w "$1")" | tr -d '\r'; }
median() { sort -n | LC_ALL=C awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# A warm-up start of each, so both are read from the page cache.
for p in "${programs[@]}"; do measure "$p" >/dev/null; done
declare -a times=("" "")
for ((i = 0; i < runs; i++)); do
  if ((i % 2)); then order=(1 0); else order=(0 1); fi
  for k in "${order[@]}"; do times[k]+="$(measure "${programs[k]}")"$'\n'; done
done
kalkulator=$(printf '%s' "${times[0]}" | median)
minimal=$(printf '%s' "${times[1]}" | median)
echo "exec to first paint under Wine, median of $runs starts each:"
echo "  Kalkulator.exe      $kalkulator ms"
echo "  minimal_window.exe  $minimal ms (52 plain controls)"
LC_ALL=C awk -v a="$kalkulator" -v b="$minimal" 'BEGIN {printf "  ratio               %.2f\n", a / b}'
