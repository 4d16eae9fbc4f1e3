#!/usr/bin/env bash
# The program itself at three edges of its start-up:
# - no display, one that cannot be reached (X, Wayland or both), a platform
#   that cannot start, Wayland without Qt's plugin for it: one clear line on
#   standard error naming what was tried and exit status 1, never Qt's abort;
# - a scale factor that makes the window too large for its designed place
#   on a 1280 x 1024 screen: the window lies inside the screen, while at 1x
#   it stands where it was designed (296, 306);
# - a file name beginning with a full stop (an empty title): the error box's
#   caption is empty wherever a window manager reads it, WM_NAME and
#   _NET_WM_NAME; another name gives the box its title in both.
# Waits are on conditions (a window shown, a second window of the program),
# each bounded by a generous limit.
# Usage: start_up_edges.sh PROGRAM PROJECT-ROOT XCB-PLATFORM-PLUGIN
set -euo pipefail
program=$1
xcb_plugin=$3
source "$2/tools/xvfb.sh"
tmp=$(mktemp -d)
pid=
stop_program() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
  fi
}
trap 'stop_program; xvfb_stop; rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Runs PROGRAM once for each case read, "WHAT|SETTINGS|EXPECTED LAST LINE".
expect_failures() {
  local what settings expected status last
  while IFS='|' read -r what settings expected; do
    status=0
    # shellcheck disable=SC2086  # the settings are words on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $settings timeout 120 "$1" \
      </dev/null >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1: $(cat "$tmp/err")"
    last=$(tail -n 1 "$tmp/err")
    [[ "$last" == $expected ]] || fail "$what: last line '$last', expected '$expected'"
    ! grep -qi 'reinstall' "$tmp/err" || fail "$what: Qt's advice to reinstall was shown"
  done
}

echo "--- start-up failures"
expect_failures "$program" <<'CASES'
an X display that does not exist|QT_QPA_PLATFORM=xcb DISPLAY=:987654|kalkulator: cannot start: cannot open the X display ":987654"
an X display that cannot be reached|QT_QPA_PLATFORM=xcb DISPLAY=127.0.0.1:57|kalkulator: cannot start: cannot open the X display "127.0.0.1:57"
no X display|QT_QPA_PLATFORM=xcb|kalkulator: cannot start: no X display to open (DISPLAY is empty)
no display at all|XDG_SESSION_TYPE=|kalkulator: cannot start: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)
a Wayland display that does not exist, no X display|WAYLAND_DISPLAY=kalkulator-none-987654|kalkulator: cannot start: cannot open the Wayland display "kalkulator-none-987654" and no X display is set (DISPLAY is empty)
neither a Wayland nor an X display that exists|WAYLAND_DISPLAY=kalkulator-none-987654 DISPLAY=:987654|kalkulator: cannot start: cannot open the Wayland display "kalkulator-none-987654" nor the X display ":987654"
a platform plugin that does not exist|QT_QPA_PLATFORM=nosuchplugin|kalkulator: cannot start: cannot start the Qt platform "nosuchplugin" (*nosuchplugin*)
CASES

# A machine without qt6-wayland, where the program from the build folder
# can only use X: a copy of it beside a qt.conf whose plugin folder holds
# the X platform plugin alone.
mkdir -p "$tmp/no-wayland/plugins/platforms"
cp "$program" "$tmp/no-wayland/kalkulator"
ln -s "$xcb_plugin" "$tmp/no-wayland/plugins/platforms/"
printf '[Paths]\nPlugins = plugins\n' >"$tmp/no-wayland/qt.conf"
expect_failures "$tmp/no-wayland/kalkulator" <<'CASES'
a Wayland display without the Wayland plugin, no X display|WAYLAND_DISPLAY=wayland-0|kalkulator: cannot start: the Wayland display "wayland-0" needs Qt's Wayland platform plugin (Debian package qt6-wayland), which is not installed, and no X display is set (DISPLAY is empty)
a Wayland display without the Wayland plugin, an X display that does not exist|WAYLAND_DISPLAY=wayland-0 DISPLAY=:987654|kalkulator: cannot start: the Wayland display "wayland-0" needs Qt's Wayland platform plugin (Debian package qt6-wayland), which is not installed, and the X display ":987654" cannot be opened
CASES

xvfb_start 1280x1024x24 -dpi 96

# A sanitizer build of the program runs on X too, where libxkbcommon-x11
# gives strndup a buffer without a terminating NUL: strndup allows that, and
# only ASan's strict string checks (which the sanitizer stage turns on)
# report it.
x_asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0

# Starts "$@" on the display; sets pid and window (Form1's X window) once it
# is shown, polled while the program runs (up to about 120 s).
start() {
  env -u QT_QPA_PLATFORM ASAN_OPTIONS="$x_asan_options" "$@" </dev/null >/dev/null \
    2>"$tmp/program-err" &
  pid=$!
  window=
  for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Form1$' 2>/dev/null | head -1)
    [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    fail "$*: no window Form1 appeared: $(head -c 2000 "$tmp/program-err")"
    stop_program
    return 1
  fi
}

echo "--- placement on a 1280 x 1024 screen"
for scale in 1 1.5 2 3; do
  start env QT_SCALE_FACTOR=$scale "$program" || continue
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "scale $scale: at $X,$Y size ${WIDTH}x$HEIGHT"
  if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 1024 ]; then
    fail "scale $scale: the window at $X,$Y size ${WIDTH}x$HEIGHT is not inside 1280x1024"
  fi
  if [ "$scale" = 1 ] && [ "$X,$Y" != 296,306 ]; then
    fail "scale 1: the window fits where it was designed, 296,306, but is at $X,$Y"
  fi
  stop_program
done

# The window names of the error box that opens on Potęga with empty operands.
box_names() {
  local copy="$tmp/$1" boxes
  cp "$program" "$copy"
  start "$copy" || return 0
  for _ in $(seq 600); do
    # Potęga (Button15) at its designed place; a click sent before the
    # window takes input is lost, so it is sent again until a box opens.
    xdotool mousemove --window "$window" 48 308 click 1
    boxes=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" || true)
    [ -n "$boxes" ] && break
    sleep 0.1
  done
  [ -n "$boxes" ] || { fail "$1: no error box opened on Potęga"; stop_program; return 0; }
  xprop -id "$(head -1 <<<"$boxes")" WM_NAME _NET_WM_NAME
  stop_program
}

echo "--- the error box's caption"
names=$(box_names .ukryty)
echo "$names"
[ "$names" = $'WM_NAME(STRING) = \n_NET_WM_NAME(UTF8_STRING) = ' ] ||
  fail ".ukryty: the box is named '$names', expected empty names"
names=$(box_names LICZYDLO.bin)
echo "$names"
[ "$names" = $'WM_NAME(STRING) = "Liczydlo"\n_NET_WM_NAME(UTF8_STRING) = "Liczydlo"' ] ||
  fail "LICZYDLO.bin: the box is named '$names', expected Liczydlo"

[ "$fails" -eq 0 ] || exit 1
echo "start-up edges behave"
