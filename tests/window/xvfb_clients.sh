#!/usr/bin/env bash
# The private X server of tools/xvfb.sh takes every client for as long as it
# runs: short clients one after another, several at once (as a test's xdotool
# calls and the program it starts are), are never refused. An X server that
# resets whenever its last client leaves refused about 2 % of these.
# Usage: xvfb_clients.sh PROJECT-ROOT
set -euo pipefail
source "$1/tools/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start 640x480x24
workers=6
per_worker=300
refused=$(
  for _ in $(seq "$workers"); do
    (f=0; for _ in $(seq "$per_worker"); do xdpyinfo >/dev/null 2>&1 || f=$((f + 1)); done; echo "$f") &
  done | awk '{ n += $1 } END { print n + 0 }'
)
echo "$((workers * per_worker)) connections to $DISPLAY, $refused refused"
[ "$refused" -eq 0 ]
