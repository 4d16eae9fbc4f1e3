#!/usr/bin/env bash
# Makes docs/screenshot.png: the program's window, running under a virtual X
# server (Xvfb, 96 dpi), after a sample calculation typed and clicked in it.
# SCALE sets Qt's scale factor (1, 1.5, 2 ...); "all" makes the 1x, 1.5x and
# 2x pictures docs/screenshot-<scale>x.png.
# Usage: tools/screenshot.sh [output.png | all]   (BUILD names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-window}
if [ "${1:-}" = all ]; then
  for scale in 1 1.5 2; do SCALE=$scale "$0" "docs/screenshot-${scale}x.png"; done
  exit 0
fi
out=${1:-docs/screenshot.png}
scale=${SCALE:-1}
program="$BUILD/app/kalkulator"
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

source tools/xvfb.sh
xvfb_start 2560x1600x24 -dpi 96

# A comma separator whatever the machine's locales, as the window shows it
# to Polish users; without a generated pl_PL locale the full stop is used.
LC_ALL=pl_PL.UTF-8 QT_SCALE_FACTOR=$scale "$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; xvfb_stop' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
sleep 0.5

# Click at a point of the window's client area, in designed pixels, and
# type into it.
at() { awk -v v="$1" -v s="$scale" 'BEGIN {printf "%d", v * s}'; }
click() { xdotool mousemove --window "$window" "$(at "$1")" "$(at "$2")" click 1; sleep 0.1; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.1; }
sep=$(LC_ALL=pl_PL.UTF-8 locale decimal_point 2>/dev/null || echo .)
click 400 18; type_text "2${sep}5"      # Skladnik1
click 400 42; type_text "4"             # Skladnik2
click 48 20                             # Button1, "Sumuj"
xdotool mousemove --window "$window" "$(at 600)" "$(at 20)"   # the pointer off the controls
sleep 0.5
import -window "$window" "$out"
echo "wrote $out"
