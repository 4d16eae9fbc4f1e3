# The core, calc-eval and the core's tests cross-built for 64-bit ARM (the
# aarch64 preset, software extended number) and run under qemu-aarch64 user
# emulation: the suite with the golden tables (the power loop's long tests
# aside), then a random corpus of a million commands whose answers must be
# those of this machine's x87 build byte for byte.
set -euo pipefail
if [ "$(uname -m)" != x86_64 ]; then
  echo "60-aarch64: skipped: the answers to match come from the x87 unit of an x86-64 machine"
  exit 0
fi
source tools/deps.sh g++-aarch64-linux-gnu qemu-user googletest
dir="$BUILD-aarch64"
cmake --preset aarch64 -B "$dir"
cmake --build "$dir" -j"$JOBS"
grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=$' "$dir/CMakeCache.txt" ||
  { echo "60-aarch64: the cross build did not find the target's long double to be another format" >&2; exit 1; }
ctest --test-dir "$dir" --output-on-failure -j"$JOBS" -LE long --no-tests=error

# The reference: the release build's calc-eval on the x87 unit, its answers
# kept for the other ports of the run.
export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" qemu-aarch64 -L /usr/aarch64-linux-gnu \
  "$dir/tools/calc-eval"
