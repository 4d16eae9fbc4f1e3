# A private virtual X server (Xvfb) for a script, on a display number the
# server picks itself (-displayfd), so that scripts running side by side
# never race for the same number. Source it, then:
#
#   source tools/xvfb.sh
#   xvfb_start [SCREEN [XVFB-ARGUMENTS...]]   # SCREEN defaults to 1280x1024x24
#   trap xvfb_stop EXIT                       # or call xvfb_stop in your own trap
#   ... X clients: DISPLAY is exported ...
#
# xvfb_start returns once the server accepts clients (it writes its display
# number only then), exports DISPLAY and sets XVFB_PID; it fails with a
# message on standard error if the server does not come up within
# XVFB_START_SECONDS (default 60). xvfb_stop ends exactly that server and
# waits for it; it does nothing when none was started, so it is safe to call
# twice. One server at a time: xvfb_start stops the one it started before.

xvfb_start() {
  local screen=${1:-1280x1024x24}
  if [ $# -gt 0 ]; then shift; fi
  command -v Xvfb >/dev/null || { echo "xvfb_start: Xvfb is missing (package xvfb)" >&2; return 1; }
  local dir number=
  xvfb_stop
  dir=$(mktemp -d)
  mkfifo "$dir/display"
  # The server writes its display number to fd 3 once it is ready; if it
  # dies first, the pipe closes and the read below ends empty. -noreset: by
  # default an X server resets whenever its last client leaves (each short
  # xdotool call may be that client), and a client connecting during the
  # reset is refused ("cannot open display"), the more often the busier
  # the machine.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$dir/display" </dev/null \
    >/dev/null 2>"$dir/log" &
  XVFB_PID=$!
  read -r -t "${XVFB_START_SECONDS:-60}" number <"$dir/display" || true
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "xvfb_start: Xvfb did not start: $(tail -n 5 "$dir/log" 2>/dev/null)" >&2
    rm -rf "$dir"
    xvfb_stop
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=":$number"
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}
