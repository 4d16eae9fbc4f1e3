#!/usr/bin/env bash
# Builds the web page into build-web/site (WEB_OUT overrides): the control
# table exported by a host build, the core compiled by Emscripten to
# WebAssembly and again to plain JavaScript, subsets of Debian's Liberation
# fonts as WOFF2, the icons, and the page with its manifest and service
# worker laid out from the table. Installs the Debian packages it needs that
# are missing (tools/packages-web.txt; the browser only the tests use).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages < <(grep -vx chromium tools/packages-web.txt)
source tools/deps.sh build-essential cmake "${packages[@]}"
out=${WEB_OUT:-build-web/site}
host=build-web/host
wasm=build-web/wasm
js=build-web/js
jobs=${JOBS:-6}
[ "$jobs" -le 6 ] || jobs=6

cmake -S . -B "$host" -DKALKULATOR_WINDOW=OFF -DKALKULATOR_TESTS=OFF >/dev/null
# calc-eval beside it answers for the host's core in the tests.
cmake --build "$host" -j"$jobs" --target export-controls calc-eval >/dev/null

# The wasm preset's toolchain and flags, built for size in a folder of its own.
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm -B "$wasm" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$wasm" -j"$jobs" --target calc-core >/dev/null
# The same core as plain JavaScript, for browsers without WebAssembly.
cmake --preset wasm -B "$js" -DCMAKE_BUILD_TYPE=MinSizeRel -DKALKULATOR_WASM_TO_JS=ON >/dev/null
cmake --build "$js" -j"$jobs" --target calc-core >/dev/null

rm -rf "$out"
mkdir -p "$out/fonts" "$out/icons"
"$host/web/export-controls" >"$host/controls.json"

# Fonts: the operand fields and the error report can hold any typed text,
# so the sans and mono faces keep the Latin ranges; the serif face only
# serves its captions. Characters outside fall back to the system's fonts.
liberation=/usr/share/fonts/truetype/liberation
latin="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2212,U+20AC"
serif_text=$(node -e '
  const t = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  process.stdout.write(t.controls.filter((c) => c.font && c.font.family === "MS Serif").map((c) => c.caption).join(""));
' "$host/controls.json")
subset() { # TTF OUT.woff2 pyftsubset-character-option
  local ttf=$1 woff2=$2 chars=$3 tmp
  tmp=$(mktemp -d)
  /usr/bin/python3 -m fontTools.subset "$ttf" "$chars" --no-hinting --desubroutinize \
    --layout-features=kern --drop-tables+=FFTM --output-file="$tmp/font.ttf"
  woff2_compress "$tmp/font.ttf" >/dev/null
  mv "$tmp/font.woff2" "$woff2"
  rm -rf "$tmp"
}
subset "$liberation/LiberationSans-Regular.ttf" "$out/fonts/sans.woff2" --unicodes="$latin"
subset "$liberation/LiberationMono-Bold.ttf" "$out/fonts/mono-bold.woff2" --unicodes="$latin"
subset "$liberation/LiberationSerif-Regular.ttf" "$out/fonts/serif.woff2" --text="$serif_text"
cp /usr/share/doc/fonts-liberation/copyright "$out/fonts/LICENSE.txt"

cp data/icons/hicolor/scalable/apps/kalkulator.svg "$out/icons/kalkulator.svg"
for size in 32 256 512; do
  cp "data/icons/hicolor/${size}x${size}/apps/kalkulator.png" "$out/icons/kalkulator-$size.png"
done
cp web/kalkulator.js web/core.js "$wasm/web/calc-core.wasm" "$js/web/calc-core-js.js" "$out/"
node web/make_page.mjs "$host/controls.json" "$out"
echo "page built in $out: $(du -cb $(find "$out" -type f ! -name '*.gz' ! -name '*.br') | tail -1 | cut -f1) bytes" \
  "($(du -cb $(find "$out" -name '*.gz') | tail -1 | cut -f1) gzipped)"
