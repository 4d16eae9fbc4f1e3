# The Windows edition: cross-built with MinGW-w64 (the windows preset) and
# run under Wine on a virtual X server. Checks that the programs import only
# system DLLs, runs the whole CTest suite under Wine (core, golden tables
# through calc-eval.exe, separator, resources, the window's tests) and the
# black-box run of Kalkulator.exe and its installer. Wine gets a fresh prefix
# inside the build folder; every process started here is ended at the end.
set -euo pipefail
mapfile -t packages < tools/packages-windows.txt
source tools/deps.sh "${packages[@]}"
dir="$BUILD-windows"
fail() { echo "75-windows: $*" >&2; exit 1; }
begin=$SECONDS

cmake --preset windows -B "$dir"
cmake --build "$dir" -j"$JOBS"
built=$SECONDS

echo "--- imported DLLs"
# Statically linked: nothing but Windows' own DLLs may be needed.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|ole32|oleaut32|oleacc|uuid|advapi32|shell32|shlwapi|uxtheme|dwmapi|imm32|version|msvcrt|ntdll|ws2_32)\.dll$'
for exe in "$dir/windows/Kalkulator.exe" "$dir/tools/calc-eval.exe"; do
  [ -f "$exe" ] || fail "no $exe"
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  echo "${exe##*/}: $(tr '\n' ' ' <<<"$dlls")"
  foreign=$(tr '[:upper:]' '[:lower:]' <<<"$dlls" | grep -Ev "$system_dlls" || true)
  [ -z "$foreign" ] || fail "${exe##*/} needs DLLs that Windows does not have: $foreign"
done

export WINEPREFIX="$PWD/$dir/wineprefix" WINEDEBUG=-all
source tools/xvfb.sh
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  xvfb_stop
}
trap cleanup EXIT

echo "--- Xvfb and a fresh Wine prefix"
xvfb_start 1600x1200x24 -dpi 96
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
cmake/wine-run.sh --prepare
prepared=$SECONDS

echo "--- ctest under Wine (DISPLAY=$DISPLAY)"
# The tests labelled long run the power loop 2^31 times per base; the
# release stage runs them natively on the same code.
ctest --test-dir "$dir" --output-on-failure -j"$JOBS" -LE long --no-tests=error
tested=$SECONDS

echo "--- black-box run"
# Wine's server and services again, in case the tests' ones have ended.
cmake/wine-run.sh --prepare
bash tests/windows/blackbox.sh "$dir"
done_at=$SECONDS
echo "75-windows: build $((built - begin)) s, prefix $((prepared - built)) s, ctest $((tested - prepared)) s, black-box $((done_at - tested)) s, total $((done_at - begin)) s"
