#!/usr/bin/env bash
# Drives a kalkulator program from outside, as a person would, on its own
# Xvfb display: types 2 and 3 into the first two fields, clicks "Sumuj",
# copies the result field through the clipboard and prints it. Used to prove
# that an installed program answers a click.
# Usage: tools/click-sumuj.sh PROGRAM
set -euo pipefail
program=$1
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program_pid=
cleanup() { kill $program_pid $xvfb 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
env -u QT_QPA_PLATFORM "$program" >/dev/null 2>&1 </dev/null &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
sleep 0.5
# Client-area coordinates of the designed layout: inside Skladnik1,
# Skladnik2, Button1 ("Sumuj") and Wynik.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.1; }
click_at 150 18 && xdotool type --delay 20 2
click_at 150 42 && xdotool type --delay 20 3
click_at 48 20
click_at 150 118 && xdotool key ctrl+a ctrl+c
sleep 0.3
timeout 5 xclip -o -selection clipboard
echo
