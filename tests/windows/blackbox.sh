#!/usr/bin/env bash
# The Windows edition from outside, under Wine: Kalkulator.exe started with a
# Polish locale, typed into and clicked with xdotool, its fields read back with
# window-texts.exe (WM_GETTEXT) and through the clipboard; the error box of
# "Potęga" found by its caption, and for an operand of twenty thousand digits
# (Wine's edit field takes minutes over a million) within the screen, closed
# by a click on OK and copied whole; the task-bar entry; then the installer's
# Polish pages, the installer run silently, the installed program started and
# clicked, and the uninstaller run and checked; the same for the Windows
# Installer package, upgrading an older version built here.
# Every wait is for a condition, with an upper bound.
# Usage: tests/windows/blackbox.sh BUILD   (the windows preset's build folder)
# Needs DISPLAY (an X server, e.g. Xvfb) and WINEPREFIX (a made prefix).
set -euo pipefail
build=$(cd "$1" && pwd)
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a Wine prefix is needed}"
export WINEDEBUG=-all LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
program=$build/windows/Kalkulator.exe
texts=$build/tools/window-texts.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/windows/installer/Kalkulator-$version-setup.exe
msi=$build/windows/installer/Kalkulator-$version-x64.msi
for f in "$program" "$texts" "$setup" "$msi"; do [ -f "$f" ] || { echo "blackbox: no $f" >&2; exit 1; }; done

fail() { echo "blackbox: $*" >&2; exit 1; }
# A command that fails outside a check still says where.
trap 'echo "blackbox: line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR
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
read -r ok_left ok_top ok_width ok_height < <(wine "$texts" Kalkulator '#32770' | awk -F'\t' '$1 == "Button" && $6 == "OK" { print $2, $3, $4, $5 }')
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
  "$(loader_of "$setup")" "$setup" >/dev/null 2>&1 &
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
install_per_user "$setup" "$program" "the built one"
# Exported as a .reg file (UTF-16), which keeps every character; reg query
# would print in the console's code page.
reg_file=$(mktemp)
wine reg export "$key" "$(winepath -w "$reg_file")" /y >/dev/null || fail "no registry key $key"
registry=$(iconv -f UTF-16 -t UTF-8 "$reg_file" | tr -d '\r')
rm -f "$reg_file"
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
uninstall_per_user
echo "uninstalled: folder, shortcut and registry key gone"

echo "--- ${msi##*/}: per machine, silent, upgrading an older version in place"
# An older version of the same package, made here from the same source;
# its Kalkulator.exe is another program, so the upgrade shows in the file.
older=$(mktemp -d)
cp -r "$build/windows/installer/msi/." "$older/"
cp "$build/tools/calc-eval.exe" "$older/Kalkulator.exe"
wixl -a x64 -D Version=0.9.0 -o "$older/Kalkulator-0.9.0-x64.msi" "$older/kalkulator.wxs" ||
  fail "wixl cannot build the older package"
old_msi=$older/Kalkulator-0.9.0-x64.msi
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
new_code=$(product_code "$msi") old_code=$(product_code "$old_msi")
[ -n "$new_code" ] && [ -n "$old_code" ] && [ "$new_code" != "$old_code" ] ||
  fail "product codes '$old_code' and '$new_code': each version needs its own"
machine_dir=$(unix_path '%ProgramW6432%')/Kalkulator
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The shortcut is in the Start menu for all users; Wine's Windows Installer
# resolves that folder to the user's own, so it may be in either, once.
shortcuts() {
  local d
  for d in "$(unix_path '%ProgramData%')" "$(unix_path '%APPDATA%')"; do
    [ -e "$d/Microsoft/Windows/Start Menu/Programs/Kalkulator.lnk" ] && echo "$d"
  done
  return 0
}
# The values of one key, by name, from a .reg export (UTF-16, every
# character kept). The machine's keys are read in the registry's 64-bit view,
# where the 64-bit package writes them: where Wine's 32-bit half is installed,
# "wine reg" is the 32-bit reg.exe, which would see the 32-bit view.
key_values() {
  local file
  file=$(mktemp)
  wine reg export "$1" "$(winepath -w "$file")" /y /reg:64 >/dev/null 2>&1 || { rm -f "$file"; return 1; }
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
  rm -f "$file"
}
value_of() { awk -v n="\"$1\"" 'index($0, n "=") == 1 { print substr($0, length(n) + 2) }'; }
registered() { wine reg query "$uninstall_key\\$1" /reg:64 >/dev/null 2>&1; }
[ ! -e "$machine_dir" ] || fail "$machine_dir is there before installing"

wine msiexec /i "$(winepath -w "$old_msi")" /qn || fail "msiexec /i of the older package failed ($?)"
registered "$old_code" || fail "the older package is not in the list of installed programs"
[ "$(key_values "$uninstall_key\\$old_code" | value_of DisplayVersion)" = '"0.9.0"' ] ||
  fail "the older package's entry is not version 0.9.0"
cmp -s "$machine_dir/Kalkulator.exe" "$older/Kalkulator.exe" || fail "the older package did not install its own program"
echo "0.9.0 installed"

wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i of ${msi##*/} failed ($?)"
! registered "$old_code" || fail "the upgrade left the older version in the list of installed programs"
entry=$(key_values "$uninstall_key\\$new_code") || fail "${msi##*/} is not in the list of installed programs"
declare -A expected=(
  [DisplayName]='"Kalkulator"' [DisplayVersion]="\"$version\"" [Publisher]='"Twórcy Kalkulatora"'
  [NoModify]=dword:00000001 [NoRepair]=dword:00000001
)
for name in "${!expected[@]}"; do
  got=$(value_of "$name" <<<"$entry")
  [ "$got" = "${expected[$name]}" ] || fail "the entry's $name is '$got', expected '${expected[$name]}'"
done
# REG_EXPAND_SZ, which the export writes in hexadecimal; plain ASCII here.
wine reg query "$uninstall_key\\$new_code" /v UninstallString /reg:64 | tr -d '\r' |
  grep -qF "MsiExec.exe /X$new_code" || fail "the entry's UninstallString does not remove $new_code"
for f in Kalkulator.exe LICENSE.txt; do [ -f "$machine_dir/$f" ] || fail "no $f in $machine_dir"; done
cmp -s "$machine_dir/Kalkulator.exe" "$program" || fail "the installed Kalkulator.exe is not the built one"
[ "$(shortcuts | wc -l)" = 1 ] || fail "Start-menu shortcuts: '$(shortcuts)', expected one"
echo "upgraded in place to $version: $(winepath -w "$machine_dir"), one entry, one shortcut"
# The older package refuses to go over the newer.
if wine msiexec /i "$(winepath -w "$old_msi")" /qn; then fail "the older package installed over $version"; fi
! registered "$old_code" && registered "$new_code" && cmp -s "$machine_dir/Kalkulator.exe" "$program" ||
  fail "the refused older package changed what is installed"
echo "0.9.0 refused over $version"

echo "--- the program installed from ${msi##*/}: the task bar, then 4 + 5"
start_program wine "$(winepath -w "$machine_dir")\\Kalkulator.exe"
task_bar_shows Kalkulator.exe Kalkulator
enter Skladnik1 "4"
enter Skladnik2 "5"
click Sumuj
within 10 field_is Wynik "9" || fail "the installed program's Wynik holds '$(field Wynik)', expected 9"
stop_program
app_x=
echo "Wynik: 9"

echo "--- msiexec /x ${msi##*/} /qn"
wine msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x failed ($?)"
left=$( [ -e "$machine_dir" ] && echo "$machine_dir"; shortcuts; registered "$new_code" && echo "$new_code";
        wine reg query 'HKLM\Software\Kalkulator' /reg:64 >/dev/null 2>&1 && echo 'HKLM\Software\Kalkulator'; true)
[ -z "$left" ] || fail "left behind after uninstalling: $left"
rm -rf "$older"
echo "uninstalled: folder, shortcut, entry and key gone"
echo "blackbox: passed"
