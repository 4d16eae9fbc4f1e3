# calc-eval built for WebAssembly (the wasm preset: Emscripten, software
# extended number) as calc-eval.js beside calc-eval.wasm and run by node, and
# again compiled to plain JavaScript (the web page's core where WebAssembly is
# missing): for each, the golden tables, then a random corpus of a million
# commands whose answers must be those of this machine's x87 build byte for
# byte.
set -euo pipefail
if [ "$(uname -m)" != x86_64 ]; then
  echo "70-wasm: skipped: the answers to match come from the x87 unit of an x86-64 machine"
  exit 0
fi
source tools/deps.sh emscripten nodejs
export NODE_PATH=/usr/share/nodejs
dir="$BUILD-wasm"
js="$BUILD-wasm-js"
cmake --preset wasm -B "$dir"
cmake --build "$dir" -j"$JOBS"
[ -f "$dir/tools/calc-eval.js" ] && [ -f "$dir/tools/calc-eval.wasm" ] ||
  { echo "70-wasm: no calc-eval.js beside calc-eval.wasm in $dir/tools" >&2; exit 1; }
cmake --preset wasm -B "$js" -DKALKULATOR_WASM_TO_JS=ON
cmake --build "$js" -j"$JOBS" --target calc-eval
[ -f "$js/tools/calc-eval.js" ] && [ ! -f "$js/tools/calc-eval.wasm" ] ||
  { echo "70-wasm: $js/tools/calc-eval.js is not plain JavaScript" >&2; exit 1; }
node=(node --no-experimental-fetch)
bash tests/core/golden_eval.sh tests/data "${node[@]}" "$dir/tools/calc-eval.js"
bash tests/core/golden_eval.sh tests/data "${node[@]}" "$js/tools/calc-eval.js"

# The reference: the release build's calc-eval on the x87 unit, and the
# answers the earlier ports kept.
export CORPUS_CACHE="${CORPUS_CACHE:-$BUILD/corpus-cache}"
bash tools/hardware-reference.sh "$BUILD"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" "${node[@]}" "$dir/tools/calc-eval.js"
bash tools/corpus-check.sh "$BUILD/tools/calc-eval" "${node[@]}" "$js/tools/calc-eval.js"
