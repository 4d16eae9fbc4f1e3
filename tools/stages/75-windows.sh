# The Windows edition: cross-built with MinGW-w64 (the windows preset) and
# run under Wine on a virtual X server. Checks that the programs import only
# system DLLs, runs the whole CTest suite under Wine (core, golden tables
# through calc-eval.exe, separator, resources, the window's tests) and the
# black-box run of Kalkulator.exe and its installer. The 32-bit build
# (windows-i686: the x87 form, SSE2 doubles) gets the same DLL check, the
# golden tables and the random corpus through its calc-eval.exe, and its own
# installer and window from outside, under Wine's 32-bit half. Wine gets a
# fresh prefix inside the build folder; every process started here is ended
# at the end.
set -euo pipefail
if [ "$(dpkg --print-architecture)" != amd64 ]; then
  echo "75-windows: skipped: the programs are x86 ones, which Wine runs on an amd64 machine"
  exit 0
fi
mapfile -t packages < tools/packages-windows.txt
source tools/deps.sh "${packages[@]}"
# 32-bit programs need Wine's i386 half, from Debian's i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "adding the i386 architecture to dpkg"
  as_root dpkg --add-architecture i386
fi
source tools/deps.sh g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386
dir="$BUILD-windows"
dir32="$BUILD-windows-i686"
fail() { echo "75-windows: $*" >&2; exit 1; }
begin=$SECONDS

cmake --preset windows -B "$dir"
cmake --build "$dir" -j"$JOBS"
built=$SECONDS
# Only what runs here of the 32-bit build: the suite's tests are the
# 64-bit build's, on the same code.
cmake --preset windows-i686 -B "$dir32"
cmake --build "$dir32" -j"$JOBS" --target calc-eval Kalkulator installer
# A 32-bit program doing its arithmetic on 80-bit x87 registers.
grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=1$' "$dir32/CMakeCache.txt" ||
  fail "the 32-bit build did not take the x87 form"
i686-w64-mingw32-objdump -f "$dir32/tools/calc-eval.exe" | grep -q 'file format pei-i386$' ||
  fail "the 32-bit calc-eval.exe is no 32-bit program"
loads=$(i686-w64-mingw32-objdump -d --no-show-raw-insn "$dir32/tools/calc-eval.exe" | grep -cE '\sfldt\s' || true)
[ "$loads" -gt 0 ] || fail "the 32-bit calc-eval.exe loads no 80-bit x87 values"
echo "32-bit build: x87 form, $loads 80-bit loads in calc-eval.exe"
built32=$SECONDS

echo "--- imported DLLs"
# Statically linked: nothing but Windows' own DLLs may be needed.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|ole32|oleaut32|oleacc|uuid|advapi32|shell32|shlwapi|uxtheme|dwmapi|imm32|version|msvcrt|ntdll|ws2_32)\.dll$'
for exe in "$dir/windows/Kalkulator.exe" "$dir/tools/calc-eval.exe" \
           "$dir32/windows/Kalkulator.exe" "$dir32/tools/calc-eval.exe"; do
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

echo "--- the 32-bit calc-eval.exe: golden tables and the corpus"
bash tests/core/golden_eval.sh tests/data cmake/wine-run.sh "$dir32/tools/calc-eval.exe"
# Against this machine's x87 build, with the answers other ports cached.
export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" cmake/wine-run.sh "$dir32/tools/calc-eval.exe"
tested32=$SECONDS

echo "--- black-box run"
# Wine's server and services again, in case the tests' ones have ended.
cmake/wine-run.sh --prepare
bash tests/windows/blackbox.sh "$dir"
blackboxed=$SECONDS
bash tests/windows/blackbox_x86.sh "$dir" "$dir32"
done_at=$SECONDS
echo "75-windows: build $((built - begin)) s, 32-bit build $((built32 - built)) s," \
  "prefix $((prepared - built32)) s, ctest $((tested - prepared)) s," \
  "32-bit calc-eval $((tested32 - tested)) s, black-box $((blackboxed - tested32)) s," \
  "32-bit black-box $((done_at - blackboxed)) s, total $((done_at - begin)) s"
