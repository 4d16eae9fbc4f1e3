#!/usr/bin/env bash
# The program on a Wayland desktop with no X server at all: a headless
# Weston (pixman renderer) with DISPLAY unset, driven through the module
# weston_driver.so (a seat of its own, window captures, closing a window).
# - it starts and paints Form1: the client area shows the very pixels of the
#   same window on Xvfb;
# - "Potęga" with empty fields opens the error box, parented to Form1 (the
#   program's own xdg_toplevel.set_parent, from WAYLAND_DEBUG), titled with
#   the whole application title, drawn whole in its title bar;
# - while the box is open a click on "Sumuj" is refused: once the box is
#   closed Form1 shows its first picture again; then the same click is
#   answered;
# - closed as its close button closes it, the program exits with status 0.
# The box's title bar is checked again for a copy of the program with a
# longer name. Every wait is on a condition, bounded.
# Usage: wayland_session.sh PROGRAM DRIVER-MODULE PROJECT-ROOT
set -euo pipefail
program=$1
module=$2
root=$3
tmp=$(mktemp -d)
weston_pid=
program_pid=
xvfb_loaded=
finish() {
  [ -z "$program_pid" ] || { kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; }
  [ -z "$weston_pid" ] || { kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; }
  [ -z "$xvfb_loaded" ] || xvfb_stop
  rm -rf "$tmp"
}
trap finish EXIT
fail() { echo "wayland_session: $*" >&2; exit 1; }

# The designed client area of Form1 and Qt's title bar around it.
content_width=688
content_height=427

# The reference: a fresh Form1 on Xvfb, once it has painted (five captures
# alike), the pointer away.
source "$root/tools/xvfb.sh"
xvfb_loaded=1
xvfb_start 1280x1024x24 -dpi 96
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$program" >/dev/null 2>&1 </dev/null &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
[ -n "$window" ] || fail "no Form1 on Xvfb"
xdotool mousemove 1270 1010
import -window "$window" "ppm:$tmp/x-last"
alike=0
for _ in $(seq 300); do
  [ "$alike" -ge 5 ] && break
  sleep 0.1
  import -window "$window" "ppm:$tmp/x-now"
  if cmp -s "$tmp/x-last" "$tmp/x-now"; then alike=$((alike + 1)); else alike=0; fi
  mv "$tmp/x-now" "$tmp/x-last"
done
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
program_pid=
xvfb_stop
unset DISPLAY

export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkfifo "$tmp/commands" "$tmp/replies"
socket=kalkulator-$$
WESTON_DRIVER_COMMANDS="$tmp/commands" WESTON_DRIVER_REPLIES="$tmp/replies" \
  weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$socket" --idle-time=0 --modules="$module" >"$tmp/weston.log" 2>&1 </dev/null &
weston_pid=$!
exec {to_weston}>"$tmp/commands" {from_weston}<"$tmp/replies"
# One command, its answer printed without the closing "end"; an error, or
# no answer within 60 s, fails.
ask() {
  local line answer=
  printf '%s\n' "$1" >&"$to_weston"
  while :; do
    IFS= read -r -t 60 line <&"$from_weston" || fail "Weston gave no answer to '$1': $(tail -5 "$tmp/weston.log")"
    [ "$line" = end ] && break
    answer+="$line"$'\n'
  done
  [[ "$answer" != error:* ]] || fail "Weston: $answer"
  printf '%s' "$answer"
}
# Polls the shown windows until `$1` holds for them (about 60 s).
windows_when() {
  local shown
  for _ in $(seq 600); do
    shown=$(ask windows)
    if "$@" "$shown"; then printf '%s' "$shown"; return 0; fi
    kill -0 "$weston_pid" 2>/dev/null || fail "Weston ended: $(tail -5 "$tmp/weston.log")"
    sleep 0.1
  done
  fail "windows never became as expected; shown: $shown"
}
shows() { grep -q "^$1"$'\t' <<<"$2"; }
lacks() { ! grep -q "^$1"$'\t' <<<"$2"; }

# Starts the program with the protocol it speaks logged; sets program_pid
# and the title bar's margins from Form1's window geometry.
start_program() {
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client LC_ALL=C.UTF-8 \
    "$1" >/dev/null 2>"$tmp/protocol" </dev/null &
  program_pid=$!
  local form w h
  form=$(windows_when shows Form1 | grep $'^Form1\t')
  IFS=$'\t' read -r _ _ _ w h <<<"$form"
  side=$(((w - content_width) / 2))
  top=$((h - content_height - side))
  [ "$side" -ge 0 ] && [ "$top" -ge 0 ] || fail "Form1 is $w x $h, smaller than its client area"
}
# Closes the box titled $1: a click on its message and Enter (evdev 28).
# Sent again only when the box is still there 30 s later: an Enter after it
# closed would reach Form1 and press the focused button.
close_box() {
  local box w h
  for _ in 1 2 3; do
    box=$(ask windows | grep "^$1"$'\t') || return 0
    IFS=$'\t' read -r _ _ _ w h <<<"$box"
    ask "click $1"$'\t'"$((w / 2))"$'\t'"$((top + 10))" >/dev/null
    ask "key 28" >/dev/null
    for _ in $(seq 300); do
      ask windows | grep -q "^$1"$'\t' || return 0
      sleep 0.1
    done
  done
  fail "the box '$1' did not close on Enter"
}
# A click at client-area coordinates of Form1.
click_form() { ask "click Form1"$'\t'"$((side + $1))"$'\t'"$((top + $2))" >/dev/null; }
# Form1's client area as a PPM, the pointer away from every window.
form_shot() {
  ask "move 1270 1010" >/dev/null
  ask "shot Form1"$'\t'"$tmp/full.ppm" >/dev/null
  convert "$tmp/full.ppm" -crop "${content_width}x${content_height}+$side+$top" +repage "ppm:$1"
}
# Captures Form1 until `$1 FILE` holds for the capture (about 30 s).
form_shot_when() {
  for _ in $(seq 300); do
    form_shot "$tmp/form.ppm"
    if "$@" "$tmp/form.ppm"; then return 0; fi
    sleep 0.1
  done
  return 1
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same_as() { [ "$(differing "$1" "$2")" = 0 ]; }
differs_from() { ! same_as "$1" "$2"; }
# The box's title bar: the title, centred over the box, is drawn whole when
# its dark pixels stand as far left of the centre as right of it; a title
# clipped by the buttons or the icon loses one side.
title_drawn_whole() {
  ask "shot $1"$'\t'"$tmp/box.ppm" >/dev/null
  python3 - "$tmp/box.ppm" "$top" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
fields = data.split(maxsplit=4)
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
top = int(sys.argv[2])
dark = [any(sum(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) < 330
            for y in range(4, top - 4)) for x in range(width)]
runs = []  # columns with dark pixels, gaps of up to 3 columns within a run
for x in range(width):
    if dark[x]:
        if runs and x - runs[-1][1] <= 4:
            runs[-1][1] = x
        else:
            runs.append([x, x])
centre = width / 2
title = [r for r in runs if r[0] <= centre <= r[1]]
if not title:
    sys.exit(f"no title drawn over the centre of the title bar: dark runs {runs}")
start, end = title[0]
left, right = centre - start, end - centre
print(f"title bar {width} wide: title from {start} to {end} (left of centre {left:g}, right {right:g})")
if abs(left - right) > 2:
    sys.exit("the title is cut: it does not stand evenly about the centre")
EOF
}

echo "--- $program on a headless Weston, DISPLAY unset"
start_program "$program"
echo "Form1 shown; title bar $top pixels, sides $side"
form_shot_when same_as "$tmp/x-last" ||
  fail "Form1's client area never showed the pixels of the window on Xvfb" \
    "($(differing "$tmp/x-last" "$tmp/form.ppm") differ)"
cp "$tmp/form.ppm" "$tmp/first.ppm"
echo "painted: the client area has the pixels of the window on Xvfb (0 differ)"

title=$(basename "$program")
for _ in $(seq 300); do
  click_form 48 308 # Potęga: the fields are empty
  shown=$(ask windows)
  shows "$title" "$shown" && break
  sleep 0.1
done
shows "$title" "$shown" || fail "no box titled '$title' opened on Potęga; shown: $shown"
echo "the box is shown, titled '$title'"
form_id=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Form1")' "$tmp/protocol" | head -1 | cut -d. -f1)
box_id=$(grep -o "xdg_toplevel@[0-9]*\\.set_title(\"$title\")" "$tmp/protocol" | tail -1 | cut -d. -f1)
[ -n "$form_id" ] && [ -n "$box_id" ] || fail "the protocol log lacks the titles of Form1 and the box"
grep -q "$box_id\\.set_parent($form_id)" "$tmp/protocol" ||
  fail "the box ($box_id) is not parented to Form1 ($form_id): $(grep "$box_id\\.set_parent" "$tmp/protocol")"
echo "the box ($box_id) is parented to Form1 ($form_id)"
title_drawn_whole "$title" || fail "the box's title bar cuts '$title'"

# Sumuj on empty fields writes 0 into Wynik, if the click gets through.
# The box is closed as a person closes it, in turn with the clicks: a click
# into it (it takes the keyboard again) and Enter on its OK button. (Qt
# handles the compositor's close request at once, ahead of queued input.)
click_form 48 20
click_form 48 20
close_box "$title"
# The client handled the clicks before the close; Form1, active again, is
# repainted after any change they made: it must come back to its first
# picture, Wynik empty.
form_shot_when same_as "$tmp/first.ppm" ||
  fail "a click on Sumuj reached Form1 while the box was open" \
    "($(differing "$tmp/first.ppm" "$tmp/form.ppm") pixels changed)"
echo "refused: the clicks on Sumuj while the box was open changed nothing"
click_form 48 20
form_shot_when differs_from "$tmp/first.ppm" || fail "Form1 did not answer a click on Sumuj after the box closed"
echo "answered: the same click after the box closed wrote into Wynik"

close_form() {
  ask "close Form1" >/dev/null
  for _ in $(seq 600); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$program_pid" 2>/dev/null ||
    fail "$1 kept running 60 s after Form1 was closed; windows shown: $(ask windows | cut -f1 | paste -sd,)"
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "$1 exited with status $status when Form1 was closed"
}
close_form "the program"
echo "closed: the program exited with status 0"

long="$tmp/Kalkulator-szkolny"
cp "$program" "$long"
echo "--- the box's title bar for a longer name: $(basename "$long")"
start_program "$long"
for _ in $(seq 300); do
  click_form 48 308
  shown=$(ask windows)
  shows Kalkulator-szkolny "$shown" && break
  sleep 0.1
done
shows Kalkulator-szkolny "$shown" || fail "no box titled Kalkulator-szkolny opened; shown: $shown"
title_drawn_whole Kalkulator-szkolny || fail "the box's title bar cuts 'Kalkulator-szkolny'"
close_box Kalkulator-szkolny
close_form "$(basename "$long")"
echo "Wayland session passed"
