# The core, calc-eval and the core's tests cross-built for IBM Z (the s390x
# preset, big-endian, software extended number) and run under qemu-s390x:
# the proof that nothing in the core reads the bytes of a number in one
# order. The suite with the golden tables (the power loop's long tests
# aside), then the million-command corpus, whose answers must be those of
# this machine's x87 build byte for byte.
set -euo pipefail
if [ "$(uname -m)" != x86_64 ]; then
  echo "64-s390x: skipped: the answers to match come from the x87 unit of an x86-64 machine"
  exit 0
fi
source tools/deps.sh g++-s390x-linux-gnu qemu-user googletest
dir="$BUILD-s390x"
cmake --preset s390x -B "$dir"
cmake --build "$dir" -j"$JOBS"
grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=$' "$dir/CMakeCache.txt" ||
  { echo "64-s390x: the cross build did not find the target's long double to be another format" >&2; exit 1; }
macros=$(s390x-linux-gnu-g++ -dM -E -x c++ /dev/null)
grep -q '__BYTE_ORDER__ __ORDER_BIG_ENDIAN__' <<<"$macros" ||
  { echo "64-s390x: the target is not big-endian" >&2; exit 1; }
ctest --test-dir "$dir" --output-on-failure -j"$JOBS" -LE long --no-tests=error

export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" qemu-s390x -L /usr/s390x-linux-gnu \
  "$dir/tools/calc-eval"
