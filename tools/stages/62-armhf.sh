# calc-eval cross-built for 32-bit ARM (the armhf preset: Raspberry Pi OS
# 32-bit, software extended number, the two-word 128-bit integer) and run
# under qemu-arm: the golden tables, then the million-command corpus, whose
# answers must be those of this machine's x87 build byte for byte. The
# core's suite runs on the other 32-bit target (63-i686.sh); here the corpus
# is what tells the port apart.
set -euo pipefail
if [ "$(uname -m)" != x86_64 ]; then
  echo "62-armhf: skipped: the answers to match come from the x87 unit of an x86-64 machine"
  exit 0
fi
source tools/deps.sh g++-arm-linux-gnueabihf qemu-user
dir="$BUILD-armhf"
cmake --preset armhf -B "$dir" -DKALKULATOR_TESTS=OFF
cmake --build "$dir" -j"$JOBS" --target calc-eval
grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=$' "$dir/CMakeCache.txt" ||
  { echo "62-armhf: the cross build did not find the target's long double to be another format" >&2; exit 1; }
emulator=(qemu-arm -L /usr/arm-linux-gnueabihf)
bash tests/core/golden_eval.sh tests/data "${emulator[@]}" "$dir/tools/calc-eval"

# The reference: the release build's calc-eval on the x87 unit, its answers
# kept for the other ports of the run.
export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" "${emulator[@]}" "$dir/tools/calc-eval"
