# Drives Form1 of Kalkulator.exe under Wine from outside, for the scripts that
# source it: installing and removing it for the current user, starting and
# ending the program, typing into fields, clicking buttons and reading fields
# back with window-texts.exe (WM_GETTEXT). Needs "texts" (the path of
# window-texts.exe) and a "fail" function; the caller runs "cleanup" on exit.
# Every wait is for a condition, with a bound.

# Every Wine program starts as cmake/wine-run.sh starts it: a 64-bit one
# through Wine's 64-bit loader.
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/wine-run.sh
loader_of() { "$wine_run" --loader "$1"; }
wine() { command "$(loader_of "${1:-}")" "$@"; }

# Runs "$@" every tenth of a second until it succeeds, for at most $1 s.
within() {
  local limit=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || return 1
    sleep 0.1
  done
}

# A Windows path (with %VARIABLES%) of the prefix as a path on this side.
unix_path() { winepath -u "$(wine cmd.exe /c echo "$1" | tr -d '\r')"; }

# Installs SETUP silently for the current user and checks the files it
# leaves: the program there must be PROGRAM (DESCRIBED in the message when
# not). Sets install_dir, shortcut and key (its entry in the installed
# programs) for the caller's further checks.
install_per_user() {
  local setup=$1 program=$2 described=$3 f
  install_dir=$(unix_path '%LOCALAPPDATA%')/Programs/Kalkulator
  shortcut=$(unix_path '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Kalkulator.lnk
  key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulator'
  [ ! -e "$install_dir" ] || fail "$install_dir is there before installing"
  wine "$setup" /S
  for f in Kalkulator.exe uninstall.exe LICENSE.txt; do
    [ -f "$install_dir/$f" ] || fail "no $f in $install_dir"
  done
  cmp -s "$install_dir/Kalkulator.exe" "$program" || fail "the installed Kalkulator.exe is not $described"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
}

# Runs the uninstaller install_per_user left silently and checks that the
# folder, the shortcut and the registry entry are gone. The uninstaller runs
# on from a copy of itself, so its end is awaited.
uninstall_per_user() {
  wine "$install_dir/uninstall.exe" /S
  gone() { [ ! -e "$install_dir" ] && [ ! -e "$shortcut" ] && ! wine reg query "$key" >/dev/null 2>&1; }
  within 60 gone || fail "left behind: $(ls -A "$install_dir" 2>/dev/null) $([ -e "$shortcut" ] && echo shortcut) $(wine reg query "$key" >/dev/null 2>&1 && echo "$key")"
}

started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
# Designed client positions (96 dpi) of the controls the run uses, inside
# each control; Wine's X window is the client area.
declare -A at=(
  [Skladnik1]="400 18" [Skladnik2]="400 42" [Skladnik3]="400 66" [Wynik]="300 119"
  [Sumuj]="48 20" [Potega]="48 308"
)
# The field whose top-left corner is at the given designed position.
declare -A corner=([Skladnik1]="136 8" [Skladnik2]="136 32" [Skladnik3]="136 56" [Wynik]="96 104")

window=
start_program() {
  local log
  log=$(mktemp)
  # The loader itself in the background, so that its process is the one ended.
  [ "$1" != wine ] || set -- "$(loader_of "$2")" "${@:2}"
  "$@" >"$log" 2>&1 &
  started+=($!)
  window_found() { window=$(xdotool search --name '^Form1$' 2>/dev/null | head -1) && [ -n "$window" ]; }
  if ! within 60 window_found; then
    local state=running
    kill -0 "${started[-1]}" 2>/dev/null || state="ended"
    fail "no window Form1 from $* ($state; it said: $(tail -c 600 "$log" | tr '\n' ' '))"
  fi
  rm -f "$log"
  # The X window can show before the controls are made.
  within 30 field Wynik >/dev/null || fail "Form1 shows no Wynik field"
}
field() {
  local left top
  read -r left top <<<"${corner[$1]}"
  wine "$texts" Form1 | awk -F'\t' -v l="$left" -v t="$top" '$1 == "Edit" && $2 == l && $3 == t { print $6; found = 1 } END { exit !found }'
}
field_is() { [ "$(field "$1")" = "$2" ]; }
click() {
  local x y
  read -r x y <<<"${at[$1]}"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
# Replaces a field's text by typing, and waits until the field holds it. A
# window just shown may still drop the first input, so a few tries (each
# selects all first, so a late arrival is replaced, not doubled).
enter() {
  local try
  for try in 1 2 3 4 5; do
    click "$1"
    xdotool key ctrl+a type --delay 20 "$2"
    within 3 field_is "$1" "$2" && return 0
  done
  fail "$1 holds '$(field "$1")' after typing '$2' five times"
}
no_window() { ! xdotool search --name '^Form1$' >/dev/null 2>&1; }
stop_program() {
  cleanup
  started=()
  within 10 no_window || fail "the window stayed after the program was ended"
}
