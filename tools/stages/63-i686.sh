# The core for 32-bit x86 Linux, cross-built twice and run under qemu-i386:
# on the x87 unit with its 12-byte long double (the i686 preset), and with
# the software extended number forced (i686-soft), both with the two-word
# 128-bit integer and doubles computed by SSE2. The x87 build runs the core's
# suite, the one 32-bit run of it; the software build runs the differential
# test against the (emulated) x87 unit and the 128-bit integer's tests. Both
# then answer the million-command corpus exactly as this machine's x87 build.
set -euo pipefail
if [ "$(uname -m)" != x86_64 ]; then
  echo "63-i686: skipped: the answers to match come from the x87 unit of an x86-64 machine"
  exit 0
fi
source tools/deps.sh g++-i686-linux-gnu qemu-user googletest
emulator=(qemu-i386 -L /usr/i686-linux-gnu)
export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"

x87="$BUILD-i686"
cmake --preset i686 -B "$x87"
cmake --build "$x87" -j"$JOBS"
# The x87 form, proven: chosen by the build, on the 12-byte long double, its
# arithmetic on 80-bit x87 registers in the program.
grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=1$' "$x87/CMakeCache.txt" &&
  grep -q '^KALKULATOR_SOFT_EXTENDED:BOOL=OFF$' "$x87/CMakeCache.txt" ||
  { echo "63-i686: the i686 build did not take the x87 form" >&2; exit 1; }
macros=$(i686-linux-gnu-g++ -dM -E -x c++ /dev/null)
grep -q '^#define __SIZEOF_LONG_DOUBLE__ 12$' <<<"$macros" ||
  { echo "63-i686: long double is not the 12-byte x87 format" >&2; exit 1; }
code=$(i686-linux-gnu-objdump -d --no-show-raw-insn "$x87/tools/calc-eval")
loads=$(grep -cE '\sfldt\s' <<<"$code" || true)
[ "$loads" -gt 0 ] || { echo "63-i686: calc-eval loads no 80-bit x87 values" >&2; exit 1; }
echo "63-i686: x87 form, 12-byte long double, $loads 80-bit loads in calc-eval"
ctest --test-dir "$x87" --output-on-failure -j"$JOBS" -LE long --no-tests=error
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" "${emulator[@]}" "$x87/tools/calc-eval"

soft="$BUILD-i686-soft"
cmake --preset i686-soft -B "$soft"
cmake --build "$soft" -j"$JOBS" --target calc-eval soft_extended_tests uint128_tests
grep -q '^KALKULATOR_SOFT_EXTENDED:BOOL=ON$' "$soft/CMakeCache.txt" ||
  { echo "63-i686: the i686-soft build did not take the software number" >&2; exit 1; }
"${emulator[@]}" "$soft/tests/soft_extended/soft_extended_tests"
"${emulator[@]}" "$soft/tests/core/uint128_tests"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" "${emulator[@]}" "$soft/tools/calc-eval"
