#!/usr/bin/env bash
# The Windows edition from outside, under Wine: Kalkulator.exe started with a
# Polish locale, typed into and clicked with xdotool, its fields read back with
# window-texts.exe (WM_GETTEXT) and through the clipboard; the error box of
# "Potęga" found by its caption; then the installer run silently, the
# installed program started and clicked, and the uninstaller run and checked.
# Every wait is for a condition, with an upper bound.
# Usage: tests/windows/blackbox.sh BUILD   (the windows preset's build folder)
# Needs DISPLAY (an X server, e.g. Xvfb) and WINEPREFIX (a made prefix).
set -euo pipefail
build=$(cd "$1" && pwd)
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a Wine prefix is needed}"
export WINEDEBUG=-all LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
program=$build/windows/Kalkulator.exe
texts=$build/tools/window-texts.exe
setup=$build/windows/installer/Kalkulator-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-setup.exe
for f in "$program" "$texts" "$setup"; do [ -f "$f" ] || { echo "blackbox: no $f" >&2; exit 1; }; done

fail() { echo "blackbox: $*" >&2; exit 1; }
source "$(dirname "$0")/form1_driver.sh"
trap cleanup EXIT

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# Selects all of a field and copies it, waiting for the clipboard to hold $2.
copy_is() {
  click "$1"
  xdotool key ctrl+a key ctrl+c
  within 10 clipboard_is "$2"
}
# The X windows titled Kalkulator other than the application's own.
others_titled() { xdotool search --name "^$1\$" 2>/dev/null | grep -vx "${app_x:-none}" || true; }
box_found() { box=$(others_titled Kalkulator | head -1) && [ -n "$box" ]; }
no_box() { [ -z "$(others_titled Kalkulator)" ]; }

# The task bar from outside: by Windows' rule the one window listed there is
# the application's, titled $2, which owns Form1; on the X side, which a
# Linux desktop's task bar reads, the same window is mapped and listed and
# Form1's is marked to be left out. Sets app_x, the application's X window.
task_bar_shows() {
  local exe=$1 title=$2 top entries form_x
  top=$(wine "$texts" --top-level "$exe") || fail "no top-level window of $exe"
  entries=$(awk -F'\t' '$6 == "taskbar" { print $1 "\t" $2 }' <<<"$top")
  [ "$entries" = "$title"$'\t'KalkulatorApplication ] ||
    fail "the task bar would list '$entries' for $exe, expected its own window titled '$title': $top"
  awk -F'\t' -v t="$title" '$1 == "Form1" && $2 == "TForm1" && $5 == t && $6 == "-"' <<<"$top" | grep -q . ||
    fail "Form1 is not owned by the application's window, or listed itself: $top"
  app_x=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
  [ -n "$app_x" ] || fail "no X window titled '$title'"
  LC_ALL=C xwininfo -id "$app_x" | grep -q 'Map State: IsViewable' || fail "the X window of '$title' is not mapped"
  ! xprop -id "$app_x" _NET_WM_STATE | grep -q SKIP_TASKBAR || fail "the X window of '$title' is left out of task bars"
  form_x=$(xdotool search --name '^Form1$' | head -1)
  xprop -id "$form_x" _NET_WM_STATE | grep -q SKIP_TASKBAR || fail "Form1's X window would have a task-bar entry"
  [ "$(xprop -id "$form_x" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')" = "$(printf '0x%x' "$app_x")" ] ||
    fail "Form1's X window does not belong to the application's"
}

echo "--- Kalkulator.exe, LANG=pl_PL.UTF-8: the task bar, then 2,5 + 4"
start_program wine "$program"
task_bar_shows Kalkulator.exe Kalkulator
echo "task bar: one entry, 'Kalkulator', owning Form1"
enter Skladnik1 "2,5"
enter Skladnik2 "4"
click Sumuj
within 10 field_is Wynik "6,5" || fail "Wynik holds '$(field Wynik)', expected 6,5"
copy_is Wynik "6,5" || fail "the clipboard holds '$(xclip -o -selection clipboard)' after copying Wynik"
echo "Wynik: 6,5 (read back and copied)"

echo "--- Potęga on 10 and 400: the error box"
enter Skladnik1 "10"
enter Skladnik2 "400"
# A known text on the clipboard first, so the copy of Wynik afterwards shows.
enter Skladnik3 "znacznik"
copy_is Skladnik3 "znacznik" || fail "cannot copy Skladnik3"
click Potega
box=
within 10 box_found || fail "no box captioned Kalkulator after Potęga on 10 and 400"
caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$caption" = Kalkulator ] || fail "box caption '$caption'"
message=$(wine "$texts" Kalkulator '#32770' | awk -F'\t' '$1 == "Static" && $6 != "" { print $6 }')
echo "box captioned '$caption' says: $message"
[ "$message" = "Floating point overflow." ] || fail "box text '$message', expected 'Floating point overflow.'"
xdotool key Return
within 10 no_box || fail "Enter did not close the box"
field_is Wynik "6,5" || fail "Wynik holds '$(field Wynik)' after the box, expected 6,5 kept"
copy_is Wynik "6,5" || fail "copying Wynik after the box gave '$(xclip -o -selection clipboard)'"
echo "Enter closed the box; Wynik kept 6,5"
stop_program

echo "--- the title from another file name: 'Moje Rorarare.exe'"
renamed=$(mktemp -d)
cp "$program" "$renamed/Moje Rorarare.exe"
start_program wine "$renamed/Moje Rorarare.exe"
task_bar_shows 'Moje Rorarare.exe' 'Moje rorarare'
stop_program
rm -rf "$renamed"
app_x=
echo "task bar: 'Moje rorarare'"

echo "--- ${setup##*/}: its Polish texts, the first two pages"
caption='Instalator programu Kalkulator'
start_setup() {
  wine "$setup" >/dev/null 2>&1 &
  started+=($!)
  setup_found() { setup_window=$(xdotool search --name "^$caption\$" 2>/dev/null | head -1) && [ -n "$setup_window" ]; }
  within 60 setup_found || fail "no installer window captioned exactly '$caption': $(xdotool search --name Kalkulator getwindowname %@ 2>/dev/null | sed 's/.*/"&"/')"
}
page_says() { wine "$texts" "$caption" | awk -F'\t' '{ print $6 }' | grep -qxF "$1"; }
# The program's name never stands bare where Polish declines it.
undeclined() { wine "$texts" "$caption" | awk -F'\t' '{ print $6 }' | grep -E '(instalacj[aią]|instalatora?|zainstalować|deinstalacj[aią]|Uruchom|Usuń) Kalkulator' || true; }
setup_window=
start_setup
within 20 page_says "Przed instalacją programu Kalkulator zapoznaj się z warunkami licencji." ||
  fail "the licence page says: $(wine "$texts" "$caption" | cut -f6 | tr '\n' '|')"
bare=$(undeclined)
[ -z "$bare" ] || fail "the licence page names the program undeclined: $bare"
xdotool key --window "$setup_window" Return
within 20 page_says "Wybierz folder, w którym chcesz zainstalować program Kalkulator." ||
  fail "the folder page says: $(wine "$texts" "$caption" | cut -f6 | tr '\n' '|')"
bare=$(undeclined)
[ -z "$bare" ] || fail "the folder page names the program undeclined: $bare"
setup_found || fail "the folder page changed the caption: $(xdotool getwindowname "$setup_window" | sed 's/.*/"&"/')"
cleanup
started=()
gone_setup() { ! xdotool search --name "^$caption\$" >/dev/null 2>&1; }
within 20 gone_setup || fail "the installer stayed after it was ended"
echo "captioned '$caption'; licence and folder pages in declined Polish"

echo "--- ${setup##*/} /S"
unix_path() { winepath -u "$(wine cmd.exe /c echo "$1" | tr -d '\r')"; }
install_dir=$(unix_path '%LOCALAPPDATA%')/Programs/Kalkulator
shortcut=$(unix_path '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Kalkulator.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulator'
[ ! -e "$install_dir" ] || fail "$install_dir is there before installing"
wine "$setup" /S
for f in Kalkulator.exe uninstall.exe LICENSE.txt; do
  [ -f "$install_dir/$f" ] || fail "no $f in $install_dir"
done
cmp -s "$install_dir/Kalkulator.exe" "$program" || fail "the installed Kalkulator.exe is not the built one"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
# Exported as a .reg file (UTF-16), which keeps every character; reg query
# would print in the console's code page.
reg_file=$(mktemp)
wine reg export "$key" "$(winepath -w "$reg_file")" /y >/dev/null || fail "no registry key $key"
registry=$(iconv -f UTF-16 -t UTF-8 "$reg_file" | tr -d '\r')
rm -f "$reg_file"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
windows_dir=$(winepath -w "$install_dir")
dir_in_reg=${windows_dir//\\/\\\\}
declare -A values=(
  [DisplayName]='"Kalkulator"' [DisplayVersion]="\"$version\"" [Publisher]='"Twórcy Kalkulatora"'
  [DisplayIcon]="\"$dir_in_reg\\\\Kalkulator.exe,0\""
  [UninstallString]="\"\\\"$dir_in_reg\\\\uninstall.exe\\\"\""
  [QuietUninstallString]="\"\\\"$dir_in_reg\\\\uninstall.exe\\\" /S\""
  [InstallLocation]="\"$dir_in_reg\""
  [NoModify]=dword:00000001 [NoRepair]=dword:00000001
)
reg_value() { awk -v n="\"$1\"" 'index($0, n "=") == 1 { print substr($0, length(n) + 2) }' <<<"$registry"; }
for name in "${!values[@]}"; do
  got=$(reg_value "$name")
  [ "$got" = "${values[$name]}" ] || fail "$key $name is '$got', expected '${values[$name]}'"
done
size=$(reg_value EstimatedSize)
[[ $size =~ ^dword:[0-9a-f]{8}$ ]] && [ $((16#${size#dword:})) -ge $(($(stat -c %s "$program") / 1024)) ] ||
  fail "EstimatedSize '$size' is no DWORD of at least the program's size in KiB"
echo "installed in $windows_dir, shortcut and $key present"

echo "--- the installed program: 2 + 3"
start_program wine "$windows_dir\\Kalkulator.exe"
enter Skladnik1 "2"
enter Skladnik2 "3"
click Sumuj
within 10 field_is Wynik "5" || fail "the installed program's Wynik holds '$(field Wynik)', expected 5"
echo "Wynik: 5"
stop_program

echo "--- uninstall.exe /S"
# The uninstaller runs on from a copy of itself, so its end is awaited.
wine "$install_dir/uninstall.exe" /S
gone() { [ ! -e "$install_dir" ] && [ ! -e "$shortcut" ] && ! wine reg query "$key" >/dev/null 2>&1; }
within 60 gone || fail "left behind: $(ls -A "$install_dir" 2>/dev/null) $([ -e "$shortcut" ] && echo shortcut) $(wine reg query "$key" >/dev/null 2>&1 && echo "$key")"
echo "uninstalled: folder, shortcut and registry key gone"
echo "blackbox: passed"
