#!/usr/bin/env bash
# Drives a kalkulator program from outside, as a person would, on its own
# Xvfb display: types 2 and 3 into the first two fields, clicks "Sumuj",
# copies the result field through the clipboard and prints it. Used to prove
# that an installed program answers a click.
# Usage: tools/click-sumuj.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb.sh"
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  xvfb_stop
}
trap cleanup EXIT
xvfb_start 1280x1024x24
env -u QT_QPA_PLATFORM "$program" >/dev/null 2>&1 </dev/null &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
[ -n "$window" ] || { echo "click-sumuj: no window Form1 appeared" >&2; exit 1; }

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
# Polls the clipboard (up to about 5 s) until `$1 "$text"` holds for it, and
# prints what it last held.
clipboard_when() {
  local text
  for _ in $(seq 50); do
    text=$(clipboard)
    if "$@" "$text"; then break; fi
    sleep 0.1
  done
  printf '%s' "$text"
}
is() { [ "$2" = "$1" ]; }
is_not() { [ "$2" != "$1" ]; }
# Clicks into a field at client-area coordinates, replaces its text and
# copies it back, until the copy shows the text arrived: a window just
# mapped may not take input yet, and a loaded machine delays every event.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
fill_field() {
  local copied=
  for _ in $(seq 20); do
    click_at "$1" "$2"
    xdotool key ctrl+a && xdotool type --delay 20 "$3" && xdotool key ctrl+a ctrl+c
    copied=$(clipboard_when is "$3")
    [ "$copied" = "$3" ] && return 0
  done
  echo "click-sumuj: the field at $1,$2 never showed '$3' (last copied: '$copied')" >&2
  return 1
}
# Client-area coordinates of the designed layout: inside Skladnik1,
# Skladnik2, Button1 ("Sumuj") and Wynik. The clipboard holds the 3 copied
# last until Wynik's text is copied.
fill_field 150 18 2
fill_field 150 42 3
click_at 48 20
answer=
for _ in $(seq 20); do
  click_at 150 118
  xdotool key ctrl+a ctrl+c
  answer=$(clipboard_when is_not 3)
  [ "$answer" != 3 ] && break
done
printf '%s\n' "$answer"
