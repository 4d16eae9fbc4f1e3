#!/usr/bin/env bash
# The 32-bit Windows edition from outside, under Wine's 32-bit half: its
# installer run silently, the installed program checked to be the 32-bit
# build, started, painted pixel for pixel as the 64-bit program paints Form1,
# typed into and clicked, then uninstalled with nothing left behind.
# Every wait is for a condition, with an upper bound.
# Usage: tests/windows/blackbox_x86.sh BUILD BUILD_I686
#   (the windows and windows-i686 presets' build folders; the first gives the
#   64-bit program to compare with and window-texts.exe)
# Needs DISPLAY (an X server, e.g. Xvfb) and WINEPREFIX (a made prefix).
set -euo pipefail
build=$(cd "$1" && pwd)
build32=$(cd "$2" && pwd)
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a Wine prefix is needed}"
export WINEDEBUG=-all LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
program64=$build/windows/Kalkulator.exe
texts=$build/tools/window-texts.exe
program=$build32/windows/Kalkulator.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build32/CMakeCache.txt")
setup=$build32/windows/installer/Kalkulator-$version-x86-setup.exe
for f in "$program64" "$texts" "$program" "$setup"; do [ -f "$f" ] || { echo "blackbox-x86: no $f" >&2; exit 1; }; done

fail() { echo "blackbox-x86: $*" >&2; exit 1; }
trap 'echo "blackbox-x86: line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR
source "$(dirname "$0")/form1_driver.sh"
shots=$(mktemp -d)
trap 'cleanup; rm -rf "$shots"' EXIT

# Both programs and both installers are PE files of their own machine.
machine() { i686-w64-mingw32-objdump -f "$1" | sed -n 's/.*file format //p'; }
[ "$(machine "$setup")" = pei-i386 ] || fail "${setup##*/} is $(machine "$setup"), not a 32-bit program"
[ "$(machine "$program")" = pei-i386 ] || fail "the 32-bit Kalkulator.exe is $(machine "$program")"

echo "--- ${setup##*/} /S"
install_per_user "$setup" "$program" "the 32-bit build"
wine reg query "$key" /v DisplayName >/dev/null 2>&1 || fail "no registry key $key"
echo "installed the 32-bit program in $(winepath -w "$install_dir")"

shot() { import -window "$window" "$1" 2>/dev/null; }
# Painted: two shots in a row alike, and more than a blank window's colours.
painted() {
  shot "$shots/x64.png" && shot "$shots/again.png" &&
    [ "$(compare -metric AE "$shots/x64.png" "$shots/again.png" null: 2>&1)" = 0 ] &&
    [ "$(identify -format %k "$shots/x64.png")" -gt 4 ]
}
echo "--- Form1 of the 64-bit program, as painted"
start_program wine "$program64"
within 20 painted || fail "the 64-bit Form1 was not painted in 20 s"
stop_program

echo "--- the installed 32-bit program: its Form1 painted the same, then 2,5 + 4"
start_program wine "$(winepath -w "$install_dir")\\Kalkulator.exe"
differing=
same_pixels() {
  shot "$shots/x86.png" || return 1
  differing=$(compare -metric AE "$shots/x64.png" "$shots/x86.png" null: 2>&1) || true
  [ "$differing" = 0 ]
}
within 20 same_pixels || fail "the 32-bit Form1 differs from the 64-bit one in ${differing:-its size} pixels"
echo "Form1: $(identify -format '%wx%h px, %k colours' "$shots/x86.png"), every pixel the 64-bit program's"
enter Skladnik1 "2,5"
enter Skladnik2 "4"
click Sumuj
within 10 field_is Wynik "6,5" || fail "Wynik holds '$(field Wynik)', expected 6,5"
echo "Wynik: 6,5"
stop_program

echo "--- uninstall.exe /S"
uninstall_per_user
echo "uninstalled: folder, shortcut and registry key gone"
