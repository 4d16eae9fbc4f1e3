#!/usr/bin/env bash
# The Windows edition from outside, under Wine: Kalkulator.exe started with a
# Polish locale, typed into and clicked with xdotool, its fields read back with
# window-texts.exe (WM_GETTEXT) and through the clipboard; the error box of
# "Potęga" found by its caption, and for an operand of twenty thousand digits
# (Wine's edit field takes minutes over a million) within the screen, closed by a click on OK and copied whole; then the
# installer run silently, the installed program started and clicked, and the
# uninstaller run and checked.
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
box_found() { box=$(xdotool search --name '^Kalkulator$' 2>/dev/null | head -1) && [ -n "$box" ]; }
no_box() { ! xdotool search --name '^Kalkulator$' >/dev/null 2>&1; }

echo "--- Kalkulator.exe, LANG=pl_PL.UTF-8: 2,5 + 4"
start_program wine "$program"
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
message=$(wine "$texts" Kalkulator | awk -F'\t' '$1 == "Static" && $6 != "" { print $6 }')
echo "box captioned '$caption' says: $message"
[ "$message" = "Floating point overflow." ] || fail "box text '$message', expected 'Floating point overflow.'"
xdotool key Return
within 10 no_box || fail "Enter did not close the box"
field_is Wynik "6,5" || fail "Wynik holds '$(field Wynik)' after the box, expected 6,5 kept"
copy_is Wynik "6,5" || fail "copying Wynik after the box gave '$(xclip -o -selection clipboard)'"
echo "Enter closed the box; Wynik kept 6,5"

echo "--- Potęga on a pasted operand of twenty thousand digits: the box fits the screen"
work=$(mktemp -d)
head -c 20000 /dev/zero | tr '\0' 7 >"$work/digits"
{ printf "'"; cat "$work/digits"; printf "' is not a valid integer value.\n"; } >"$work/report"
xclip -selection clipboard -i <"$work/digits"
field_length_is() { [ "$(field "$1" | tr -d '\n' | wc -c)" = "$2" ]; }
click Skladnik1
xdotool key ctrl+a key ctrl+v
within 60 field_length_is Skladnik1 20000 || fail "Skladnik1 holds $(field Skladnik1 | wc -c) bytes after pasting twenty thousand digits"
enter Skladnik2 "2"
click Potega
within 30 box_found || fail "no box after Potęga on twenty thousand digits"
eval "$(xdotool getwindowgeometry --shell "$box")"
echo "box at $X,$Y, $WIDTH x $HEIGHT on a 1600 x 1200 screen"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1200 ] ||
  fail "the box ($X,$Y $WIDTH x $HEIGHT) does not fit the screen"
read -r ok_left ok_top ok_width ok_height < <(wine "$texts" Kalkulator | awk -F'\t' '$1 == "Button" && $6 == "OK" { print $2, $3, $4, $5 }')
[ -n "$ok_left" ] || fail "no OK button in the box"
ok_x=$((X + ok_left + ok_width / 2)) ok_y=$((Y + ok_top + ok_height / 2))
[ "$ok_x" -ge 0 ] && [ "$ok_y" -ge 0 ] && [ "$ok_x" -lt 1600 ] && [ "$ok_y" -lt 1200 ] ||
  fail "OK at $ok_x,$ok_y is off the screen"
# Ctrl+C in the box: the clipboard holds the whole report (its fourth line,
# after a rule, the caption and a rule), not the shortened text shown.
printf 'znacznik' | xclip -selection clipboard -i
xdotool key ctrl+c
copied_report() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | sed -n 4p | cmp -s - "$work/report"; }
within 30 copied_report || fail "Ctrl+C in the box copied $(xclip -o -selection clipboard | wc -c) bytes, not the whole report"
xdotool mousemove --window "$box" $((ok_left + ok_width / 2)) $((ok_top + ok_height / 2)) click 1
within 10 no_box || fail "a click on OK did not close the box"
rm -rf "$work"
echo "the box fits the screen, OK at $ok_x,$ok_y closed it, Ctrl+C copied the whole report"
stop_program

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
