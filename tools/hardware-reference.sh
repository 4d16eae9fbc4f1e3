# Makes sure the build folder "$1" (the release build, configured by an
# earlier stage or here) has calc-eval on the x87 unit: the reference that
# the ports' answers must equal.
set -euo pipefail
dir=$1
[ -f "$dir/CMakeCache.txt" ] || cmake --preset release -B "$dir"
cache="$dir/CMakeCache.txt"
if ! grep -q '^KALKULATOR_HAS_X87_LONG_DOUBLE:INTERNAL=1$' "$cache" ||
    grep -q '^KALKULATOR_SOFT_EXTENDED:BOOL=ON$' "$cache"; then
  echo "hardware-reference: $dir is not built on the x87 unit" >&2
  exit 1
fi
cmake --build "$dir" -j"${JOBS:-2}" --target calc-eval
