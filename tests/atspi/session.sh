#!/usr/bin/env bash
# Inside a private D-Bus session (dbus-run-session): a private X server, the
# accessibility bus, then the checks that drive PROGRAM through it, or with
# --web the web page built in SITE, in Chromium. Every process started here
# is ended here, also when a check fails.
# Usage: dbus-run-session -- tests/atspi/session.sh PROGRAM
#        dbus-run-session -- tests/atspi/session.sh --web SITE
set -euo pipefail
web=
if [ "$1" = --web ]; then web=1; shift; fi
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/xvfb.sh"
home=$(mktemp -d)
launcher_pid=
cleanup() {
  if [ -n "$launcher_pid" ]; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  xvfb_stop
  rm -rf "$home"
}
trap cleanup EXIT
# Nothing of the user's desktop: settings, caches and runtime files live in
# a folder of this run; settings stay in memory (no dconf service).
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/run GSETTINGS_BACKEND=memory
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
xvfb_start 1280x1024x24
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
# The launcher is ready once it answers for the bus's address.
for _ in $(seq 600); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; then break; fi
  kill -0 "$launcher_pid" 2>/dev/null || { echo "at-spi-bus-launcher ended" >&2; exit 1; }
  sleep 0.1
done
# Debian's Python, which has the accessibility bindings.
python=/usr/bin/python3
status=0
if [ -n "$web" ]; then
  "$python" "$here/web_speech.py" "$program" || status=1
  exit $status
fi
"$python" "$here/tree_and_actions.py" "$program" || status=1
# KALKULATOR_ORCA=0 leaves the screen reader out (a quicker run while working).
if [ "${KALKULATOR_ORCA:-1}" = 1 ]; then
  "$python" "$here/orca_speech.py" "$program" || status=1
fi
exit $status
