#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of the MinGW-w64 cross build.
# Without WINEPREFIX it uses the prefix "wineprefix" of the build folder the
# current directory lies in (ctest runs each test inside the build tree), and
# makes it on first use; the lock keeps parallel tests from making it twice.
# "wine-run.sh --prepare" only makes the prefix and starts Wine's server and
# services, kept for 30 s after the last program ends: a cold start takes
# seconds, a warm one a tenth of a second.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
# With Wine's 32-bit half installed, plain "wine" is the 32-bit loader, which
# hands a 64-bit program on through start.exe and ShellExecuteEx; that detour
# once failed to start a test ("ShellExecuteEx failed: Internal error"). A
# 64-bit program goes to the 64-bit loader itself. "wine-run.sh --loader
# PROGRAM" prints the path of the loader PROGRAM starts with, for scripts
# that start it.
wine64=/usr/lib/wine/wine64
loader_of() {
  local at
  if [ -x "$wine64" ] && [ -f "$1" ] && [ "$(head -c2 "$1")" = MZ ]; then
    at=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    if [ "$(od -An -tx2 -j$((at + 4)) -N2 "$1" | tr -d ' ')" = 8664 ]; then
      echo "$wine64"
      return
    fi
  fi
  command -v wine
}
if [ "${1:-}" = --loader ]; then
  loader_of "${2:-}"
  exit
fi
if [ -z "${WINEPREFIX:-}" ]; then
  dir=$PWD
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || { echo "wine-run.sh: no WINEPREFIX and not inside a build folder" >&2; exit 2; }
  export WINEPREFIX=$dir/wineprefix
fi
# Without a window manager, Wine waits 2 s for one at every hiding of a
# window it lets a manager handle: every closed message box. The window tests,
# which check the window from inside, get windows Wine handles itself; the
# programs seen from outside (Kalkulator.exe with its X properties) keep the
# managed ones a desktop's manager sees.
unmanaged='HKCU\Software\Wine\AppDefaults\windows_window_tests.exe\X11 Driver'
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  export unmanaged
  flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || {
    wineboot -i && wine reg add "$unmanaged" /v Managed /d N /f && wineserver -w; } >/dev/null 2>&1'
fi
# Debian's Wine finds its own fonts (fonts-wine: "MS Sans Serif", "Courier",
# the faces the window was designed with) only in the prefix's Fonts folder.
fonts=$WINEPREFIX/drive_c/windows/Fonts
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -e "$fonts/sserife.fon" ]; then
  ln -sf /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
fi
if [ "${1:-}" = --prepare ]; then
  wineserver -p30 2>/dev/null || true
  exec "$(loader_of "$WINEPREFIX/drive_c/windows/system32/cmd.exe")" cmd.exe /c exit 0 >/dev/null
fi
exec "$(loader_of "${1:-}")" "$@"
