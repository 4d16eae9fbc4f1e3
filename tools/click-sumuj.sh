#!/usr/bin/env bash
# Drives a kalkulator program from outside, as a person would, on its own
# Xvfb display: types 2 and 3 into the first two fields, clicks "Sumuj",
# copies the result field through the clipboard and prints it. Used to prove
# that an installed program answers a click.
#   --error-box   first clicks "Potęga" with the fields empty, prints the
#                 error box's title as "box: TITLE" and closes the box with
#                 Escape; the window must still answer the click after it.
#   --shot FILE   at the end writes the window as a PNG, once five captures
#                 in a row are alike (the repaints after the pointer left are
#                 done); the focus is on "Sumuj" then, so no text cursor
#                 blinks in the picture.
#   --like REF    with --shot: captures until the window shows the picture
#                 REF (up to about 30 s) and prints "differing pixels: N" of
#                 the last capture.
# The program may be a command with arguments (an emulator and the program).
# Usage: tools/click-sumuj.sh [--error-box] [--shot FILE [--like REF]] PROGRAM [ARGUMENT...]
set -euo pipefail
error_box=
shot=
like=
while [ $# -gt 0 ]; do
  case $1 in
    --error-box) error_box=1; shift ;;
    --shot) shot=$2; shift 2 ;;
    --like) like=$2; shift 2 ;;
    *) break ;;
  esac
done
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
xvfb_start 1280x1024x24 -dpi 96
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" >/dev/null 2>&1 </dev/null &
program_pid=$!
# An emulated program takes a few seconds more to show its window.
window=$(timeout "${CLICK_START_SECONDS:-120}" xdotool search --sync --onlyvisible --name '^Form1$' |
  head -1)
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
# The program's windows other than Form1 that are shown.
other_windows() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" || true
}

if [ -n "$error_box" ]; then
  box=
  for _ in $(seq 600); do
    # Potęga (Button15); a click sent before the window takes input is
    # lost, so it is sent again until a box opens.
    click_at 48 308
    box=$(other_windows | head -1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "click-sumuj: no error box opened on Potęga" >&2; exit 1; }
  title=$(xdotool getwindowname "$box")
  # Sent again only when the box is still there 10 s later: an Escape
  # after it closed would reach Form1.
  for _ in 1 2 3; do
    [ -z "$(other_windows)" ] && break
    xdotool windowfocus "$box" 2>/dev/null && xdotool key Escape || true
    for _ in $(seq 100); do
      [ -z "$(other_windows)" ] && break
      sleep 0.1
    done
  done
  [ -z "$(other_windows)" ] || { echo "click-sumuj: the error box did not close on Escape" >&2; exit 1; }
fi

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
[ -z "$error_box" ] || printf 'box: %s\n' "$title"

if [ -n "$shot" ]; then
  # "Sumuj" again: the same answer, and the focus leaves the result field.
  click_at 48 20
  xdotool mousemove --window "$window" 600 20
  tmp=$(mktemp -d)
  capture() { import -window "$window" "png:$1"; }
  differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
  capture "$tmp/last"
  if [ -n "$like" ]; then
    # Until the window shows the reference picture (bounded): the count of
    # differing pixels of the last capture is printed either way.
    for _ in $(seq 300); do
      [ "$(differing "$like" "$tmp/last")" = 0 ] && break
      sleep 0.1
      capture "$tmp/last"
    done
    printf 'differing pixels: %s\n' "$(differing "$like" "$tmp/last")"
  else
    # Until five captures in a row are alike: the repaints are done.
    alike=0
    while [ "$alike" -lt 5 ]; do
      sleep 0.1
      capture "$tmp/now"
      if [ "$(differing "$tmp/last" "$tmp/now")" = 0 ]; then alike=$((alike + 1)); else alike=0; fi
      mv "$tmp/now" "$tmp/last"
    done
  fi
  mv "$tmp/last" "$shot"
  rm -rf "$tmp"
fi
