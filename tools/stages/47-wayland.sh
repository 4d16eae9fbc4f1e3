#!/usr/bin/env bash
# The window on a Wayland desktop without any X server: the release build's
# program on a headless Weston with DISPLAY unset (tests/wayland/), driven
# through a small Weston module built here against Debian's libweston.
set -euo pipefail
source tools/deps.sh weston qt6-wayland libweston-10-dev pkg-config imagemagick python3 xvfb \
  xdotool
source tools/stage-processes.sh
mark_stage_processes 47-wayland
trap end_marked_processes EXIT

program="$BUILD/app/kalkulator"
[ -x "$program" ] || { echo "47-wayland: no $program: the release build ($BUILD) comes first" >&2; exit 1; }
dir="$BUILD-wayland"
mkdir -p "$dir"
# shellcheck disable=SC2046  # pkg-config prints words
cc -std=gnu11 -O2 -Wall -Wextra -Werror -shared -fPIC -o "$dir/weston_driver.so" \
  tests/wayland/weston_driver.c $(pkg-config --cflags --libs libweston-10 libweston-desktop-10)
bash tests/wayland/wayland_session.sh "$program" "$PWD/$dir/weston_driver.so" "$PWD"
