# The Qt window driven from outside through the accessibility bus (AT-SPI),
# as assistive technology drives it: the tree of every control against the
# expectations table, Press on every button against the golden command
# tables, Wynik refusing edits, nothing on Form1 acting while the error box
# is open, then the screen reader Orca's words on Tab and after commands.
# In a private D-Bus session on a private X server, with the decimal comma.
set -euo pipefail
mapfile -t packages < tools/packages-screen-reader.txt
source tools/deps.sh "${packages[@]}" dbus-x11 locales
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
  as_root localedef -i pl_PL -f UTF-8 pl_PL.UTF-8
fi
# The release build of the program (made by the release stage when it ran).
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" -j"$JOBS" --target kalkulator
LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8 dbus-run-session -- tests/atspi/session.sh "$BUILD/app/kalkulator"
