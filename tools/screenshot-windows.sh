#!/usr/bin/env bash
# Makes docs/screenshot-windows.png: Kalkulator.exe's window under Wine on a
# virtual X server (96 dpi, Polish locale), after 2,5 + 4 typed and "Sumuj"
# clicked, beside the Linux window's docs/screenshot.png.
# Usage: tools/screenshot-windows.sh [output.png]   (BUILD: the windows
# preset's build folder, default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-windows}
out=${1:-docs/screenshot-windows.png}
build=$PWD/$BUILD
program=$build/windows/Kalkulator.exe
texts=$build/tools/window-texts.exe
for f in "$program" "$texts"; do [ -f "$f" ] || { echo "no $f: build the windows preset first" >&2; exit 1; }; done
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8

fail() { echo "screenshot-windows: $*" >&2; exit 1; }
source tests/windows/form1_driver.sh
source tools/xvfb.sh
trap 'cleanup; wineserver -k 2>/dev/null || true; xvfb_stop' EXIT
xvfb_start 1280x1024x24 -dpi 96
cmake/wine-run.sh --prepare

start_program wine "$program"
enter Skladnik1 "2,5"
enter Skladnik2 "4"
click Sumuj
within 10 field_is Wynik "6,5" || fail "Wynik holds '$(field Wynik)'"
# The pointer away from the buttons, so none shows hot.
xdotool mousemove 5 5
import -window "$window" "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
